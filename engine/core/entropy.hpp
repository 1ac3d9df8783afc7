#pragma once

#include <array>
#include <cstdint>

namespace engine {

// 16 bytes from the operating system's entropy source, for identifiers that must be unique
// across installs (never from the seeded game generator, which repeats by design).
std::array<std::uint8_t, 16> random_bytes_16();

}  // namespace engine
