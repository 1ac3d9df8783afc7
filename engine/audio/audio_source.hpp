#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/frame_phase.hpp"
#include "engine/time/clock.hpp"

namespace engine {

class World;

// Plays clips through the current audio device. A clip plays for its length (divided by the
// pitch), or until stop when looping; one-shots play alongside, once each. Sounds go on in
// real time, so slowing or stopping game time does not stretch them, but they hold while the
// app is paused. Their time advances in the clock step of each frame: a 0.5 s clip played in
// frame k is playing through frame k+29 of a 60 Hz run and over from frame k+30 on.
//
// A source that plays on awake starts in the animation step of the frame it became active in
// (so a clip set right after add_component is played), and again each time it is re-activated.
// Deactivating a source stops it.
class AudioSource final : public ComponentBase<AudioSource> {
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip);
    // A copy has the settings of the original and plays nothing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override = default;

    // --- settings -----------------------------------------------------------------------------
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Used by the next play; a clip already playing goes on.
    void set_clip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void set_volume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void set_pitch(float pitch) { pitch_ = pitch < 0.0f ? 0.0f : pitch; }  // 0 holds the sound
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool play) { play_on_awake_ = play; }
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    // The volume the device is given: 0 when muted.
    float output_volume() const { return mute_ ? 0.0f : volume_; }

    // --- playback -----------------------------------------------------------------------------
    // Plays the clip from its start (restarting it if it plays). Logs and does nothing when
    // there is no clip or the source is not active and enabled.
    void play();
    void play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale = 1.0f);
    // Ends the clip and the one-shots.
    void stop();
    // True while the clip or a one-shot plays. A muted source still plays, silently.
    bool is_playing() const;
    // Seconds into the clip (within the loop when looping); 0 when it does not play.
    float time() const;

    // Advances the sounds by `real_delta` microseconds. The frame's clock step calls it.
    void advance(Micros real_delta);

    void awake() override;
    void on_enable() override;
    void on_disable() override;

  private:
    friend class AudioSources;

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // microseconds into the clip
    };
    bool main_playing() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool play_on_awake_ = true;
    bool mute_ = false;

    bool has_main_ = false;
    Voice main_;
    std::vector<Voice> one_shots_;
    bool awake_play_pending_ = false;
};

// Advances every source in the clock step (after the clocks) and starts those that play on
// awake in the animation step.
class AudioSources final : public System {
  public:
    explicit AudioSources(World& world) : world_(world) {}
    static std::vector<FramePhase> phases() { return {FramePhase::Clocks, FramePhase::Animation}; }

    void add(AudioSource& source);
    void run(FramePhase phase) override;

  private:
    World& world_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
