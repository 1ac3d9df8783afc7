/*
 * Fills 16 bytes from getrandom, then from /dev/urandom if that fails, and finally from values of
 * the process itself. The two system sources report success only when the full size was filled,
 * and each attempt starts again at the first byte, so leftovers of a failed one are overwritten.
 * Reaching the last step is logged as an error, but the caller still gets its bytes.
 */
#include "engine/core/entropy.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <sys/random.h>
#include <unistd.h>

#include "engine/core/log.hpp"

namespace engine {
namespace {

bool fill_from_getrandom(std::uint8_t* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // The call may deliver fewer bytes than asked for, so the loop goes on from `done`; an
        // interrupted call is simply repeated.
        const ssize_t n = getrandom(out + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool fill_from_urandom(std::uint8_t* out, std::size_t size) {
    std::FILE* file = std::fopen("/dev/urandom", "rb");
    if (file == nullptr) {
        return false;
    }
    const std::size_t n = std::fread(out, 1, size, file);
    std::fclose(file);
    return n == size;
}

// Every step can be reversed, so different inputs give different outputs.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Last resort when the system offers no entropy: the clock, the process id and a counter. Weak,
// but it keeps ids from one process distinct rather than failing.
void fill_from_clock(std::uint8_t* out, std::size_t size) {
    static std::uint64_t counter = 0;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The counter changes on each call, so two calls within one clock tick still start from
    // different states.
    std::uint64_t state = now ^ (static_cast<std::uint64_t>(getpid()) << 32) ^ ++counter;
    for (std::size_t i = 0; i < size; i += 8) {
        const std::uint64_t word = mix(state++);
        // The last copy is cut to fit: a size of 12 would take 8 bytes, then 4.
        std::memcpy(out + i, &word, std::min<std::size_t>(8, size - i));
    }
}

}  // namespace

std::array<std::uint8_t, 16> random_bytes_16() {
    std::array<std::uint8_t, 16> bytes{};
    if (fill_from_getrandom(bytes.data(), bytes.size()) ||
        fill_from_urandom(bytes.data(), bytes.size())) {
        return bytes;
    }
    log::error("no system entropy source; falling back to clock-derived bytes");
    fill_from_clock(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace engine
