/*
 * Keeps a list of reset callbacks and runs them in the order they were added.
 */
#include "engine/core/statics.hpp"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& resets() {
    // Made on first use, so statics in other files can register during their own initialization,
    // whichever file comes first.
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

void StaticRegistry::add(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void StaticRegistry::reset_all() {
    for (auto& reset : resets()) {
        reset();
    }
}

}  // namespace engine
