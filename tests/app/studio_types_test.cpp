/*
 * Fills the studio components with data that a lookup could match, steps the world once and checks
 * that the four queries still return null or an empty string.
 */
#include "app/studio/studio_types.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/scene/world.hpp"

namespace {

// The studio types load onto objects with their data, and answer nothing whatever it holds.
TEST(StudioTypes, CarryTheirDataAndAnswerNothing) {
    engine::TestHost host;
    engine::GameObject& object = host.world().create_object("Studio");
    auto& sound = object.add_component<SoundComponent>();
    sound.sounds.push_back({SoundType::ButtonClick, "click", "button_click", 1.0f, 1.0f});
    // Pointing the field at a real component shows that the null from GetAudioSource below does
    // not come from an unset pointer.
    sound.audioSource = &object.add_component<engine::AudioSource>();
    object.add_component<InGameSoundManager>().soundComponent = &sound;
    auto& pool = object.add_component<WinFXPoolController>();
    host.step();

    EXPECT_EQ(sound.GetSound(SoundType::ButtonClick), nullptr);
    EXPECT_EQ(sound.GetAudioSource(), nullptr);
    EXPECT_EQ(pool.SetWinFx(engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_TRUE(pool.spawnedObjects.empty());
    EmojiSpriteData emoji{{{"smile", EmojiType::SimpleSmile}}};
    EXPECT_EQ(emoji.GetSprite(EmojiType::SimpleSmile), "");
}

}  // namespace
