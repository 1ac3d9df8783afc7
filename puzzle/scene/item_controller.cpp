/*
 * Runs a placed item from its first model through its drop and its shake, plus the timed showing
 * of a ghost. Init switches off the template's own model and hangs a copy of the kind's model in
 * its place; OnSpawn lifts the item and plays one tween sequence back down. Drop and shake sit in
 * separate handles so that either can end alone, and the time of the last drop is shared by all
 * items to space drops out.
 */
#include "puzzle/scene/item_controller.hpp"

#include <algorithm>

#include "app/config/game_config.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/feedback.hpp"
#include "puzzle/scene/level_manager.hpp"

void ItemController::Init(const BasketObject& bo) {
    if (m_init) {
        return;
    }
    // m_init is set only at the end, so a call that finds no model object leaves the item ready
    // for another try.
    engine::GameObject* source = bo.GetModelObject();
    if (source == nullptr) {
        return;
    }
    engine::Transform* parent = MeshParent ? MeshParent.get() : &transform();
    if (ModelObject) {
        ModelObject->set_active(false);
    }
    engine::GameObject& copy = world().instantiate(*source, parent);
    copy.transform().set_local_position(source->transform().local_position());
    copy.transform().set_local_rotation(source->transform().local_rotation());
    copy.transform().set_local_scale(engine::Vec3(1.0f));
    ModelObject = &copy;
    m_init = true;
}

void ItemController::OnSpawn() {
    static const GameConfig kDefaults;
    const LevelManager* levels = LevelManager::Instance();
    const GameConfig& config = levels ? levels->Config() : kDefaults;
    const float up = levels && levels->LevelData && levels->LevelData->LevelTheme
                         ? levels->LevelData->LevelTheme->ObjectSpawnUpDist
                         : 2.5f;

    engine::Transform& t = transform();
    const engine::Vec3 scale = t.local_scale();
    // Read before the item is lifted: place and scale as they stand now are where the drop ends,
    // so the item must be positioned before this call.
    const engine::Vec3 end = t.local_position();
    t.set_local_position(end + engine::Vec3(0.0f, up, 0.0f));

    const engine::Micros now = world().time().time;
    const engine::Micros interval =
        engine::seconds_to_micros(static_cast<double>(config.ObjectSpawnInterval));
    // With an interval of 0.10 s and the last drop scheduled 0.04 s ago the wait is 0.06 s; after
    // 0.10 s or more it is 0.
    const engine::Micros delay =
        std::max<engine::Micros>(interval - (now - s_lastSpawnTime.get()), 0);
    s_lastSpawnTime = now;

    auto& tweens = world().system<engine::TweenSystem>();
    m_drop = tweens.sequence();
    m_drop.set_target(game_object());
    if (delay > 0) {
        m_drop.append_interval(static_cast<float>(engine::micros_to_seconds(delay)));
    }
    engine::Ref<ItemController> self(this);
    m_drop.append_callback([self] {
        if (self) {
            self->PlayFeedbackEffect();
        }
    });
    m_drop.append(
        tweens.move_local(t, end, config.ObjectSpawnDura1).set_ease(config.ObjectSpawnMoveEase));
    m_drop.join(tweens.scale(t, scale * config.ObjectSpawnScale1, config.ObjectSpawnDura1)
                    .set_ease(engine::Ease::Linear));
    m_drop.append(tweens.scale(t, scale * config.ObjectSpawnScale2, config.ObjectSpawnDura2)
                      .set_ease(engine::Ease::Linear));
    m_drop.append(tweens.scale(t, scale, config.ObjectSpawnDura3).set_ease(engine::Ease::Linear));
}

void ItemController::PlayFeedbackEffect() {
    PlayItemFeedback("SpawnDespawn", 0.75f);
}

void ItemController::Shake() {
    static const GameConfig kDefaults;
    const LevelManager* levels = LevelManager::Instance();
    const GameConfig& config = levels ? levels->Config() : kDefaults;
    // The shake loops without end, so the old one is killed first; once its handle is overwritten,
    // StopShake could no longer reach it.
    m_shake.kill();
    m_isShake = true;
    m_shake = world()
                  .system<engine::TweenSystem>()
                  .shake_rotation(transform(), config.ItemShakeDura,
                                  engine::Vec3(config.ItemShakeStrength), config.ItemShakeVibrato,
                                  config.ItemShakeRandomness, config.ItemShakeFadeOut)
                  .set_loops(-1)
                  .set_ease(engine::Ease::Linear);
}

void ItemController::StopShake() {
    if (!m_isShake) {
        return;
    }
    m_isShake = false;
    // Only the shake goes: a drop still running lands where the grid put the item.
    m_shake.kill();
    // A killed shake leaves the item wherever its swing was, so the rest pose, no turn, is written
    // back.
    transform().set_local_rotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// --- WrongObject --------------------------------------------------------------------------------

WrongObject::WrongObject() {
    register_method("Hide", &WrongObject::Hide);
}

void WrongObject::Show(float dura) {
    Dura = dura;
    game_object().set_active(true);
    // A pending Hide from an earlier showing would cut this one short.
    cancel_invoke("Hide");
    invoke("Hide", Dura);
}

void WrongObject::Hide() {
    game_object().set_active(false);
}

void ItemController::visit_refs(engine::RefVisitor& v) {
    v(BoxCollider);
    v(MeshParent);
    v(ModelObject);
    v(BasketController);
    v(BoxGrid);
}
