#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The samples of a sound: mono, -1..1, at `sample_rate` frames a second.
struct PcmSound {
    int sample_rate = 22050;
    std::vector<float> samples;

    double seconds() const {
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
};

// Reads a RIFF/WAVE file of 16-bit PCM (mono, or stereo mixed down to mono). False, with the
// reason in `error`, when the file cannot be read or holds another format.
bool read_wav(const std::filesystem::path& path, PcmSound& sound, std::string* error = nullptr);

// Writes the sound as a 16-bit mono WAVE file (samples clamped to -1..1). The bytes depend on
// the samples alone, so a tool that makes the same samples writes the same file.
bool write_wav(const std::filesystem::path& path, const PcmSound& sound,
               std::string* error = nullptr);

}  // namespace engine
