#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "water/water_skins.hpp"

// A background drawn over its rect: the gradient and the pattern of its skin. The board's
// background, the shop's cells and the reward pictures all show backgrounds this way.
class BackdropPicture : public engine::ComponentBase<BackdropPicture, engine::ui::MeshGraphic> {
  public:
    const BackgroundSkin& skin() const { return skin_; }
    void Show(const BackgroundSkin& skin);

    void populate_mesh(engine::ui::UiMesh& mesh) override;

  private:
    BackgroundSkin skin_;
};

// A tube skin drawn as a small bottle with a little water in it; dimmed while locked.
class TubePicture : public engine::ComponentBase<TubePicture, engine::ui::MeshGraphic> {
  public:
    const TubeSkin& skin() const { return skin_; }
    bool locked() const { return locked_; }
    void Show(const TubeSkin& skin, bool locked = false);

    void populate_mesh(engine::ui::UiMesh& mesh) override;

  private:
    TubeSkin skin_;
    bool locked_ = false;
};
