/*
 * Runs the row of baskets: filling each with copies of its object, enlarging the selected one, and
 * scrolling the row by touch. A basket drops or poses its copies, freezes and sorts them after a
 * delay, then hides or shows them one at a time as objects are placed and erased. The manager
 * turns a touch into either a scroll or a tap, depending on how far it moved, and keeps one
 * reusable red ghost per placed template. Load must run before touches or ghosts are handled,
 * since it sets the base position, spacing and ghosts they rely on.
 */
#include "puzzle/scene/basket.hpp"

#include <algorithm>
#include <cmath>

#include "app/config/game_config.hpp"
#include "engine/core/random.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "puzzle/level/level_data.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/item_controller.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "ui/button_undo.hpp"
#include "ui/guide_screen.hpp"

namespace {

// Without a level manager the default configuration is used, so callers get a valid reference
// either way.
const GameConfig& CurrentConfig() {
    static const GameConfig kDefaults;
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->Config() : kDefaults;
}

// An inactive object rules out everything below it, but a disabled renderer doesn't: the search
// goes on into the children. That way an object whose own mesh is off still counts when a visible
// copy hangs beneath it.
bool HoldsActiveMesh(const engine::GameObject& object) {
    if (!object.active_self()) {
        return false;
    }
    if (const auto* renderer = object.get_component<engine::MeshRenderer>();
        renderer != nullptr && renderer->enabled()) {
        return true;
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (HoldsActiveMesh(child->game_object())) {
            return true;
        }
    }
    return false;
}

// With no GamePlay instance, play counts as running, so the row still answers touches.
bool IsPlaying() {
    const GamePlay* play = GamePlay::Instance();
    return play == nullptr || play->IsPlaying();
}

}  // namespace

// --- BasketObject -------------------------------------------------------------------------------

engine::GameObject* BasketObject::GetModelObject() const {
    // The first direct child with a visible mesh somewhere in it wins, so the order of the
    // children matters when several qualify.
    for (const engine::Transform* child : transform().children()) {
        if (HoldsActiveMesh(child->game_object())) {
            return &child->game_object();
        }
    }
    return nullptr;
}

// --- BasketController ---------------------------------------------------------------------------

BasketController::BasketController() = default;

void BasketController::awake() {
    isOn = false;
    HideNewItemTip();
}

// Replaces the basket's contents. Old copies are removed and new ones made, the resting pose is
// recorded, and sorting is left to a routine that runs later. Type names carry a leading ::
// because members of this class share the names BasketObject and BasketLayout.
void BasketController::SpawnOn(::BasketLayout& basketData) {
    IsNewItem = basketData.IsNewItem();
    if (IsNewItem) {
        ShowNewItemTip();
    }
    engine::World& w = world();
    for (::BasketObject* copy : game_object().get_components_in_children<::BasketObject>(true)) {
        // Switched off before being destroyed, so an old copy is out of view whenever the
        // destruction takes effect.
        copy->game_object().set_active(false);
        w.destroy(copy->game_object());
    }
    BasketObjects.clear();
    m_ordered = false;

    const GameConfig& config = CurrentConfig();
    const bool posed = !basketData.ObjectTransforms.empty();
    for (int index = 0; index < InLevelCount && BasketObject; ++index) {
        engine::GameObject& copy = w.instantiate(BasketObject->game_object());
        copy.set_name(BasketObject->game_object().name());
        copy.transform().set_parent(&transform(), true);
        ::BasketObject* item = copy.get_component<::BasketObject>();
        engine::Rigidbody* body = item ? item->Rigidbody() : nullptr;
        // Saved poses may cover only some of the copies. With six copies and four poses, the first
        // four are posed and made kinematic at once, and the last two start at random positions
        // like those of a basket without poses.
        if (posed && index < static_cast<int>(basketData.ObjectTransforms.size())) {
            basketData.ObjectTransforms[static_cast<std::size_t>(index)].ApplyLocal(
                copy.transform());
            if (body) {
                body->set_is_kinematic(true);
            }
        } else {
            copy.transform().set_local_position(
                {engine::Random::range(-config.BasketSpawnXDist, config.BasketSpawnXDist),
                 config.BasketSpawnPos.y,
                 engine::Random::range(-config.BasketSpawnZDist, config.BasketSpawnZDist)});
        }
        BasketObjects.emplace_back(item);
    }
    // Taken while the basket is at rest, because ScaleUp and ScaleDown both compute their targets
    // from this pose.
    RecordPosition();
    start_routine(OrderObjects());
}

// The delay gives the copies that aren't posed time to fall and settle before sorting freezes them
// where they lie.
engine::Routine BasketController::OrderObjects() {
    co_await engine::next_frame();
    co_await engine::wait_seconds(CurrentConfig().BasketSpawnPosDura);
    co_await engine::end_of_frame();
    SortObjects();
}

// Orders the copies by how near they come to a point 5 units above the basket along its own up
// direction, so the topmost come first and are used first.
void BasketController::SortObjects() {
    const engine::Vec3 top = transform().position() + glm::normalize(transform().up()) * 5.0f;
    for (const auto& ref : BasketObjects) {
        ::BasketObject* copy = ref.get();
        if (copy == nullptr) {
            continue;
        }
        // Frozen before measuring, so that a copy can't be moved by physics after its place in the
        // order is decided.
        if (engine::Rigidbody* body = copy->Rigidbody()) {
            body->set_is_kinematic(true);
        }
        const auto* collider =
            copy->game_object().get_component_in_children<engine::Collider>(true);
        const engine::Vec3 nearest =
            collider ? collider->closest_point(top) : copy->transform().position();
        const engine::Vec3 d = nearest - top;
        // The squared distance sorts the same way and saves the root: 4.2 and 4.6 units become
        // 17.64 and 21.16.
        copy->CustomData = glm::dot(d, d);
    }
    // Equal distances keep their spawn order. An empty reference counts as distance 0 and so sorts
    // to the front, where the users of the list skip it.
    std::stable_sort(BasketObjects.begin(), BasketObjects.end(), [](const auto& a, const auto& b) {
        const float da = a ? a->CustomData : 0.0f;
        const float db = b ? b->CustomData : 0.0f;
        return da < db;
    });
    m_ordered = true;
}

void BasketController::RecordPosition() {
    m_localPos = transform().local_position();
    m_localEuler = transform().local_euler_angles();
    m_scale = transform().local_scale();
}

// Targets come from the recorded pose and not from the current one, so repeated calls don't add
// up: with a factor of 1.2, a second call still ends at 1.2 times the resting scale, not 1.44.
void BasketController::ScaleUp() {
    const GameConfig& config = CurrentConfig();
    isOn = true;
    auto& tweens = world().system<engine::TweenSystem>();
    // Running tweens are stopped first, or an unfinished ScaleDown would go on pulling the same
    // transform the other way.
    tweens.kill_tweens_of(game_object());
    engine::Transform& t = transform();
    const float dura = config.BasketScaleUpDownDura;
    tweens.move_local(t, {config.BasketScaleUpX, m_localPos.y, m_localPos.z}, dura);
    tweens.rotate_local(
        t, engine::Vec3(m_localEuler.x, m_localEuler.y, config.BasketScaleUpRotateZ), dura);
    tweens.scale(t, m_scale * config.BasketScaleUpScale, dura);
    HideNewItemTip();
}

void BasketController::ScaleDown() {
    const float dura = CurrentConfig().BasketScaleUpDownDura;
    isOn = false;
    auto& tweens = world().system<engine::TweenSystem>();
    // Stops an unfinished enlargement, and a shake along with it, before heading back to the
    // recorded pose.
    tweens.kill_tweens_of(game_object());
    engine::Transform& t = transform();
    tweens.move_local(t, m_localPos, dura);
    tweens.rotate_local(t, m_localEuler, dura);
    tweens.scale(t, m_scale, dura);
}

// Hides the first copy still showing. After sorting that is the topmost one, and the hidden copies
// form an unbroken run at the start of the list. With none left showing, nothing happens.
void BasketController::OnPlaceObject() {
    for (const auto& ref : BasketObjects) {
        if (ref && ref->game_object().active_self()) {
            ref->game_object().set_active(false);
            return;
        }
    }
}

// Searches from the back, so it undoes the latest OnPlaceObject: with five copies and the first
// three hidden, the third comes back first. If no copy is hidden, nothing changes.
void BasketController::OnEraseObject() {
    for (auto it = BasketObjects.rbegin(); it != BasketObjects.rend(); ++it) {
        if (*it && !(*it)->game_object().active_self()) {
            (*it)->game_object().set_active(true);
            return;
        }
    }
}

int BasketController::GetActiveObjectCount() const {
    return static_cast<int>(
        std::count_if(BasketObjects.begin(), BasketObjects.end(),
                      [](const auto& ref) { return ref && ref->game_object().active_self(); }));
}

// A basket that holds no copies counts as full, since 0 equals 0.
bool BasketController::IsFull() const {
    return GetActiveObjectCount() == static_cast<int>(BasketObjects.size());
}

void BasketController::NoObjectShake() {
    // The callback runs when the shake ends, by which time the basket may be gone, so it holds a
    // checked reference instead of a bare this.
    engine::Ref<BasketController> self(this);
    world()
        .system<engine::TweenSystem>()
        .shake_rotation(transform(), 0.3f, engine::Vec3(8.0f, 0.0f, 0.0f), 12, 0.0f, true)
        .on_complete([self] {
            if (self) {
                // The shake turns about x alone, so x alone is set back to 0; y and z keep
                // whatever an enlargement has given them.
                engine::Vec3 euler = self->transform().local_euler_angles();
                euler.x = 0.0f;
                self->transform().set_local_euler_angles(euler);
            }
        });
}

void BasketController::ShowNewItemTip() {
    if (NewItemTip) {
        NewItemTip->set_active(true);
    }
}

void BasketController::HideNewItemTip() {
    if (NewItemTip) {
        NewItemTip->set_active(false);
    }
}

// --- BasketManager ------------------------------------------------------------------------------

void BasketManager::awake() {
    s_instance = engine::Ref<BasketManager>(this);
}

void BasketManager::on_destroy() {
    // The instance is cleared only if it is still this object, so a manager that has registered
    // itself in the meantime isn't dropped.
    if (s_instance.get().get() == this) {
        s_instance = engine::Ref<BasketManager>();
    }
}

const GameConfig& BasketManager::Config() const {
    return CurrentConfig();
}

// Half the length of the row plus its borders, used as the limit in both directions from the base
// position. Five baskets spaced 2 apart with a border of 1 give (8 + 2) / 2 = 5. The max keeps an
// empty row from making the length negative.
float BasketManager::ScrollRange() const {
    const float n = static_cast<float>(BasketControllers.size());
    return (std::fabs(BasketMargin) * std::max(n - 1.0f, 0.0f) +
            2.0f * Config().BasketBorderMargin) /
           2.0f;
}

// A touch that starts while play is stopped is never marked as begun, so its later drag and
// release are ignored as well.
void BasketManager::OnTouchDown(const engine::RaycastHit& hit, bool& /*swallow*/) {
    if (!IsPlaying()) {
        return;
    }
    m_touch = true;
    m_lastHit = true;
    m_lastPos = hit.point;
    m_touchMoved = 0.0f;
}

void BasketManager::OnTouchDrag(const engine::RaycastHit& hit, bool isHit, bool& /*swallow*/) {
    if (!IsPlaying() || !m_touch) {
        return;
    }
    // Leaving the row breaks the chain of points. The first hit after returning just sets a new
    // starting point, so the row doesn't jump by the distance covered outside it.
    if (!isHit) {
        m_lastHit = false;
        return;
    }
    if (m_lastHit) {
        const engine::Vec3 d = hit.point - m_lastPos;
        m_lastPos = hit.point;
        // The path length adds up, not the net shift, so dragging away and back still counts as a
        // scroll and not as a tap.
        m_touchMoved += glm::length(d);
        // The row scrolls along its own axis, the axis its baskets are spaced along and looked up
        // by, whatever way the theme turns it.
        engine::Transform& t = transform();
        const engine::Vec3 axis = glm::normalize(t.rotation() * engine::Vec3(0.0f, 0.0f, 1.0f));
        const engine::Vec3 from_base = t.position() - basePosition;
        // The shift from the base is split into a part along the axis, which is clamped, and the
        // rest, which is kept. With an offset of 4, a drag of 3, a factor of 1 and a range of 5,
        // the row stops at 5 instead of 7.
        const float offset = glm::dot(from_base, axis);
        const float range = ScrollRange();
        const float moved =
            std::clamp(offset + glm::dot(d, axis) * Config().BasketMoveFactor, -range, range);
        t.set_position(basePosition + (from_base - axis * offset) + axis * moved);
    } else {
        m_lastPos = hit.point;
    }
    m_lastHit = true;
}

void BasketManager::OnTouchUp(const engine::RaycastHit& hit, bool isHit, bool& /*swallow*/) {
    if (!m_touch) {
        return;
    }
    // A touch that moved at least the threshold was a scroll and selects nothing; a shorter one is
    // a tap, if it was released on the row.
    if (m_touchMoved >= Config().TouchMoveThreshold) {
        if (GuideScreen* guide = GuideScreen::Instance()) {
            guide->OnScrollBasketList();
        }
    } else if (isHit) {
        // Basket positions are multiples of the margin in the row's local space, so the hit is
        // converted first and the lookup holds however far the row has scrolled.
        const engine::Vec3 local = transform().inverse_transform_point(hit.point);
        if (BasketController* basket = GetBasketByZ(local.z)) {
            if (basket->isOn) {
                basket->ScaleDown();
                selectedBasket = nullptr;
            } else {
                BasketScaleUp(*basket);
            }
        }
    }
    m_touch = false;
    m_lastHit = false;
    m_touchMoved = 0.0f;
}

// Takes over the baskets and rebuilds the ghosts and the touch collider for them. The current
// position becomes the base that scrolling is measured from, so the row has to stand at its
// resting place when this is called.
void BasketManager::Load(const ::LevelData& /*levelData*/,
                         std::vector<engine::Ref<BasketController>> baskets, float basketMargin) {
    basePosition = transform().position();
    BasketControllers = std::move(baskets);
    BasketMargin = basketMargin;
    selectedBasket = nullptr;
    m_touch = false;
    m_lastHit = false;

    engine::World& w = world();
    for (auto& [key, ghost] : m_wrongObjs) {
        if (ghost) {
            w.destroy(ghost->game_object());
        }
    }
    m_wrongObjs.clear();

    for (const auto& basket : BasketControllers) {
        if (!basket || !basket->BasketObject || !basket->BasketObject->ItemController) {
            continue;
        }
        const engine::GameObject& placed = *basket->BasketObject->ItemController;
        // Baskets may share a placed template. Templates are compared by address, so two equal but
        // separate ones get a ghost each.
        const bool known = std::any_of(m_wrongObjs.begin(), m_wrongObjs.end(),
                                       [&](const auto& e) { return e.first.get() == &placed; });
        if (known) {
            continue;  // one ghost per placed template
        }
        engine::GameObject& ghost = w.instantiate(placed);
        // Walks the whole copy with an explicit stack. Transforms stay, renderers turn a
        // half-transparent red, and other components are removed, so the ghost has neither
        // colliders nor game behaviour of its own.
        std::vector<engine::Transform*> stack{&ghost.transform()};
        while (!stack.empty()) {
            engine::Transform* node = stack.back();
            stack.pop_back();
            for (const auto& component : node->game_object().components()) {
                engine::Component* c = component.get();
                if (dynamic_cast<engine::Transform*>(c) != nullptr) {
                    continue;
                }
                if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(c)) {
                    renderer->set_color({1.0f, 0.25f, 0.2f, 0.5f});
                    continue;
                }
                w.destroy(*c);
            }
            for (engine::Transform* child : node->children()) {
                stack.push_back(child);
            }
        }
        // Added after the walk, which would otherwise have removed it with the rest.
        WrongObject& wrong = ghost.add_component<WrongObject>();
        ghost.set_active(false);
        ghost.set_name("wrong obj - " + basket->BasketObject->game_object().name());
        // The template is kept as a key for comparing identity and isn't changed through this
        // reference, which is what makes dropping the const acceptable.
        m_wrongObjs.emplace_back(
            engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&placed)),
            engine::Ref<WrongObject>(&wrong));
    }

    if (auto* collider = get_component<engine::BoxCollider>()) {
        const float n = static_cast<float>(BasketControllers.size());
        const float m = std::fabs(basketMargin);
        // The collider covers one margin per basket plus both borders, and at least one margin for
        // an empty row. Three baskets 2 apart have their centres at 0, 2 and 4, so the box is 6
        // long plus borders and is centred at 2.
        collider->set_size(
            {2.0f, 1.5f, m * std::max(n, 1.0f) + 2.0f * Config().BasketBorderMargin});
        collider->set_center(
            {0.0f, Config().BasketLocalDist + 0.5f, basketMargin * (n - 1.0f) / 2.0f});
    }
}

// Finds the basket whose stretch of the row holds the local z. With a margin of 2, basket 1 covers
// 1 to 3; at exactly 3, where two stretches meet, the lower index wins. Beyond either end the
// nearest end basket is returned, so a tap on the border still selects one, and an empty row gives
// null.
BasketController* BasketManager::GetBasketByZ(float lz) const {
    if (BasketControllers.empty()) {
        return nullptr;
    }
    const float m = BasketMargin;
    for (std::size_t i = 0; i < BasketControllers.size(); ++i) {
        const float centre = m * static_cast<float>(i);
        if (centre - m / 2 <= lz && lz <= centre + m / 2) {
            return BasketControllers[i].get();
        }
    }
    return lz < -m / 2 ? BasketControllers.front().get() : BasketControllers.back().get();
}

// Selects one basket and sends the others back to rest, so that at most one stays enlarged. Those
// already at rest merely tween to the pose they have.
void BasketManager::BasketScaleUp(BasketController& basketController) {
    selectedBasket = &basketController;
    for (const auto& basket : BasketControllers) {
        if (!basket) {
            continue;
        }
        if (basket.get() == &basketController) {
            basket->ScaleUp();
        } else {
            basket->ScaleDown();
        }
    }
    // Selecting a basket leaves erase mode.
    ButtonUndo::CanceUndo();
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->OnSelectBasket();
    }
}

void BasketManager::BasketScaleDown(BasketController& basketController) {
    basketController.ScaleDown();
    selectedBasket = nullptr;
}

// Moves the template's one ghost under the parent and shows it for the configured time. A second
// call for the same template reuses that ghost, taking it away from its earlier parent. Null means
// that no ghost exists for the template.
engine::Transform* BasketManager::SpawnWrongObject(const engine::GameObject& placedTemplate,
                                                   engine::Transform& parent) {
    for (auto& [key, ghost] : m_wrongObjs) {
        if (key.get() == &placedTemplate && ghost) {
            ghost->transform().set_parent(&parent, true);
            ghost->Show(Config().WrongObjectShowDura);
            return &ghost->transform();
        }
    }
    return nullptr;
}
