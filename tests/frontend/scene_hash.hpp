#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "frontend/framebuffer.hpp"

namespace frontend {

// FNV-1a over the picture's size and bytes: any changed pixel changes it.
inline std::uint64_t picture_hash(const Framebuffer& fb) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint8_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (const int v : {fb.width, fb.height}) {
        for (int i = 0; i < 4; ++i) {
            mix(static_cast<std::uint8_t>(static_cast<unsigned>(v) >> (8 * i)));
        }
    }
    for (const std::uint8_t byte : fb.pixels) {
        mix(byte);
    }
    return h;
}

// Reference hashes of rendered pictures, one "name hash" a line in a file of the tests' data.
// With KELVADON_UPDATE_PICTURES=1 in the environment the file is rewritten with what is drawn
// now (after a deliberate change of the looks); otherwise a picture must match its line.
class PictureHashes {
  public:
    explicit PictureHashes(std::filesystem::path file) : file_(std::move(file)) {
        std::ifstream in(file_);
        std::string name;
        std::string hash;
        while (in >> name >> hash) {
            expected_[name] = hash;
        }
        const char* update = std::getenv("KELVADON_UPDATE_PICTURES");
        update_ = update != nullptr && std::string(update) == "1";
    }
    ~PictureHashes() {
        if (update_ && changed_) {
            std::ofstream out(file_);
            for (const auto& [name, hash] : expected_) {
                out << name << " " << hash << "\n";
            }
        }
    }

    void check(const std::string& name, const Framebuffer& fb) {
        const std::string actual = fmt::format("{:016x}", picture_hash(fb));
        if (update_) {
            changed_ = changed_ || expected_[name] != actual;
            expected_[name] = actual;
            return;
        }
        const auto it = expected_.find(name);
        ASSERT_NE(it, expected_.end()) << "no reference for " << name << " in " << file_;
        EXPECT_EQ(actual, it->second) << name << " is drawn differently";
    }

  private:
    std::filesystem::path file_;
    std::map<std::string, std::string> expected_;
    bool update_ = false;
    bool changed_ = false;
};

}  // namespace frontend
