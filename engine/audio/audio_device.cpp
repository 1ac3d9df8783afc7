/*
 * Holds the listener volume and the device that sounds are sent to, and implements the recorder
 * that logs what it is asked to play. The recorder's callbacks append to public lists, stamping
 * entries from the current world's clock. Volume and device live in Static holders, so they go
 * back to their initial values with the game's other statics.
 */
#include "engine/audio/audio_device.hpp"

#include <algorithm>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/statics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

Static<float> g_listener_volume{1.0f};
Static<std::shared_ptr<AudioDevice>> g_device;

struct FrameStamp {
    std::int64_t frame = -1;
    Micros real_time = 0;
};

FrameStamp now() {
    // Without a current world the stamp stays at frame -1 and time 0, so a recorder also works
    // outside a running world.
    if (!World::has_current()) {
        return {};
    }
    const FrameTime& time = World::current().time();
    return {time.frame, time.real_time};
}

}  // namespace

float AudioListener::volume() {
    return g_listener_volume.get();
}

void AudioListener::set_volume(float volume) {
    g_listener_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::reset() {
    g_listener_volume = 1.0f;
}

AudioDevice& audio_device() {
    // The fallback lives for the rest of the program, but a device that was set is held by shared
    // pointer; call audio_device() again after set_audio_device() instead of keeping the
    // reference.
    static NullAudioDevice null_device;
    AudioDevice* device = g_device.get().get();
    return device != nullptr ? *device : null_device;
}

void set_audio_device(std::shared_ptr<AudioDevice> device) {
    g_device = std::move(device);
}

void AudioRecorder::record(const AudioSource& source, const AudioClip& clip, float volume,
                           bool one_shot) {
    const FrameStamp stamp = now();
    // The listener volume is stored beside the source's volume, not multiplied in. A one-shot is
    // recorded with loop false even when its source loops, since it plays once.
    plays.push_back(Play{clip.name, source.game_object().name(), volume, AudioListener::volume(),
                         one_shot, !one_shot && source.loop(), stamp.frame, stamp.real_time});
}

void AudioRecorder::on_play(const AudioSource& source, const AudioClip& clip, float volume) {
    record(source, clip, volume, false);
}

void AudioRecorder::on_play_one_shot(const AudioSource& source, const AudioClip& clip,
                                     float volume) {
    record(source, clip, volume, true);
}

void AudioRecorder::on_stop(const AudioSource& source) {
    const FrameStamp stamp = now();
    stops.push_back(Stop{source.game_object().name(), stamp.frame, stamp.real_time});
}

void AudioRecorder::on_volume_changed(const AudioSource& source, float volume) {
    // Only the frame is kept for a volume change, not the real time.
    volume_changes.push_back(VolumeChange{source.game_object().name(), volume, now().frame});
}

std::size_t AudioRecorder::play_count(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(plays.begin(), plays.end(), [&](const Play& p) { return p.clip == clip; }));
}

void AudioRecorder::clear() {
    plays.clear();
    stops.clear();
    volume_changes.clear();
}

}  // namespace engine
