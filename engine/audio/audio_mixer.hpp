#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/pcm_sound.hpp"

namespace engine {

// An audio device that plays the clips' samples: the engine's sources tell it what to play
// (on the main thread) and an output (a sound card's callback thread, or a test) takes the
// mixed samples from it. Each voice plays at its source's volume and pitch, looping when the
// source loops; the listener volume is applied as the samples are mixed, so changing it
// reaches sounds already playing.
class AudioMixer final : public AudioDevice {
  public:
    // Finds the samples of a clip; null when it has none. Called on the main thread, once per
    // clip: the answer is kept.
    using SoundLoader = std::function<std::shared_ptr<const PcmSound>(const AudioClip&)>;

    AudioMixer(int output_rate, SoundLoader loader);

    // Reads a clip's samples from its file below `folder` (a WAVE file), logging once each
    // clip that has no file or whose file cannot be read.
    static SoundLoader files_below(std::string folder);

    void on_play(const AudioSource& source, const AudioClip& clip, float volume) override;
    void on_play_one_shot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void on_stop(const AudioSource& source) override;
    void on_volume_changed(const AudioSource& source, float volume) override;

    // Writes `frames` mono samples of everything playing, times `listener_volume`, into
    // `out`, and moves the voices on; voices that have ended are dropped. Safe to call from
    // another thread than the one the sources play on.
    void mix(float* out, std::size_t frames, float listener_volume);

    int output_rate() const { return output_rate_; }
    std::size_t voice_count() const;

  private:
    struct Voice {
        const AudioSource* source = nullptr;  // compared only, never followed
        std::shared_ptr<const PcmSound> sound;
        double position = 0.0;  // in the sound's frames
        double step = 1.0;      // sound frames per output frame
        float volume = 1.0f;
        float scale = 1.0f;  // a one-shot's share of its source's volume
        bool loop = false;
        bool one_shot = false;
    };

    std::shared_ptr<const PcmSound> sound_of(const AudioClip& clip);
    void add(const AudioSource& source, const AudioClip& clip, float volume, bool one_shot);

    int output_rate_;
    SoundLoader loader_;
    std::map<std::string, std::shared_ptr<const PcmSound>> sounds_;  // by clip name

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace engine
