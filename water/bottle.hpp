#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "water/water_rules.hpp"
#include "water/water_skins.hpp"

namespace engine {
class AudioSource;
}  // namespace engine

class Bottle;

// The water quad of one layer: four corners in the layer node's units (origin at its
// bottom-left), drawn in the graphic's colour and rebuilt every frame.
class DrawWater : public engine::ComponentBase<DrawWater, engine::ui::MeshGraphic> {
  public:
    engine::Vec2 positionLeftTop{0.0f, 65.0f};
    engine::Vec2 positionRightTop{106.0f, 65.0f};
    engine::Vec2 positionRightBottom{106.0f, 0.0f};
    engine::Vec2 positionLeftBottom{0.0f, 0.0f};
    // The inside of the bottle's glass in the same units, where the bottle node has one: water
    // of a tilted bottle is drawn only there.
    std::optional<engine::ui::Rect> glass;

    // Marks the mesh for a rebuild.
    void UpdateDir() { set_vertices_dirty(); }

    void populate_mesh(engine::ui::UiMesh& mesh) override;
    // The surface is built again, in the frame's UI step, only once a corner has moved.
    void rebuild_if_dirty() override {
        if (Corners() != builtCorners_) {
            UpdateDir();
        }
        MeshGraphic::rebuild_if_dirty();
    }

  private:
    std::array<engine::Vec2, 4> Corners() const {
        return {positionLeftTop, positionRightTop, positionRightBottom, positionLeftBottom};
    }
    std::array<engine::Vec2, 4> builtCorners_{};
};

// One layer node of a bottle (bottle-node children 2 to 5): its water height, the shrink while
// it is poured out and the rise while it is filled.
class WaterLevel : public engine::ComponentBase<WaterLevel> {
  public:
    // The length of one layer's pour: the emptying layer loses its whole thickness over it.
    static constexpr float kPourSeconds = 0.5f;

    int index = 2;  // this node's child position in the bottle node
    engine::Ref<DrawWater> draw;
    WaterColor waterColor = WaterColor::white;
    float weight = 106.0f;
    float height = 65.0f;
    float HEIGHT = 65.0f;
    float SavHeight = 65.0f;
    float we = 106.0f;
    float he = 65.0f;
    float maxHeight = 280.0f;

    void start() override { SavHeight = height; }
    void visit_refs(engine::RefVisitor& visitor) override { visitor(draw); }

    // Redraws the surface for the holder's tilt. With `pouring` set and this being the layer
    // poured out, the water first sinks by the share of its thickness that `elapsedSeconds` is
    // of a pour, never below zero, whatever the update rate.
    void DrawOneWater(bool pouring, float elapsedSeconds);
    // Starts the fill of a received layer.
    void WaterUp();
    // Full height again after a pour.
    void SaveHeight() { height = SavHeight; }

  private:
    Bottle* OwnerBottle() const;
    // Stretches the bottle's incoming stream from its mouth to this layer's water top.
    void PlaceInStream(const Bottle& bottle, float waterTop) const;
    engine::Routine AddWater();
};

// The holder of one bottle: the animator of its "Success" effect, the pour sound, the
// tutorial hand "Guide", and the tube skin it wears.
class BottlePar : public engine::ComponentBase<BottlePar> {
  public:
    // The tube skins by index, in the shop's order; the images that wear one: the back inside
    // the glass, the glass (child 0 of the holder, whose height follows the skin) and the lid.
    std::vector<TubeSkin> Tubes;
    engine::Ref<engine::ui::Image> TubeBg;
    engine::Ref<engine::ui::Image> Tube;
    engine::Ref<engine::ui::Image> Conver;

    void start() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    // Wears the tube skin named `str` and makes it the one in use; an unknown name changes
    // nothing.
    void ChangeTubeSkin(const std::string& str);
    // The glass height of tube skin `idx`.
    void ChangeHeight(int idx);
    static float TubeHeight(int idx);

    void AchieveOne();
    // Detaches the holder from the bottle area first, so that the area's children are the new
    // board at once, then destroys it.
    void DestroySelf();
    // Times "Success" was triggered (also when there is no animator to play it).
    int successCount = 0;

  private:
    void Wear(int idx);
};

// The bottle node: its four slots, its state and the tap dispatch and pour rule that move
// water between bottles layer by layer, each layer animated.
class Bottle : public engine::ComponentBase<Bottle> {
  public:
    Bottle();

    engine::Ref<engine::ui::RectTransform> Bott;
    std::array<engine::Ref<::DrawWater>, 4> child;
    engine::Ref<engine::ui::Button> Btn_Click;
    State state = State::down;
    BottleColors colors{};
    engine::Vec3 pos{0.0f};
    int index = 6;
    engine::Ref<engine::ui::Image> WaterFlow;
    engine::Ref<BottlePar> par;
    // Colour id c (1 to 12) paints with WaterColors[c - 1].
    std::vector<engine::ui::Color> WaterColors;
    // Child 0: the "can pour" mark, child 1: the "cannot pour" mark (level 2).
    engine::Ref<engine::Transform> second;
    int Achieve = 1;

    // The colour of an id outside 1 to 12: opaque white.
    static constexpr engine::ui::Color kFloatingColor{175.0f / 255.0f, 175.0f / 255.0f,
                                                      175.0f / 255.0f, 1.0f};
    // How far a raised bottle stands above its resting place.
    static constexpr float kRaise = 35.0f;
    static constexpr float kMoveSeconds = 0.3f;

    void visit_refs(engine::RefVisitor& visitor) override;

    engine::Transform& Holder() const;

    void Init(const std::array<std::int32_t, 4>& arr);
    void ChangeIndex();
    void InitWaterColor();
    engine::ui::Color ColorOf(WaterColor color) const;

    void OnClick();
    void IsClickDown();
    void IsClickUp(int inde);
    Bottle* OtherIsUp() const;
    bool CanClick();
    // The pour rule with this bottle as the target; `isstep` is set for the chained layers of a
    // pour, so that only its first layer takes the undo snapshot.
    void SortWater(Bottle& source, bool isstep);
    void NextWater(Bottle& source);
    void IsAchieve();
    void PlaySuss();

    // One layer's move, animated, on the target with the source.
    void AnimWater(Bottle& source);
    // Redraws the layer surfaces of `bottle`.
    static void DrawWater(Bottle& bottle, bool pouring);

    // The level-2 marks.
    void SecondGuide();
    void SecondGuideGo();

    // A bottle whose holder is not moving or turning and that is not in a pour.
    bool IsAtRest() const;

  private:
    void MoveOneLayer(Bottle& source);
    void PourStart(Bottle& source);
    void PourTilt(Bottle& source, float tilt);
    void ResetPivots();
    engine::Ref<engine::AudioSource> SealSound() const;
    engine::Ref<engine::AudioSource> PourSound() const;
    int moving_ = 0;  // tweens running on the holder
    friend class WaterLevel;
};

// The bottle area: the common parent of all holders.
class BottleManage : public engine::ComponentBase<BottleManage> {
  public:
    static BottleManage* Instance() { return s_instance.get().get(); }

    void awake() override;
    void on_destroy() override;

    // The win test: every bottle empty or sealed. It may pass again after a win: each pass
    // vibrates, but the level flow acts once.
    bool IsSuccess();
    // Destroys every holder of the current board.
    void DestroyBottle();
    // The bottles in area child order.
    std::vector<Bottle*> Bottles() const;
    int successPasses = 0;

  private:
    static inline engine::Static<engine::Ref<BottleManage>> s_instance;
};
