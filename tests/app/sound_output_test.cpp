#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/audio_manager.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "app_host.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/pcm_sound.hpp"
#include "engine/store/memory_store.hpp"

namespace {

// A game sound played by name reaches the mixer's output as the samples of its shipped file
// at the volume asked; after the player has turned the sound off, the next run is silent.
TEST(SoundOutput, AGameSoundIsHeardAtItsVolumeUntilTheSoundIsTurnedOff) {
    const std::string folder = std::string(KELVADON_CONTENT_DIR) + "/audio";
    engine::PcmSound expected;
    ASSERT_TRUE(engine::read_wav(folder + "/sfx/box_open.wav", expected));
    engine::MemoryStore store;
    for (const bool sound_on : {true, false}) {
        SCOPED_TRACE(sound_on ? "sound on" : "sound off");
        AppHost app(&store);
        auto mixer = std::make_shared<engine::AudioMixer>(expected.sample_rate,
                                                          engine::AudioMixer::files_below(folder));
        engine::set_audio_device(mixer);
        app.Start();
        app.host->step(2);

        AudioManager::Instance()->PlaySound("box open", 0.75f);
        std::vector<float> out(expected.samples.size());
        mixer->mix(out.data(), out.size(), engine::AudioListener::volume());
        float loudest = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float want = sound_on ? expected.samples[i] * 0.75f : 0.0f;
            ASSERT_NEAR(out[i], want, 1e-6f) << "sample " << i;
            loudest = std::max(loudest, std::abs(out[i]));
        }
        EXPECT_EQ(loudest > 0.3f, sound_on);
        // The settings switch, as the player leaves it for the next run.
        SGame::User().SoundEnable.SetValue(false);
    }
}

}  // namespace
