#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/clock.hpp"

namespace engine {

class AudioSource;
struct AudioClip;

// The global volume every sound is heard at, 0..1. It starts at 1 and goes back to 1 when the
// game's statics are reset.
class AudioListener {
  public:
    static float volume();
    static void set_volume(float volume);  // clamped to 0..1
    static void reset();
};

// Where sounds go: the frontend's mixer, a recorder in tests, or nothing. Volumes given are
// the source's (times the one-shot scale; 0 when muted); the mixer applies the listener volume
// as it plays, so that changing it affects sounds already playing.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // The source starts (or restarts) its clip; source.loop() tells whether it loops.
    virtual void on_play(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    // A sound of the source that plays alongside its clip, once.
    virtual void on_play_one_shot(const AudioSource& source, const AudioClip& clip, float volume) {
        on_play(source, clip, volume);
    }
    // Every sound of the source is cut off (stop, or the source going inactive).
    virtual void on_stop(const AudioSource& source) = 0;
    // The volume or mute of a source that is playing changed.
    virtual void on_volume_changed(const AudioSource& /*source*/, float /*volume*/) {}
};

// Plays nothing.
class NullAudioDevice final : public AudioDevice {
  public:
    void on_play(const AudioSource&, const AudioClip&, float) override {}
    void on_stop(const AudioSource&) override {}
};

// The device sounds go to: the one set, or a null device. Resetting the game's statics puts
// the null device back.
AudioDevice& audio_device();
void set_audio_device(std::shared_ptr<AudioDevice> device);

// Keeps what was asked of it, with the frame and real time of the current world, for tests.
class AudioRecorder final : public AudioDevice {
  public:
    struct Play {
        std::string clip;
        std::string source;  // the name of the source's object
        float volume = 0.0f;
        float listener_volume = 0.0f;
        bool one_shot = false;
        bool loop = false;
        std::int64_t frame = -1;
        Micros real_time = 0;
    };
    struct Stop {
        std::string source;
        std::int64_t frame = -1;
        Micros real_time = 0;
    };
    struct VolumeChange {
        std::string source;
        float volume = 0.0f;
        std::int64_t frame = -1;
    };

    void on_play(const AudioSource& source, const AudioClip& clip, float volume) override;
    void on_play_one_shot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void on_stop(const AudioSource& source) override;
    void on_volume_changed(const AudioSource& source, float volume) override;

    std::size_t play_count(std::string_view clip) const;
    void clear();

    std::vector<Play> plays;
    std::vector<Stop> stops;
    std::vector<VolumeChange> volume_changes;

  private:
    void record(const AudioSource& source, const AudioClip& clip, float volume, bool one_shot);
};

}  // namespace engine
