/*
 * Runs a pouring puzzle: bottles of four colour slots, their taps, the pour and the test for the
 * win. A first tap raises a bottle, a tap on another pours the raised one into it through
 * `SortWater`. The colours move at once; tweens and the `AddWater` routine bring the picture after
 * them, and `NextWater` goes on layer by layer until the rules stop it. `state` decides which taps
 * count and whether the game is won. A bottle's children 0 and 1 are the outgoing and incoming
 * streams, 2 to 5 the layers from the top down.
 */
#include "water/bottle.hpp"

#include <algorithm>
#include <cmath>

#include "app/haptics/vibrator.hpp"
#include "app/root/vessira.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "water/game_pl.hpp"
#include "water/re_back.hpp"
#include "water/water_settings.hpp"
#include "water/water_surface.hpp"

using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Color;
using engine::ui::RectTransform;

namespace {

// Top centre, the pivot a bottle goes back to after a pour; `AnimWater` moves it aside and
// `ResetPivots` restores it.
constexpr Vec2 kRestPivot{0.5f, 1.0f};

engine::TweenSystem& Tweens() {
    return engine::World::current().system<engine::TweenSystem>();
}

bool OnLevel(int level) {
    return Vessira::LevelNum() == level;
}

engine::GameObject* ChildObject(const engine::Transform& node, int index) {
    engine::Transform* c = node.child(index);
    return c == nullptr ? nullptr : &c->game_object();
}

void SetPivot(engine::Transform& node, Vec2 pivot) {
    if (auto* rect = engine::ui::rect_transform_of(node.game_object())) {
        rect->set_pivot(pivot);
    }
}

// Upright can read as an angle near 0 or near 360, so 359.9995 counts as not tilted.
bool IsTilted(const engine::Transform& node) {
    const float z = node.local_euler_angles().z;
    return std::abs(z) > 1e-3f && std::abs(z - 360.0f) > 1e-3f;
}

}  // namespace

// --- DrawWater -----------------------------------------------------------------------------

void DrawWater::populate_mesh(engine::ui::UiMesh& mesh) {
    mesh.clear();
    builtCorners_ = Corners();
    const RectTransform* rect = rect_transform();
    const Vec2 origin = rect != nullptr ? rect->rect().min() : Vec2(0.0f);
    const Vec2 size = rect != nullptr ? rect->rect().size() : Vec2(1.0f);
    const Color c = color();
    std::vector<Vec2> corners = {positionLeftTop, positionRightTop, positionRightBottom,
                                 positionLeftBottom};
    // Clipping can add or remove corners, so the mesh below is a fan over their count and not a
    // fixed quad; fewer than three leave it without triangles.
    if (glass) {
        corners = WaterSurface::ClipToBox(corners, glass->min(), glass->max());
    }
    // A fan from the first corner; uv runs 0..1 across the layer.
    for (const Vec2& corner : corners) {
        mesh.add_vertex(origin + corner, c,
                        size.x > 0.0f && size.y > 0.0f ? corner / size : Vec2(0.0f));
    }
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        mesh.add_triangle(0, i + 1, i);
    }
}

// --- WaterLevel ----------------------------------------------------------------------------

Bottle* WaterLevel::OwnerBottle() const {
    engine::Transform* parent = transform().parent();
    return parent == nullptr ? nullptr : parent->game_object().get_component<Bottle>();
}

// Works out the layer's quad from the holder's present tilt, so it has to be called again after
// each change of the angle; a pour also lowers `height` by the time passed.
void WaterLevel::DrawOneWater(bool pouring, float elapsedSeconds) {
    Bottle* bottle = OwnerBottle();
    if (bottle == nullptr) {
        return;
    }
    // The bottle's `index` has already moved past the drained layer: with the top now at node 4,
    // the layer at node 3 shrinks. A frame of a tenth of `kPourSeconds` takes off a tenth of `he`.
    if (pouring && bottle->index - 1 == index) {
        height = std::max(0.0f, height - he * std::max(elapsedSeconds, 0.0f) / kPourSeconds);
    }
    const float theta = WaterSurface::TiltRadians(bottle->Holder().local_euler_angles().z);
    const SurfaceQuad q = WaterSurface::Level(weight, height, maxHeight, theta);
    if (DrawWater* d = draw.get()) {
        d->positionLeftBottom = q.leftBottom;
        d->positionLeftTop = q.leftTop;
        d->positionRightBottom = q.rightBottom;
        d->positionRightTop = q.rightTop;
        d->UpdateDir();
    }
}

// Starts filling this layer from its base at `HEIGHT - he`, with the stream set to the same
// height. Routines still running are stopped first, so that two never move the same corners.
void WaterLevel::WaterUp() {
    Bottle* bottle = OwnerBottle();
    if (bottle == nullptr) {
        return;
    }
    bottle->state = State::receive;
    if (DrawWater* d = draw.get()) {
        d->positionLeftTop = {0.0f, HEIGHT - he};
        d->positionRightTop = {weight, HEIGHT - he};
    }
    PlaceInStream(*bottle, HEIGHT - he);
    stop_all_routines();
    start_routine(AddWater());
}

void WaterLevel::PlaceInStream(const Bottle& bottle, float waterTop) const {
    // The incoming stream runs from the mouth down to the rising water surface.
    engine::GameObject* stream = ChildObject(bottle.transform(), 1);
    auto* rect = stream != nullptr ? engine::ui::rect_transform_of(*stream) : nullptr;
    const auto* layer = engine::ui::rect_transform_of(game_object());
    const auto* glass = engine::ui::rect_transform_of(bottle.game_object());
    if (rect == nullptr || layer == nullptr || glass == nullptr) {
        return;
    }
    // With a glass 310 high, a layer at y 100 and water at 50, the stream starts at 150 and is 160
    // tall; water above the rim gives it no height.
    const float bottom = layer->anchored_position().y + waterTop;
    rect->set_anchored_position({0.0f, bottom});
    rect->set_size_delta({rect->size_delta().x, std::max(0.0f, glass->rect().height - bottom)});
}

// Raises the top edge to `HEIGHT` in 30 steps with a wait of 0.01 s after each, so in 0.3 s at the
// least. Layer and bottle are looked up again after each wait, since either may be gone by then.
engine::Routine WaterLevel::AddWater() {
    constexpr int kSteps = 30;
    for (int step = 0;; ++step) {
        DrawWater* d = draw.get();
        Bottle* bottle = OwnerBottle();
        if (d == nullptr || bottle == nullptr) {
            co_return;
        }
        d->positionLeftBottom = {0.0f, 0.0f};
        d->positionRightBottom = {weight, 0.0f};
        if (step < kSteps) {
            const float y = HEIGHT - he + he * static_cast<float>(step + 1) / kSteps;
            d->positionLeftTop = {0.0f, y};
            d->positionRightTop = {weight, y};
            PlaceInStream(*bottle, y);
            co_await engine::wait_seconds(0.01f);
            continue;
        }
        d->positionLeftTop = {0.0f, HEIGHT};
        d->positionRightTop = {weight, HEIGHT};
        // A bottle raised while it was still receiving stays raised.
        if (bottle->state == State::receive) {
            bottle->state = State::down;
        }
        // This layer may have completed the bottle, so the test comes after the state has settled
        // and may turn `down` into `correct`.
        bottle->IsAchieve();
        co_return;
    }
}

// --- BottlePar -----------------------------------------------------------------------------

void BottlePar::start() {
    if (!Tubes.empty()) {
        Wear(LookInUse(Vessira::CurrentBottleIdx().Value(), Tubes.size(),
                       Vessira::OwnedBottles().Value()));
    }
}

// `idx` has to be a valid index into `Tubes`. The height is set along with the colours, as the
// looks differ in it.
void BottlePar::Wear(int idx) {
    ChangeHeight(idx);
    const TubeSkin& skin = Tubes[static_cast<std::size_t>(idx)];
    if (TubeBg) {
        TubeBg->set_color(skin.Back);
    }
    if (Tube) {
        Tube->set_color(skin.Body);
    }
    if (Conver) {
        Conver->set_color(skin.Cover);
    }
}

void BottlePar::visit_refs(engine::RefVisitor& visitor) {
    visitor(TubeBg);
    visitor(Tube);
    visitor(Conver);
}

void BottlePar::ChangeTubeSkin(const std::string& str) {
    const int idx = IndexOfSkin(Tubes, str);
    if (idx < 0) {
        return;
    }
    // The shop's selected cell applies its skin every frame: write only a change.
    if (Vessira::CurrentBottleIdx().Value() != idx) {
        Vessira::CurrentBottleIdx().SetValue(idx);
    }
    Wear(idx);
}

float BottlePar::TubeHeight(int idx) {
    constexpr std::array<float, 6> kHeights{310.0f, 306.0f, 310.0f, 315.0f, 310.0f, 315.0f};
    return idx >= 0 && static_cast<std::size_t>(idx) < kHeights.size()
               ? kHeights[static_cast<std::size_t>(idx)]
               : 0.0f;
}

void BottlePar::ChangeHeight(int idx) {
    if (transform().child_count() == 0) {
        return;
    }
    if (auto* glass = engine::ui::rect_transform_of(transform().child(0)->game_object())) {
        glass->set_size_delta({glass->size_delta().x, TubeHeight(idx)});
    }
}

void BottlePar::AchieveOne() {
    ++successCount;
    if (auto* animator = get_component<engine::Animator>();
        animator != nullptr && animator->controller() != nullptr) {
        animator->set_trigger("Success");
    }
}

void BottlePar::DestroySelf() {
    engine::GameObject& holder = game_object();
    // Detached first, the holder is out of the area's children at once, so `BottleManage::Bottles`
    // no longer finds it, whenever the destroy takes effect.
    holder.transform().set_parent(nullptr, false);
    world().destroy(holder);
}

// --- Bottle --------------------------------------------------------------------------------

Bottle::Bottle() {
    // `IsAchieve` calls the method later by this name through `invoke`, so both strings have to
    // stay equal.
    register_method("PlaySuss", &Bottle::PlaySuss);
}

void Bottle::visit_refs(engine::RefVisitor& visitor) {
    visitor(Bott);
    visitor.each(child);
    visitor(Btn_Click);
    visitor(WaterFlow);
    visitor(par);
    visitor(second);
}

// The node that moves and tilts; its rest place is `pos`. A bottle without a parent is its own
// holder.
engine::Transform& Bottle::Holder() const {
    engine::Transform* parent = transform().parent();
    return parent != nullptr ? *parent : transform();
}

Ref<engine::AudioSource> Bottle::SealSound() const {
    return get_component<engine::AudioSource>();
}

Ref<engine::AudioSource> Bottle::PourSound() const {
    return Holder().game_object().get_component<engine::AudioSource>();
}

// Sets up the bottle from its four colours, slot 0 being the top one. The holder must already
// stand at its rest place: `pos` is taken here, and later raises, pours and returns are reckoned
// from it.
void Bottle::Init(const std::array<std::int32_t, 4>& arr) {
    pos = Holder().local_position();
    Btn_Click = get_component<engine::ui::Button>();
    if (Btn_Click) {
        Btn_Click->on_click.add_listener(*this, [this] { OnClick(); });
    }
    par = Holder().game_object().get_component<BottlePar>();
    // Slot k lives on node k + 2, so node 5 is slot 3, the bottom; `level->index` keeps the node
    // number, not the slot.
    for (int p = 2; p < transform().child_count() && p < 6; ++p) {
        engine::GameObject& node = transform().child(p)->game_object();
        child[static_cast<std::size_t>(p - 2)] = node.get_component<::DrawWater>();
        if (auto* level = node.get_component<WaterLevel>()) {
            level->index = p;
            level->draw = child[static_cast<std::size_t>(p - 2)];
            // Recorded in reverse slot order (nothing reads it).
            level->waterColor = static_cast<WaterColor>(arr[static_cast<std::size_t>(5 - p)]);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        colors[k] = static_cast<WaterColor>(arr[k]);
    }
    ChangeIndex();
    state = WaterRules::InitState(colors);
    InitWaterColor();
}

// `index` is the node of the top filled slot: 2 for a full bottle, 5 for one layer, 6 for none.
void Bottle::ChangeIndex() {
    index = WaterRules::Index(colors);
    if (index == 6) {
        state = State::empty;
    }
}

// Id 0 is an empty slot and gets the zero colour; id 1 takes `WaterColors[0]`. An id past the
// limit or past a shorter palette gets `kFloatingColor`.
Color Bottle::ColorOf(WaterColor color) const {
    const auto id = static_cast<std::int32_t>(color);
    if (id == 0) {
        return Color(0.0f);
    }
    if (id >= 1 && id <= WaterRules::kMaxColorId &&
        static_cast<std::size_t>(id) <= WaterColors.size()) {
        return WaterColors[static_cast<std::size_t>(id - 1)];
    }
    return kFloatingColor;
}

void Bottle::InitWaterColor() {
    for (std::size_t k = 0; k < 4; ++k) {
        if (::DrawWater* d = child[k].get()) {
            d->set_color(ColorOf(colors[k]));
        }
    }
}

// Puts away the guide and the skin button whatever the state, then lets the state choose. A bottle
// that pours or is complete ignores the tap; one still receiving takes it like a resting one.
void Bottle::OnClick() {
    if (auto* reset = ResetButton::Instance()) {
        reset->Touch();
    }
    if (auto* game = GamePl::Instance()) {
        game->isSuccess = false;
        if (game->Btn_Skin) {
            game->Btn_Skin->game_object().set_active(false);
        }
    }
    if (OnLevel(1)) {
        if (engine::Transform* guide = Holder().find("Guide")) {
            guide->game_object().set_active(false);
        }
    }
    switch (state) {
        case State::up:
            IsClickUp(1);
            break;
        case State::down:
        case State::receive:
        case State::empty:
            IsClickDown();
            break;
        case State::pour:
        case State::correct:
            break;
    }
}

// With another bottle raised, this one is the target, even when empty. With none raised it is
// lifted itself, unless it is empty; then the tap ends here without `OnGameInput`.
void Bottle::IsClickDown() {
    if (Bottle* raised = OtherIsUp()) {
        if (OnLevel(2)) {
            SecondGuideGo();
        }
        SortWater(*raised, false);
    } else {
        if (!CanClick()) {
            return;
        }
        if (OnLevel(2)) {
            SecondGuide();
        }
        Holder().set_local_position({pos.x, pos.y + kRaise, 0.0f});
        state = State::up;
    }
    if (auto* game = GamePl::Instance()) {
        game->OnGameInput();
    }
}

// Sends the bottle back to `pos`. `inde` is 1 to end as `down` and 2 to end as `empty`, but counts
// only for a tilted return; an upright one goes by the colours.
void Bottle::IsClickUp(int inde) {
    if (Btn_Click) {
        Btn_Click->set_interactable(false);
    }
    if (OnLevel(2)) {
        SecondGuideGo();
    }
    if (auto sound = PourSound(); sound && sound->is_playing()) {
        sound->stop();
    }
    const Ref<Bottle> self(this);
    Tweens().move_local(Holder(), pos, kMoveSeconds).on_complete([self] {
        if (Bottle* b = self.get(); b != nullptr && b->Btn_Click) {
            b->Btn_Click->set_interactable(true);
        }
    });
    if (!IsTilted(Holder())) {
        // A bottle that holds nothing comes back `empty` and the win test runs, as after a
        // tilted return: left `down`, it would hold up the win until it was tapped again.
        if (!WaterRules::IsEmpty(colors)) {
            state = State::down;
            return;
        }
        state = State::empty;
        if (auto* manage = BottleManage::Instance()) {
            manage->IsSuccess();
        }
        return;
    }
    // The surface depends on the tilt, so it is drawn on every step of the turn. The state changes
    // only at the end, which keeps a `pour` bottle closed to taps until then.
    Tweens()
        .rotate_local(Holder(), Vec3(0.0f), kMoveSeconds)
        .on_update([self] {
            if (Bottle* b = self.get()) {
                DrawWater(*b, false);
            }
        })
        .on_complete([self, inde] {
            Bottle* b = self.get();
            if (b == nullptr) {
                return;
            }
            b->state = inde == 1 ? State::down : State::empty;
            DrawWater(*b, false);
            if (auto* manage = BottleManage::Instance()) {
                manage->IsSuccess();
            }
        });
}

Bottle* Bottle::OtherIsUp() const {
    engine::Transform* area = Holder().parent();
    if (area == nullptr) {
        return nullptr;
    }
    for (engine::Transform* holder : area->children()) {
        engine::Transform* node = holder->find("Bottle");
        Bottle* other = node == nullptr ? nullptr : node->game_object().get_component<Bottle>();
        if (other != nullptr && other != this && other->state == State::up) {
            return other;
        }
    }
    return nullptr;
}

bool Bottle::CanClick() {
    if (WaterRules::IsEmpty(colors)) {
        state = State::empty;
        return false;
    }
    return true;
}

// Pours `source` into this bottle. `isstep` is true for the further layers of a pour under way:
// they save no step, so a pour of three layers leaves one saved step.
void Bottle::SortWater(Bottle& source, bool isstep) {
    switch (WaterRules::CheckLayer(source.colors, colors)) {
        case WaterRules::PourStep::Move:
            if (!isstep) {
                if (auto* back = ReBack::Instance()) {
                    // Saved before the move, while both bottles still have their old colours.
                    back->SaveStep();
                }
            }
            MoveOneLayer(source);
            break;
        case WaterRules::PourStep::SourceEmpty:
            // A raised bottle with nothing left in it: it goes back, and never reads past its
            // slots.
            source.IsClickUp(2);
            break;
        case WaterRules::PourStep::TargetFull:
        case WaterRules::PourStep::ColorsDiffer:
            source.IsClickUp(1);
            break;
    }
    DrawWater(source, false);
}

// Moves one layer in the data, then starts the animation. The colour and the old `source.index`
// are read before they are overwritten: when a source goes from node 3 to 4, node 3 is marked
// white.
void Bottle::MoveOneLayer(Bottle& source) {
    state = State::receive;
    const WaterColor moved = WaterRules::TopColor(source.colors);
    WaterRules::MoveLayer(source.colors, colors);
    index = WaterRules::Index(colors);
    const int emptied = source.index;
    source.index = WaterRules::Index(source.colors);
    if (engine::Transform* node = transform().child(index)) {
        if (auto* level = node->game_object().get_component<WaterLevel>()) {
            level->waterColor = moved;
        }
    }
    if (engine::Transform* node = source.transform().child(emptied)) {
        if (auto* level = node->game_object().get_component<WaterLevel>()) {
            level->waterColor = WaterColor::white;
        }
    }
    AnimWater(source);
}

void Bottle::AnimWater(Bottle& source) {
    engine::Transform& holder = source.Holder();
    holder.set_as_last_sibling();
    source.state = State::pour;

    // The count is taken after the move, so the tilt fits what is left in the source.
    const WaterSurface::Tilt tilt = WaterSurface::PourTilt(WaterRules::LayerCount(source.colors));
    // The side of the centre the target stands on sets the direction. For a target at x -200,
    // `dir` is 1, the pivot 0.35 and the spot x -205; at 200 they are -1, 0.65 and 205. x 0 counts
    // as right.
    const float dir = Holder().local_position().x < 0.0f ? 1.0f : -1.0f;
    const float px = dir > 0.0f ? 0.35f : 0.65f;
    SetPivot(holder, {px, 1.0f});
    SetPivot(source.transform(), {px, 1.0f});
    if (source.Bott) {
        source.Bott->set_pivot({px, 1.0f});
    }
    if (engine::Transform* out = source.transform().child(0)) {
        SetPivot(*out, {dir > 0.0f ? 0.0f : 1.0f, 0.75f});
        out->set_local_position(Vec3(0.0f));
    }

    const Vec3 spot(pos.x - 5.0f * dir, pos.y + kRaise, 0.0f);
    // The tweens run on after this call, so they hold Refs and give up when a bottle they need is
    // gone.
    const Ref<Bottle> target(this);
    const Ref<Bottle> from(&source);
    const float pourTilt = tilt.pour * dir;
    // The first layer brings the source over; for the next one it already hangs at the spot, so
    // the pour goes on without a flight and without starting the sound again.
    if (glm::distance(holder.local_position(), spot) > 1.0f) {
        Tweens().move_local(holder, spot, kMoveSeconds);
        Tweens()
            .rotate_local(holder, Vec3(0.0f, 0.0f, tilt.approach * dir), kMoveSeconds)
            .on_update([from] {
                if (Bottle* s = from.get()) {
                    DrawWater(*s, false);
                }
            })
            .on_complete([target, from, pourTilt] {
                Bottle* t = target.get();
                Bottle* s = from.get();
                if (t == nullptr || s == nullptr) {
                    return;
                }
                if (auto sound = s->PourSound(); sound && Settings::Sound()) {
                    sound->play();
                }
                t->PourStart(*s);
                t->PourTilt(*s, pourTilt);
            });
    } else {
        PourStart(source);
        PourTilt(source, pourTilt);
    }
}

// Turns the source to the pouring angle in `kPourSeconds`, the time in which `DrawOneWater` takes
// one `he` off the drained layer. Only this tween draws with `pouring` true, so only here does the
// level fall.
void Bottle::PourTilt(Bottle& source, float tilt) {
    const Ref<Bottle> target(this);
    const Ref<Bottle> from(&source);
    Tweens()
        .rotate_local(source.Holder(), Vec3(0.0f, 0.0f, tilt), WaterLevel::kPourSeconds)
        .on_update([from] {
            if (Bottle* s = from.get()) {
                DrawWater(*s, true);
            }
        })
        .on_complete([target, from] {
            Bottle* t = target.get();
            Bottle* s = from.get();
            if (t != nullptr && s != nullptr) {
                t->NextWater(*s);
            }
        });
}

void Bottle::PourStart(Bottle& source) {
    if (engine::Transform* node = transform().child(index)) {
        if (auto* level = node->game_object().get_component<WaterLevel>()) {
            level->WaterUp();
        }
    }
    // `source.index` has already moved on: at 4, the emptied layer is node 3, which is slot 1. Its
    // picture still has the old colour, since the source is recoloured only in `NextWater`.
    const int emptiedSlot = source.index - 3;
    Color c = Color(0.0f);
    if (emptiedSlot >= 0 && emptiedSlot < 4) {
        if (::DrawWater* d = source.child[static_cast<std::size_t>(emptiedSlot)].get()) {
            c = d->color();
        }
    }
    engine::GameObject* streams[] = {ChildObject(transform(), 1),
                                     ChildObject(source.transform(), 0),
                                     WaterFlow ? &WaterFlow->game_object() : nullptr};
    for (engine::GameObject* stream : streams) {
        if (stream == nullptr) {
            continue;
        }
        if (auto* image = stream->get_component<engine::ui::Image>()) {
            image->set_color(c);
        }
        stream->set_active(true);
    }
    InitWaterColor();
}

void Bottle::ResetPivots() {
    SetPivot(Holder(), kRestPivot);
    SetPivot(transform(), kRestPivot);
    if (Bott) {
        Bott->set_pivot(kRestPivot);
    }
}

// Ends one layer and chooses what follows: an empty source goes home, otherwise `SortWater` either
// pours the next layer or sends the source back.
void Bottle::NextWater(Bottle& source) {
    if (engine::Transform* node = source.transform().child(source.index - 1)) {
        if (auto* level = node->game_object().get_component<WaterLevel>()) {
            level->SaveHeight();
        }
    }
    source.InitWaterColor();
    engine::GameObject* streams[] = {ChildObject(source.transform(), 0),
                                     WaterFlow ? &WaterFlow->game_object() : nullptr,
                                     ChildObject(transform(), 1)};
    for (engine::GameObject* stream : streams) {
        if (stream != nullptr) {
            stream->set_active(false);
        }
    }
    // Done before the choice below, because a further `AnimWater` sets the pivots anew and a
    // return turns about the rest pivot.
    source.ResetPivots();
    if (source.index > 5) {
        source.IsClickUp(2);
    } else {
        SortWater(source, true);
    }
    IsAchieve();
}

// Node 2 as the top means all four slots are filled; `IsSealed` then judges the colours. The state
// is set before the `IsSuccess` call, which would otherwise still find this bottle unfinished.
void Bottle::IsAchieve() {
    if (index != 2 || !WaterRules::IsSealed(colors)) {
        return;
    }
    state = State::correct;
    if (par) {
        par->AchieveOne();
    }
    if (auto sound = SealSound(); !sound || !sound->is_playing()) {
        invoke("PlaySuss", 0.5f);
    }
    if (auto* manage = BottleManage::Instance()) {
        manage->IsSuccess();
    }
}

// Runs half a second after the bottle is completed, so it looks again whether the sound has
// started meanwhile. With the sound off the vibration can still come.
void Bottle::PlaySuss() {
    auto sound = SealSound();
    if (sound && sound->is_playing()) {
        return;
    }
    if (sound && Settings::Sound()) {
        sound->play();
    }
    if (Settings::Vibrate()) {
        Vibrator::Vibrate();
    }
}

void Bottle::DrawWater(Bottle& bottle, bool pouring) {
    // `delta` is in microseconds: 20,000 becomes 0.02 s.
    const float elapsed = static_cast<float>(engine::World::current().time().delta) / 1'000'000.0f;
    for (int p = 2; p < bottle.transform().child_count(); ++p) {
        if (auto* level = bottle.transform().child(p)->game_object().get_component<WaterLevel>()) {
            level->DrawOneWater(pouring, elapsed);
        }
    }
}

// Marks what the bottle about to rise could do: under `second` of each other bottle, child 0 shows
// for a possible pour and child 1 for an impossible one.
void Bottle::SecondGuide() {
    auto* manage = BottleManage::Instance();
    if (manage == nullptr) {
        return;
    }
    for (Bottle* other : manage->Bottles()) {
        if (other == this || !other->second) {
            continue;
        }
        const bool can = WaterRules::CanPour(colors, other->colors);
        if (engine::GameObject* mark = ChildObject(*other->second, 0)) {
            mark->set_active(can);
        }
        if (engine::GameObject* mark = ChildObject(*other->second, 1)) {
            mark->set_active(!can);
        }
    }
}

void Bottle::SecondGuideGo() {
    auto* manage = BottleManage::Instance();
    if (manage == nullptr) {
        return;
    }
    for (Bottle* other : manage->Bottles()) {
        if (!other->second) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (engine::GameObject* mark = ChildObject(*other->second, i)) {
                mark->set_active(false);
            }
        }
    }
}

bool Bottle::IsAtRest() const {
    if (state == State::pour || state == State::receive) {
        return false;
    }
    // An upright return is already `down` or `empty` while its tween still runs, so the holder is
    // asked too.
    const auto* tweens = engine::World::current().find_system<engine::TweenSystem>();
    return tweens == nullptr || !tweens->is_tweening(Holder());
}

// --- BottleManage --------------------------------------------------------------------------

void BottleManage::awake() {
    if (!s_instance.get()) {
        s_instance = Ref<BottleManage>(this);
    }
}

void BottleManage::on_destroy() {
    // Only the registered instance clears the entry, so the end of another one leaves it alone.
    if (s_instance.get().get() == this) {
        s_instance = Ref<BottleManage>();
    }
}

std::vector<Bottle*> BottleManage::Bottles() const {
    std::vector<Bottle*> out;
    for (engine::Transform* holder : transform().children()) {
        engine::Transform* node = holder->find("Bottle");
        if (Bottle* b = node == nullptr ? nullptr : node->game_object().get_component<Bottle>()) {
            out.push_back(b);
        }
    }
    return out;
}

// Not a plain question: each call that finds all bottles `empty` or `correct` counts a pass,
// vibrates if set and enters success. An area without bottles is no win.
bool BottleManage::IsSuccess() {
    const std::vector<Bottle*> bottles = Bottles();
    for (const Bottle* b : bottles) {
        if (b->state != State::empty && b->state != State::correct) {
            return false;
        }
    }
    if (bottles.empty()) {
        return false;
    }
    ++successPasses;
    if (Settings::Vibrate()) {
        Vibrator::Vibrate();
    }
    if (auto* game = GamePl::Instance()) {
        game->EnterSuccess();
    }
    return true;
}

void BottleManage::DestroyBottle() {
    auto* game = GamePl::Instance();
    if (game == nullptr) {
        return;
    }
    // Goes by the game's own list and not by the area's children, which `DestroySelf` changes
    // while the loop runs.
    for (const Ref<engine::Transform>& holder : game->Bottles) {
        if (engine::Transform* t = holder.get()) {
            if (auto* par = t->game_object().get_component<BottlePar>()) {
                par->DestroySelf();
            }
        }
    }
    game->Bottles.clear();
}
