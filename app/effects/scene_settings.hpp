#pragma once

#include "engine/render/render_settings.hpp"
#include "engine/scene/component.hpp"

// A flag designers set on objects that should not be moved in the editor; nothing reads it.
class DisableEditorMove : public engine::ComponentBase<DisableEditorMove> {
  public:
    bool Enable = true;
};

// The scene's fog colour, set by Apply (bound to a scene event).
class Env : public engine::ComponentBase<Env> {
  public:
    Env() { register_method("Apply", &Env::Apply); }

    engine::Vec4 FogColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Apply() { engine::RenderSettings::set_fog_color(FogColor); }
};
