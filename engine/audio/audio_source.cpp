/*
 * Tracks playback as positions in microseconds, one for the main clip and one for each one-shot,
 * and tells the audio device when sounds start, stop or change volume. The positions alone decide
 * when a sound is over; nothing is read back from the device. Each frame, the Clocks phase moves
 * the positions and the Animation phase starts sources whose pending flag on_enable() has set. A
 * source updates its own state before it calls the device, and those calls go through
 * World::guarded.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {

AudioSource::AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

// Members missing from this list take their in-class defaults, so a new setting has to be added
// here or copies lose it.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentBase<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      play_on_awake_(other.play_on_awake_),
      mute_(other.mute_) {}

void AudioSource::awake() {
    world().system<AudioSources>().add(*this);
}

// The flag is set even when play_on_awake_ is off, because run() reads that setting later.
void AudioSource::on_enable() {
    awake_play_pending_ = true;
}

void AudioSource::on_disable() {
    awake_play_pending_ = false;
    stop();
}

void AudioSource::set_volume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Compares the clamped value, so asking for 1.5 at volume 1 does not reach the device.
    if (clamped == volume_) {
        return;
    }
    volume_ = clamped;
    // A silent source needs no call, as the next play hands over the current output volume.
    if (is_playing()) {
        World::guarded("audio volume",
                       [&] { audio_device().on_volume_changed(*this, output_volume()); });
    }
}

void AudioSource::set_mute(bool mute) {
    if (mute == mute_) {
        return;
    }
    mute_ = mute;
    if (is_playing()) {
        World::guarded("audio volume",
                       [&] { audio_device().on_volume_changed(*this, output_volume()); });
    }
}

void AudioSource::play() {
    // An explicit play replaces the pending one; otherwise run() would restart the clip from its
    // beginning.
    awake_play_pending_ = false;
    if (clip_ == nullptr) {
        log::warning("play: audio source on \"" + game_object().name() + "\" has no clip");
        return;
    }
    if (!is_active_and_enabled()) {
        log::warning("play: audio source on \"" + game_object().name() +
                     "\" is not active and enabled");
        return;
    }
    has_main_ = true;
    // The voice shares ownership of the clip, so a later set_clip() cannot take it away while it
    // plays.
    main_ = Voice{clip_, 0.0};
    World::guarded("audio play",
                   [&] { audio_device().on_play(*this, *main_.clip, output_volume()); });
}

void AudioSource::play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale) {
    if (clip == nullptr) {
        log::warning("play_one_shot: no clip for audio source on \"" + game_object().name() + "\"");
        return;
    }
    if (!is_active_and_enabled()) {
        log::warning("play_one_shot: audio source on \"" + game_object().name() +
                     "\" is not active and enabled");
        return;
    }
    one_shots_.push_back(Voice{clip, 0.0});
    // The scale has no upper limit: volume 0.5 with scale 3 gives the device 1.5.
    const float volume = output_volume() * std::max(volume_scale, 0.0f);
    World::guarded("audio play", [&] { audio_device().on_play_one_shot(*this, *clip, volume); });
}

void AudioSource::stop() {
    awake_play_pending_ = false;
    // Must be read before the voices are cleared, since is_playing() is false afterwards.
    const bool was_playing = is_playing();
    has_main_ = false;
    main_ = Voice{};
    one_shots_.clear();
    if (was_playing) {
        World::guarded("audio stop", [&] { audio_device().on_stop(*this); });
    }
}

bool AudioSource::main_playing() const {
    return has_main_ &&
           (loop_ || main_.position < static_cast<double>(main_.clip->length_micros()));
}

bool AudioSource::is_playing() const {
    if (main_playing()) {
        return true;
    }
    return std::any_of(one_shots_.begin(), one_shots_.end(), [](const Voice& v) {
        return v.position < static_cast<double>(v.clip->length_micros());
    });
}

float AudioSource::time() const {
    return main_playing() ? static_cast<float>(main_.position / 1e6) : 0.0f;
}

void AudioSource::advance(Micros real_delta) {
    // At pitch 2 a frame of 16000 microseconds moves the sounds on by 32000, so they end in half
    // the time.
    const double step = static_cast<double>(real_delta) * static_cast<double>(pitch_);
    if (has_main_) {
        const auto length = static_cast<double>(main_.clip->length_micros());
        main_.position += step;
        if (loop_) {
            // Keeps the overshoot: with length 500000, position 510000 becomes 10000. A clip of
            // length zero stays at 0, since fmod by zero gives NaN.
            main_.position = length > 0.0 ? std::fmod(main_.position, length) : 0.0;
        } else if (main_.position >= length) {
            has_main_ = false;
            main_ = Voice{};
        }
    }
    // One-shots ignore loop_ and are dropped once they reach their clip's length.
    for (Voice& v : one_shots_) {
        v.position += step;
    }
    std::erase_if(one_shots_, [](const Voice& v) {
        return v.position >= static_cast<double>(v.clip->length_micros());
    });
}

// --- the frame steps ----------------------------------------------------------------------------

void AudioSources::add(AudioSource& source) {
    sources_.emplace_back(&source);
}

void AudioSources::run(FramePhase phase) {
    if (phase == FramePhase::Clocks) {
        const Micros delta = world_.paused() ? 0 : world_.time().real_delta;
        for (auto& ref : sources_) {
            if (AudioSource* source = ref.get()) {
                source->advance(delta);
            }
        }
        std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
        return;
    }
    // Indexing and rereading the size keeps the loop valid if a play adds a source and the vector
    // reallocates.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* source = sources_[i].get();
        if (source == nullptr || !source->awake_play_pending_ || source->is_destroy_pending() ||
            !source->is_active_and_enabled()) {
            continue;
        }
        // Cleared before the setting is checked, so each activation gets one chance: turning
        // play_on_awake_ on later has no effect until the source is enabled again.
        source->awake_play_pending_ = false;
        if (source->play_on_awake_ && source->clip_ != nullptr) {
            World::guarded("audio play on awake", [&] { source->play(); });
        }
    }
}

}  // namespace engine
