#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

// Plays the game's one-shot sound effects by clip name, on a small pool of audio sources that
// it grows when every source is busy and shrinks when more than `emptySourceCount` sit idle.
// The user's sound switch acts on the listener volume, not here.
class AudioManager : public engine::ComponentBase<AudioManager> {
  public:
    AudioManager() = default;
    explicit AudioManager(std::vector<std::shared_ptr<const engine::AudioClip>> clips)
        : audioClips(std::move(clips)) {}

    static AudioManager* Instance() { return s_instance.get().get(); }

    void PlaySound(std::string_view clipName, float volume);
    void PlaySound(std::string_view clipName, const engine::Vec3& position, float volume);
    void PlaySound(std::shared_ptr<const engine::AudioClip> clip, const engine::Vec3& position,
                   float volume);
    engine::AudioSource* PlaySoundLoop(std::string_view clipName, float volume);
    engine::AudioSource* PlaySoundLoop(std::string_view clipName, const engine::Vec3& position,
                                       float volume);
    // The clip of that name: from the table, else from the resources folder (and then kept in
    // the table), else none, with a log line for each miss.
    std::shared_ptr<const engine::AudioClip> GetClipByName(std::string_view clipName);
    // Button handlers call this; it plays nothing.
    void PlayButtonSound() {}

    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
    std::string clipResourcePath = "AudioClip";
    int emptySourceCount = 3;

    const std::vector<engine::Ref<engine::AudioSource>>& Sources() const { return audioSourceList; }

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(baseSource);
        visitor.each(audioSourceList);
    }

  private:
    engine::AudioSource* Play(std::shared_ptr<const engine::AudioClip> clip,
                              const engine::Vec3& position, float volume, bool loop);
    engine::AudioSource& TakeSource();
    engine::Routine Release(engine::Ref<engine::AudioSource> source);
    void ShrinkPool();

    engine::Ref<engine::AudioSource> baseSource;
    std::vector<engine::Ref<engine::AudioSource>> audioSourceList;
    std::vector<std::pair<std::string, std::shared_ptr<const engine::AudioClip>>> audioClipDic;

    static inline engine::Static<engine::Ref<AudioManager>> s_instance;
};
