#pragma once

#include <string>
#include <utility>

namespace kelvadon {

// --open-scene: opens a reward scene through the play controller's hop, as a control bound to
// it would, once the launch cover has gone and the fridge level stands ready.
class SceneOpener {
  public:
    explicit SceneOpener(std::string scene) : scene_(std::move(scene)) {}

    // Call before each frame.
    void before_frame();

  private:
    std::string scene_;  // empty once opened, or when none was asked for
};

}  // namespace kelvadon
