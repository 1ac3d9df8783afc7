#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.hpp"

namespace frontend {

// The sound card, fed by an engine audio mixer from SDL's audio thread. While it is open the
// mixer is the engine's audio device; closing puts the null device back.
class SdlAudio {
  public:
    // Opens the default output device and plays the clips' files below `sound_folder`. On a
    // machine without an audio device the game plays nothing, and one log line says why.
    explicit SdlAudio(const std::string& sound_folder);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool is_open() const { return device_ != 0; }
    // Takes the listener volume (the sound switch) for the samples mixed from now on. The
    // window calls it after every frame.
    void sync_listener();

  private:
    static void fill(void* self, unsigned char* stream, int bytes);

    std::uint32_t device_ = 0;
    std::shared_ptr<engine::AudioMixer> mixer_;
    std::atomic<float> listener_volume_{1.0f};
};

}  // namespace frontend
