/*
 * Mixes the playing sounds into a mono float buffer at the output rate. Play callbacks look up the
 * clip's decoded sound and add a voice, and mix() advances the voices, sums them and drops those
 * that have ended. The voice list is shared between the callbacks and mix(), so both take mutex_
 * around it. A voice's source pointer serves only as an identity to match later stop and volume
 * calls.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"

namespace engine {

AudioMixer::AudioMixer(int output_rate, SoundLoader loader)
    : output_rate_(output_rate > 0 ? output_rate : 44100), loader_(std::move(loader)) {}

AudioMixer::SoundLoader AudioMixer::files_below(std::string folder) {
    return [folder = std::move(folder)](const AudioClip& clip) -> std::shared_ptr<const PcmSound> {
        if (clip.file.empty()) {
            log::warning("audio: clip \"" + clip.name + "\" has no sound file");
            return nullptr;
        }
        auto sound = std::make_shared<PcmSound>();
        std::string error;
        if (!read_wav(std::filesystem::path(folder) / clip.file, *sound, &error)) {
            log::warning("audio: clip \"" + clip.name + "\": " + error);
            return nullptr;
        }
        return sound;
    };
}

std::shared_ptr<const PcmSound> AudioMixer::sound_of(const AudioClip& clip) {
    const auto found = sounds_.find(clip.name);
    if (found != sounds_.end()) {
        return found->second;
    }
    std::shared_ptr<const PcmSound> sound = loader_ ? loader_(clip) : nullptr;
    if (sound != nullptr && (sound->samples.empty() || sound->sample_rate <= 0)) {
        sound = nullptr;
    }
    // Failures are cached as null too, so a clip that cannot be loaded is tried, and warned about,
    // once. The key is the name alone: a different clip under the same name gets the sound cached
    // first.
    sounds_.emplace(clip.name, sound);
    return sound;
}

void AudioMixer::add(const AudioSource& source, const AudioClip& clip, float volume,
                     bool one_shot) {
    // Loading happens before the lock is taken, so a slow file read does not hold up mix(). It
    // also means mutex_ does not cover sounds_, so plays must not be started from two threads at
    // once.
    std::shared_ptr<const PcmSound> sound = sound_of(clip);
    std::lock_guard lock(mutex_);
    if (!one_shot) {
        // A source has at most one voice for its main clip, while its one-shots play on. The old
        // voice goes even when the new clip has no sound.
        std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && !v.one_shot; });
    }
    if (sound == nullptr) {
        return;
    }
    Voice voice;
    voice.source = &source;
    voice.sound = std::move(sound);
    // Sound frames to advance per output frame: a 22050 Hz sound at 44100 Hz output and pitch 1
    // steps by 0.5. Pitch is read only here, so a later change does not reach this voice.
    voice.step = static_cast<double>(voice.sound->sample_rate) / output_rate_ *
                 static_cast<double>(source.pitch());
    voice.volume = volume;
    const float base = source.output_volume();
    // Recovers the one-shot's own scale so that volume changes keep it: 0.4 played on a base of
    // 0.8 gives 0.5, and a change to 0.6 then sets the voice to 0.3. The test on base avoids
    // dividing by zero.
    voice.scale = one_shot && base > 0.0f ? volume / base : 1.0f;
    voice.loop = !one_shot && source.loop();
    voice.one_shot = one_shot;
    voices_.push_back(std::move(voice));
}

void AudioMixer::on_play(const AudioSource& source, const AudioClip& clip, float volume) {
    add(source, clip, volume, false);
}

void AudioMixer::on_play_one_shot(const AudioSource& source, const AudioClip& clip, float volume) {
    add(source, clip, volume, true);
}

void AudioMixer::on_stop(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void AudioMixer::on_volume_changed(const AudioSource& source, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.source == &source) {
            v.volume = volume * v.scale;
        }
    }
}

void AudioMixer::mix(float* out, std::size_t frames, float listener_volume) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.sound->samples;
        const auto length = static_cast<double>(s.size());
        const float gain = v.volume * listener_volume;
        for (std::size_t i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop || v.step <= 0.0) {
                    break;
                }
                // The remainder keeps the fraction, so the loop stays in time: position 10.5 in a
                // sound of 10 frames resumes at 0.5.
                v.position = std::fmod(v.position, length);
            }
            // Linear interpolation between the two sound frames around the position.
            const auto at = static_cast<std::size_t>(v.position);
            const auto t = static_cast<float>(v.position - static_cast<double>(at));
            // The last frame blends into the first when looping and into silence otherwise.
            // Between samples 0.2 and 0.6, position 0.25 gives 0.2 * 0.75 + 0.6 * 0.25 = 0.3.
            const float next = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
            out[i] += (s[at] * (1.0f - t) + next * t) * gain;
            v.position += v.step;
        }
    }
    // Looping voices are kept here; they end through on_stop() or when their source plays again.
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.sound->samples.size());
    });
    for (std::size_t i = 0; i < frames; ++i) {
        // Clamped after the voices are summed, as two at 0.7 add up to 1.4.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

std::size_t AudioMixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace engine
