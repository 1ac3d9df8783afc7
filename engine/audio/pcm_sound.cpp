/*
 * Converts between RIFF/WAVE files and mono float samples. Reading loads the whole file, walks its
 * chunks to find format and data, and decodes only after both are checked, so chunk order does not
 * matter and a failed read leaves `sound` untouched. Writing builds all the bytes in memory before
 * it opens the target. Numbers are taken apart and put together byte by byte, lowest first,
 * whatever the byte order of the host.
 */
#include "engine/audio/pcm_sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Each byte is widened before the shift, so a high top byte cannot overflow an int. Bytes 44 AC 00
// 00 (hex) give 44100.
std::uint32_t read_u32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

std::uint16_t read_u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    }
}

void put_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xffu));
    out.push_back(static_cast<char>(v >> 8));
}

// The result is false in every case, so callers can report and return in one statement; a null
// `error` drops the reason.
bool fail(std::string* error, const std::filesystem::path& path, const std::string& what) {
    if (error != nullptr) {
        *error = path.string() + ": " + what;
    }
    return false;
}

}  // namespace

bool read_wav(const std::filesystem::path& path, PcmSound& sound, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail(error, path, "cannot be opened");
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    // The size test comes first to keep both comparisons inside the buffer. The length stored at
    // byte 4 is not consulted.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail(error, path, "not a WAVE file");
    }
    int channels = 0;
    int rate = 0;
    int bits = 0;
    const unsigned char* data = nullptr;
    std::size_t data_size = 0;
    // A tail too short for an 8-byte chunk header ends the walk without an error.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = read_u32(chunk + 4);
        const std::size_t body = at + 8;
        // Compares with the bytes left instead of adding to `body`; the loop condition guarantees
        // body <= bytes.size(), so the subtraction cannot wrap.
        if (size > bytes.size() - body) {
            return fail(error, path, "a chunk runs past the end of the file");
        }
        // A shorter format chunk is passed over like an unknown one, leaving `bits` at 0 for the
        // check after the loop to reject.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (read_u16(chunk + 8) != 1) {
                return fail(error, path, "not PCM");
            }
            channels = read_u16(chunk + 10);
            rate = static_cast<int>(read_u32(chunk + 12));
            bits = read_u16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            data_size = size;
        }
        // Chunk bodies are padded to an even length: a 5-byte body at 20 puts the next chunk at
        // 26.
        at = body + size + (size & 1u);
    }
    if (data == nullptr || bits != 16 || (channels != 1 && channels != 2) || rate <= 0) {
        return fail(error, path, "needs 16-bit mono or stereo PCM");
    }
    // Counts whole frames only: 10 bytes of stereo give 2 frames and the last 2 bytes are ignored.
    const std::size_t frames = data_size / (2u * static_cast<std::size_t>(channels));
    sound.sample_rate = rate;
    sound.samples.assign(frames, 0.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const auto v = static_cast<std::int16_t>(
                read_u16(data + (f * static_cast<std::size_t>(channels) + c) * 2));
            sum += static_cast<float>(v) / 32768.0f;
        }
        // Averaging the channels, rather than adding them, keeps the result within -1..1.
        sound.samples[f] = sum / static_cast<float>(channels);
    }
    return true;
}

bool write_wav(const std::filesystem::path& path, const PcmSound& sound, std::string* error) {
    const auto data_size = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF length leaves out its own first 8 bytes: 3 samples make 6 data bytes, a length of
    // 42 and a file of 50 bytes.
    put_u32(out, 36 + data_size);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<std::uint32_t>(sound.sample_rate));
    put_u32(out, static_cast<std::uint32_t>(sound.sample_rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_size);
    for (float s : sound.samples) {
        // Clamping first keeps the value within 16 bits. Reading divides by 32768, so 1.0 comes
        // back as 32767/32768, slightly below 1.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary);
    if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        return fail(error, path, "cannot be written");
    }
    return true;
}

}  // namespace engine
