/*
 * Declares sound, music, emoji and win-effect types whose data sits in public fields while their
 * accessors return fixed zero, empty or null results. A Sound with its volume field at 0.8 still
 * answers 0 from Volume(), so code that wants the loaded data has to read the fields. The
 * components refer to each other through engine references: the sound manager points to a
 * SoundComponent, which points to an audio source.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "framework/pool/base_in_game_pool_controller.hpp"

// Studio audio, emoji and effect-pool types that carry data but no behaviour: the game keeps
// them so that scenes and assets naming them still load.

enum class SoundType {
    // The numbers are written out so that inserting or reordering names does not change the value
    // of the others.
    None = 0,
    ButtonClick = 1,
    ToggleButtonEnabled = 2,
    ToggleButtonDisabled = 3,
    CurrencyUpdate = 4,
    FridgeOpen = 5,
    FridgeClose = 6,
    BoxOpen = 7,
    BoxClosed = 8,
    ObjectDespawn = 9,
};

enum class MusicType { None = 0, Music1 = 1 };

// Numbered by position, from None at 0 to Sad at 16. An entry added in the middle shifts all those
// after it, while one added at the end shifts none.
enum class EmojiType {
    None,
    Shy,
    LipOutFace,
    HeartEyes,
    GlassFace,
    SphereEyeLaugh,
    SlitEye,
    CrySmiling,
    ElipticalEye,
    SlitEye2,
    SweatingFace,
    LoudCrying,
    OneEyeSlit,
    Muck,
    RollCrySmiling,
    SimpleSmile,
    Sad,
};

struct ThreeDSoundSettings {
    float DopplerLevel() const { return 0.0f; }
    float Spread() const { return 0.0f; }
    int VolumeRolloff() const { return 0; }
    float MinDistance() const { return 0.0f; }
    float MaxDistance() const { return 0.0f; }
};

struct AudioableData {
    int Priority() const { return 0; }
    float Volume() const { return 0.0f; }
    float Pitch() const { return 0.0f; }
    float StereoPan() const { return 0.0f; }
    float SpatialBlend() const { return 0.0f; }
    float ReverbZoneMix() const { return 0.0f; }
    // Null, so a caller has to check before asking for distances or rolloff.
    const ThreeDSoundSettings* threeDSoundSettings() const { return nullptr; }
};

struct Sound {
    SoundType type = SoundType::None;
    std::string name;
    std::string clip;
    float volume = 0.0f;
    float pitch = 0.0f;

    // Differs from the field only by its capital: type may be ButtonClick while Type() gives None.
    SoundType Type() const { return SoundType::None; }
    std::string Name() const { return {}; }
    float Volume() const { return 0.0f; }
    float Pitch() const { return 0.0f; }
};

struct Music {
    MusicType type = MusicType::None;
    std::string name;
    std::string clip;
    float volume = 0.0f;
    float pitch = 0.0f;
    bool loop = false;

    MusicType Type() const { return MusicType::None; }
    std::string Name() const { return {}; }
    float Volume() const { return 0.0f; }
    float Pitch() const { return 0.0f; }
    bool Loop() const { return false; }
};

struct EmojiSpriteData {
    struct EmojiDetail {
        std::string sprite;
        EmojiType type = EmojiType::None;
    };
    std::vector<EmojiDetail> emojiDetails;

    // Empty for every emoji, even one listed in emojiDetails.
    std::string GetSprite(EmojiType) const { return {}; }
};

class SoundComponent : public engine::ComponentBase<SoundComponent> {
  public:
    AudioableData audioableData;
    std::vector<Sound> sounds;
    engine::Ref<engine::AudioSource> audioSource;

    // The accessors answer nothing, whatever the fields hold.
    const AudioableData* GetAudioableData() const { return nullptr; }
    // Does not search sounds, so the result is null even for a type the list contains.
    const Sound* GetSound(SoundType) const { return nullptr; }
    engine::AudioSource* GetAudioSource() const { return nullptr; }
    void Play(SoundType) {}
    // Creates nothing: audioSource stays as it was set.
    void CreateSource() {}
};

class InGameSoundManager : public engine::ComponentBase<InGameSoundManager> {
  public:
    engine::Ref<SoundComponent> soundComponent;

    void on_enable() override {}
    void on_disable() override {}
    void visit_refs(engine::RefVisitor& visitor) override { visitor(soundComponent); }
};

// A pool of win effects that pools nothing.
class WinFXPoolController
    : public engine::ComponentBase<WinFXPoolController,
                                   BaseInGamePoolController<engine::ParticleSystem>> {
  public:
    engine::Ref<engine::ParticleSystem> winFXTemplate;

    void visit_refs(engine::RefVisitor& visitor) override { visitor(winFXTemplate); }
    // Places no effect and ignores winFXTemplate; callers must expect null.
    engine::GameObject* SetWinFx(const engine::Vec3&, const engine::Quat&) { return nullptr; }
};
