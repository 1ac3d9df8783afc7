/*
 * Opens the default output through SDL and lets SDL's audio thread pull samples from the engine's
 * mixer. The game thread passes the listener volume to that thread through an atomic.
 */
#include "frontend/sdl_audio.hpp"

#include <SDL.h>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"

namespace frontend {

SdlAudio::SdlAudio(const std::string& sound_folder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log::warning(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        engine::log::warning(std::string("audio: no sound (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL may open at another rate than asked, so the mixer is built for the rate obtained. The
    // device starts paused, so the callback cannot run before mixer_ is set.
    mixer_ = std::make_shared<engine::AudioMixer>(obtained.freq,
                                                  engine::AudioMixer::files_below(sound_folder));
    sync_listener();
    engine::set_audio_device(mixer_);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) {
        return;
    }
    // Closing comes first because it stops the callback, which uses mixer_ without checking it.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    engine::set_audio_device(nullptr);
}

void SdlAudio::sync_listener() {
    listener_volume_.store(engine::AudioListener::volume(), std::memory_order_relaxed);
}

void SdlAudio::fill(void* self, unsigned char* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // SDL counts bytes: 4096 of them are 1024 float samples.
    audio.mixer_->mix(reinterpret_cast<float*>(stream),
                      static_cast<std::size_t>(bytes) / sizeof(float),
                      audio.listener_volume_.load(std::memory_order_relaxed));
}

}  // namespace frontend
