#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

enum class LoadMode { Single, Additive };

// A loaded scene: its name, its build index (-1 for scenes made at run time) and its roots.
class Scene {
  public:
    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    bool is_loaded() const { return loaded_; }
    std::vector<GameObject*> root_objects() const;
    int root_count() const { return static_cast<int>(roots_.size()); }

  private:
    friend class World;
    friend class SceneManager;
    std::string name_;
    int build_index_ = -1;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

// Builds the contents of a scene into the world; objects it creates go into that scene.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
