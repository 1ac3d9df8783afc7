/*
 * Turns pointer steps into placed, refused or erased items in a drawer's cell grid, and turns taps
 * on the drawer into lock steps, an interstitial or an opening. BaseBoxGrid maps the pointer onto
 * its plane, lets BoxGridModel decide, and mirrors the answer in scene objects; the id the model
 * gives an item, kept as GridId, ties the two sides together. BoxController moves the grid's root
 * with one tween sequence at a time, and the end of the opening sequence sets IsReady. Placing and
 * erasing are refused until the drawer is the level's active one and IsReady is set. The opening
 * count and the pending-ad flag are static, so a tap on one drawer affects the others.
 */
#include "puzzle/scene/box_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/root/sgame.hpp"
#include "engine/physics/ray.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/rules/drawer_gate.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/clip_reward_manager.hpp"
#include "puzzle/scene/dirty_box.hpp"
#include "puzzle/scene/feedback.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/ice_box.hpp"
#include "puzzle/scene/item_controller.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "puzzle/scene/rewarded_box_render_controller.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/game_screen.hpp"
#include "ui/guide_screen.hpp"

// --- BaseBoxGrid --------------------------------------------------------------------------------

BaseBoxGrid::BaseBoxGrid(const BoxTemplateData& shape, PlacementTuning tuning, float screenSize)
    : m_shape(shape),
      m_tuning(tuning),
      m_screenSize(screenSize),
      m_model(std::make_unique<BoxGridModel>(shape, tuning, screenSize)) {}

// The model is built anew from the shape, tuning and screen size because a unique_ptr can't be
// copied. The stroke and PlacedBasketObjects are left out of the list and start empty, which
// matches the empty model. A field added to the class has to be added here too, or copies get its
// default.
BaseBoxGrid::BaseBoxGrid(const BaseBoxGrid& other)
    : ComponentBase(other),
      BoxController(other.BoxController),
      m_shape(other.m_shape),
      m_tuning(other.m_tuning),
      m_screenSize(other.m_screenSize),
      m_model(std::make_unique<BoxGridModel>(other.m_shape, other.m_tuning, other.m_screenSize)) {}

void BaseBoxGrid::OnTouchDown(glm::vec2 pointer) {
    m_stroke.emplace(pointer);
}

// Casts a camera ray onto the plane through the grid's origin, facing along its up axis. The plane
// is built from the current transform on each call, so the result follows a drawer that has moved.
// Empty when there is no scene camera or the ray misses the plane.
std::optional<glm::vec3> BaseBoxGrid::ScreenToLocal(glm::vec2 screenPoint) const {
    const engine::Camera* camera = LevelManager::SceneCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Ray ray = camera->screen_point_to_ray(screenPoint);
    const engine::Plane plane(glm::normalize(transform().up()), transform().position());
    float enter = 0.0f;
    // The negated comparison also turns away a NaN distance, which "enter <= 0" would let through.
    if (!plane.raycast(ray, enter) || !(enter > 0.0f)) {
        return std::nullopt;
    }
    return transform().inverse_transform_point(ray.point_at(enter));
}

// Projects the cell at height 0 of the column and drops the depth. Without a camera the result is
// (0, 0), which looks like an ordinary screen point.
glm::vec2 BaseBoxGrid::ColumnScreenPoint(glm::ivec2 column) const {
    const engine::Camera* camera = LevelManager::SceneCamera();
    const engine::Vec3 world =
        transform().transform_point(m_model->CellLocalPosition({column.x, column.y, 0}));
    return camera ? glm::vec2(camera->world_to_screen_point(world)) : glm::vec2(0.0f);
}

void BaseBoxGrid::PlaceObject(bool pressDown, glm::vec2 pointer) {
    // A step without a stroke of its own (its press went to a receiver) starts one here, at the
    // pointer, so it never continues a line from an earlier press.
    if (!m_stroke) {
        m_stroke.emplace(pointer);
    }
    // The step counts only if this grid's drawer is the active one and has finished opening, and
    // the selected basket has a template to copy. SpawnObject relies on these checks and
    // dereferences the same chain without repeating them.
    LevelManager* levels = LevelManager::Instance();
    BasketManager* row = BasketManager::Instance();
    BasketController* basket = row ? row->selectedBasket.get() : nullptr;
    if (levels == nullptr || !BoxController || levels->ActiveBox() != BoxController.get() ||
        !BoxController->IsReady || basket == nullptr || !basket->BasketObject ||
        !basket->BasketObject->ItemController) {
        // The samples follow the pointer meanwhile: once the drawer is ready the stroke goes on
        // from where the finger is, not from where it was when the drawer began to open.
        m_stroke->Sampler().SkipTo(pointer);
        return;
    }
    const ItemController* placedTemplate =
        basket->BasketObject->ItemController->get_component<ItemController>();
    if (placedTemplate == nullptr) {
        m_stroke->Sampler().SkipTo(pointer);
        return;
    }
    GamePlay* play = GamePlay::Instance();
    // The basket's count is read once here, before OnPlaceObject runs for a sample of this step.
    PlacementRequest request{placedTemplate->ItemSize, levels->BasketIdOf(*basket),
                             basket->GetActiveObjectCount()};
    const auto hit = [this](glm::vec2 point) { return ScreenToLocal(point); };
    // Both lambdas hold references or pointers into this call, so they are only usable while it
    // runs.
    const auto on_sample = [&](const StrokeSample& sample) {
        switch (sample.Outcome) {
            case SampleOutcome::Placed:
                SpawnObject(*sample.Placed);
                basket->OnPlaceObject();
                levels->OnPlaceObject();
                if (play) {
                    // The tip belongs to the third placement of a combo: Combo reads 0, then 1,
                    // then 2, and the step that reads 2 leaves it at 3. The fourth reads 3 and
                    // shows nothing, so the tip can't return until Combo is set back.
                    // PerfectTipCount rises even when there is no game screen to show the tip.
                    const int combo = play->Combo++;
                    if (combo == 2) {
                        ++play->PerfectTipCount;
                        if (GameScreen* hud = GameScreen::Get()) {
                            hud->ShowPerfectTip();
                        }
                    }
                    play->HasRightPlace = true;
                }
                break;
            case SampleOutcome::EmptyBasket:
                // Only the press itself records the empty basket; dragging on with it leaves
                // CurrentEmptyBasket as it was.
                if (pressDown && play) {
                    play->CurrentEmptyBasket = basket;
                }
                break;
            case SampleOutcome::NotPlaced:
                // A wrong position is recorded even when the sample asks for no ghost, so
                // HasWrongPlace can be set with nothing shown.
                if (sample.HasWrongPos) {
                    if (play) {
                        play->HasWrongPlace = true;
                    }
                    if (sample.ShowWrongObject) {
                        ShowWrongObject(sample);
                    }
                }
                break;
            case SampleOutcome::OffGrid:
                break;
        }
    };
    m_model->PlaceObject(*m_stroke, pointer, pressDown, request, world().time().time, hit,
                         on_sample);
}

// Runs only from the Placed outcome of PlaceObject, after its null checks. The copy is created
// under the grid's transform because LocalPosition is in the grid's space; this also makes the
// item travel with the drawer.
void BaseBoxGrid::SpawnObject(const PlacedItem& placed) {
    BasketManager* row = BasketManager::Instance();
    BasketController* basket = row->selectedBasket.get();
    const engine::GameObject& placedTemplate = *basket->BasketObject->ItemController;
    engine::GameObject& object = world().instantiate(placedTemplate, &transform());
    object.set_name(placedTemplate.name());
    object.transform().set_local_position(placed.LocalPosition);
    ItemController* item = object.get_component<ItemController>();
    if (item == nullptr) {
        return;
    }
    item->Init(*basket->BasketObject);
    // EraseObject finds the item again by this id, so it must be the model's own. The id and both
    // links are set before OnSpawn, which can therefore rely on them.
    item->GridId = placed.Id;
    item->BasketController = basket;
    item->BoxGrid = this;
    item->OnSpawn();
    object.set_layer_recursively(10);
    PlacedBasketObjects.emplace_back(item);
}

void BaseBoxGrid::ShowWrongObject(const StrokeSample& sample) {
    BasketManager* row = BasketManager::Instance();
    BasketController* basket = row ? row->selectedBasket.get() : nullptr;
    if (basket == nullptr || !basket->BasketObject || !basket->BasketObject->ItemController) {
        return;
    }
    engine::Transform* ghost =
        row->SpawnWrongObject(*basket->BasketObject->ItemController, transform());
    if (ghost == nullptr) {
        return;
    }
    // The ghost now hangs under this grid, so its whole local pose is set: the sample's position,
    // no rotation and unit scale. Otherwise a pose from earlier use could carry over.
    ghost->set_local_position(sample.WrongObjectLocalPosition);
    ghost->set_local_rotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    ghost->set_local_scale(engine::Vec3(1.0f));
}

// Returns false without touching the model unless the drawer is active and ready and the item
// belongs to this very grid. An id from another grid could name a different item here.
bool BaseBoxGrid::EraseObject(ItemController* ogc) {
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr || !BoxController || levels->ActiveBox() != BoxController.get() ||
        !BoxController->IsReady || ogc == nullptr || ogc->BoxGrid.get() != this) {
        return false;
    }
    // The model's erase takes a stroke, so one is made when no press has started it.
    if (!m_stroke) {
        m_stroke.emplace(glm::vec2(0.0f));
    }
    const std::optional<PlacedItem> removed = m_model->EraseObject(*m_stroke, ogc->GridId);
    if (!removed) {
        return false;
    }
    // The search uses the id the model removed, not the one asked for. If item 4 is asked for and
    // the model takes item 9 lying on it, entry 9 must go and 4 must stay. Empty refs are skipped
    // before their id is read.
    const auto it =
        std::find_if(PlacedBasketObjects.begin(), PlacedBasketObjects.end(),
                     [&](const auto& ref) { return ref && ref->GridId == removed->Id; });
    if (it != PlacedBasketObjects.end()) {
        // The pointer is taken first because erasing the list entry invalidates the iterator,
        // while the object is still needed below.
        ItemController* target = it->get();
        if (target->BasketController) {
            target->BasketController->OnEraseObject();
        }
        PlacedBasketObjects.erase(it);
        target->game_object().set_active(false);
        world().destroy(target->game_object());
    }
    // The level is told whenever the model removed an item, even if no scene object matched its
    // id.
    levels->OnEraseObject();
    PlayItemFeedback("SpawnDespawn", 0.75f);
    return true;
}

// --- BoxController ------------------------------------------------------------------------------

void BoxController::awake() {
    // References already assigned are kept for the grid, the dirt and the moved transform. The
    // chains and the ice are looked up afresh whenever the drawer has a parent.
    if (!BoxGrid) {
        BoxGrid = game_object().get_component_in_parent<::BaseBoxGrid>(true);
    }
    // The lock pieces and the dirt lie beside the drawer, under its parent.
    if (engine::Transform* parent = transform().parent()) {
        engine::GameObject& beside = parent->game_object();
        chainRenderController = beside.get_component_in_children<RewardedBoxRenderController>(true);
        IceBox = beside.get_component_in_children<::IceBox>(true);
        if (!DirtyBox) {
            DirtyBox = beside.get_component_in_children<::DirtyBox>(true);
        }
    }
    if (chainRenderController) {
        chainRenderController->game_object().set_active(true);
        // Ice replaces chains. Clearing the reference as well makes Initialize, IsLocked and
        // TapLocks pass over the chains from here on.
        if (IceBox) {
            world().destroy(chainRenderController->game_object());
            chainRenderController = nullptr;
        }
    }
    // By default the drawer moves the grid's root, so the cells and the placed items slide along
    // with it.
    if (!parentTransform && BoxGrid) {
        parentTransform = &BoxGrid->transform();
    }
}

bool BoxController::IsCanPlay() const {
    return !DirtyBox || DirtyBox->IsCleard;
}

// Reached through the completion callback of the opening sequence. The closing sequence sets no
// such callback, so IsReady stays false after InActive.
void BoxController::OnActiveComplete() {
    IsReady = true;
    if (DirtyBox && !DirtyBox->IsGuideFinished) {
        if (GuideScreen* guide = GuideScreen::Instance()) {
            guide->ShowDirtyBoxGuide();
        }
    }
}

// Records the closed pose, so the drawer must still be in its slot at this point. Each drawer's
// start zeroes the shared count, which is why openings count properly only after the level's
// drawers have started. Tap ignores touches until m_started is set, as the closed pose and the
// locks aren't ready before that.
void BoxController::start() {
    s_globalOpenCount = 0;
    if (parentTransform) {
        startPos = parentTransform->position();
        startAngle = parentTransform->euler_angles();
    }
    Initialize(isRewardedVideoBox);
    m_started = true;
}

void BoxController::OnTouchDown(const engine::RaycastHit& /*hit*/, bool& swallow) {
    Tap(swallow);
}

void BoxController::Initialize(bool rewardedVideoBox) {
    isRewardedVideoBox = rewardedVideoBox;
    if (chainRenderController) {
        chainRenderController->Initialize(rewardedVideoBox);
    }
    if (IceBox) {
        IceBox->Initialize(rewardedVideoBox);
    }
}

// Ice needs two things: with its video watched but the ice not yet cleared, the drawer is still
// locked. A drawer not marked as a rewarded-video box reports unlocked whatever its lock pieces
// say.
bool BoxController::IsLocked() const {
    if (!isRewardedVideoBox) {
        return false;
    }
    if (chainRenderController && !chainRenderController->isRewardedWatched) {
        return true;
    }
    return IceBox && (!IceBox->isRewardedWatched || !IceBox->IsCleard);
}

// Handles at most one lock per tap, in a fixed order, and later locks wait for the next tap.
// Uncleared ice takes a hit even on a drawer not marked as a rewarded-video box.
bool BoxController::TapLocks() {
    if (isRewardedVideoBox && chainRenderController && !chainRenderController->isRewardedWatched) {
        // The answer comes through a callback, and the drawer may be gone by then, so it holds a
        // Ref and tests it. Calling Tap again repeats its guards, so a drawer that became active
        // meanwhile still blocks this one.
        engine::Ref<BoxController> self(this);
        // Once the chains are gone the tap goes on by itself through the gate; whether it
        // takes a touch no longer matters.
        chainRenderController->ShowRewardedAd([self] {
            if (self) {
                bool discarded = false;
                self->Tap(discarded);
            }
        });
        // A chained drawer that also has dirt is logged as a dirt click, not as a lock click.
        if (DirtyBox) {
            GAWrapper::DE_ClickDirty();
        } else {
            GAWrapper::DE_ClickLock();
        }
        return true;
    }
    if (isRewardedVideoBox && IceBox && !IceBox->isRewardedWatched) {
        IceBox->ShowRewardedAd();
        GAWrapper::DE_ClickIce();
        return true;
    }
    if (IceBox && !IceBox->IsCleard) {
        IceBox->Hit();
        return true;
    }
    return false;
}

// Leaves swallow untouched on each early return, so a tap stopped by a guard, a lock or a pending
// ad isn't claimed. It is set only once the tap leads to an interstitial or an opening.
void BoxController::Tap(bool& swallow) {
    LevelManager* levels = LevelManager::Instance();
    // One drawer at a time: an active box anywhere in the level stops the tap, as does a drawer
    // interstitial still being answered.
    if (!m_started || IsBoxActive || (levels && (levels->IsPlayingBoxAd || levels->ActiveBox()))) {
        return;
    }
    if (TapLocks()) {
        return;
    }
    ClipRewardManager* clips = ClipRewardManager::Instance();
    if (clips != nullptr) {
        clips->TryShowClipRewardTips();
    }
    if (s_isShowingAd.get()) {
        return;
    }
    const GamePlay* play = GamePlay::Instance();
    Ads* ads = Ads::Instance();
    // Missing services count as "no" in the gate. The infinite time for missing ads never triggers
    // one, since the test below also requires the ads object.
    DrawerGate gate;
    gate.WillHaveClipReward = clips && clips->WillHasClipReward();
    gate.IsShowingPuzzleCollected = clips && clips->IsShowingPuzzleCollected();
    gate.CurrentLevel = SGame::CurrentLevelOrFirst();
    gate.StartLevel = GAWrapper::InGameInterstitialStartLevel();
    gate.GlobalOpenCount = s_globalOpenCount.get();
    gate.PlayedAd = m_isPlayedAd;
    gate.IsBonusLevel = play && play->IsBonusLevel;
    gate.SecondsSinceLastInterstitial =
        ads ? ads->SecondsSinceLastInterstitial() : std::numeric_limits<double>::infinity();
    gate.IntervalSeconds = GAWrapper::InGameInterstitialInterval();
    swallow = true;
    if (ads != nullptr && DrawerInterstitialDue(gate)) {
        ShowGateInterstitial();
        return;
    }
    // The first drawer opened in a level never carries an interstitial.
    if (s_globalOpenCount.get() <= 0) {
        // Must come before OpenBox, which raises the count: it reads 0 here for the first drawer
        // and 1 right after. The mark stays on this drawer and goes into the gate as PlayedAd on
        // its later taps.
        m_isPlayedAd = true;
    }
    OpenBox();
}

// Both flags go up before the ad is requested, so an immediate answer clears them last and they
// can't stick. Tap has already checked that the ads object exists.
void BoxController::ShowGateInterstitial() {
    s_isShowingAd = true;
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->IsPlayingBoxAd = true;
    }
    GameTrack::Click_Drawer_FridgeIntAd();
    engine::Ref<BoxController> self(this);
    // Taken now so that the ad is counted for the level it was requested in, even if the current
    // level changes before the answer.
    const int level = SGame::CurrentLevelOrFirst();
    Ads::Instance()->ShowInterstitial(
        [self, level](bool isShowSucc, bool /*isRewarded*/, Advertiser /*ad*/) {
            if (LevelManager* levels = LevelManager::Instance()) {
                levels->IsPlayingBoxAd = false;
            }
            // Cleared whether or not the drawer still lives: an answer that finds its drawer
            // gone must not keep every other drawer shut.
            s_isShowingAd = false;
            if (!self) {
                return;
            }
            if (isShowSucc) {
                self->m_isPlayedAd = true;
                if (Ads* answered = Ads::Instance()) {
                    answered->PlayedInterstitialAds(level);
                }
                GameTrack::Show_FridgeIntAd_ClickDrawer();
            }
            // The drawer opens whether or not the ad was shown; a failed ad only skips the
            // bookkeeping above.
            self->OpenBox();
        },
        AdPlacement::Inter_QLM, "Box");
}

namespace {

// Uses the fallback when the speed is zero, negative, infinite or NaN. BeginMove can produce
// these: a zero duration gives an infinite speed, or NaN if the distance is zero too. Otherwise a
// distance of 1 at speed 4 takes 0.25.
float TimeAt(float distance, float speed, float fallback) {
    return speed > 0.0f && std::isfinite(speed) ? distance / speed : fallback;
}

}  // namespace

// Needs parentTransform, which both callers check. The old sequence and other tweens on the
// transform are killed first, or two moves would pull the drawer at once.
BoxController::Path BoxController::BeginMove() {
    auto& tweens = world().system<engine::TweenSystem>();
    m_move.kill();
    tweens.kill_tweens_of(*parentTransform);
    m_move = tweens.sequence();
    m_move.set_target(game_object());
    Path path;
    // The slot exit lies along world x, towards negative x for a positive distance. With
    // startPos.x 5 and MoveOutDistance 2 it is at x 3, and a MoveOutDura of 0.5 gives a slide
    // speed of 4. A negative distance slides the other way, and fabs keeps the speed positive.
    path.out = startPos - engine::Vec3(MoveOutDistance, 0.0f, 0.0f);
    path.slide_speed = std::fabs(MoveOutDistance) / MoveOutDura;
    path.travel_speed = glm::length(position - path.out) / travelDuration;
    return path;
}

// IsBoxActive is set at once, which blocks other taps during the move, while IsReady waits for
// arrival. Opening may interrupt a closing move, so the path starts from wherever the drawer is
// now.
void BoxController::OpenBox() {
    if (!parentTransform) {
        return;
    }
    IsBoxActive = true;
    IsReady = false;
    auto& tweens = world().system<engine::TweenSystem>();
    engine::Transform& t = *parentTransform;
    const auto [out, slide_speed, travel_speed] = BeginMove();
    // A drawer not yet clear of its slot finishes the slide before it turns. The slide time
    // follows the distance left: with 1 of 2 units to go at speed 4 it takes 0.25 instead of 0.5.
    if (!m_isMovedOut) {
        m_move.append(
            tweens.move(t, out, TimeAt(glm::length(out - t.position()), slide_speed, 0.0f)));
        engine::Ref<BoxController> self(this);
        // Set between the slide and the travel, so the flag tells InActive which leg it
        // interrupts: during the slide it goes straight back, during the travel it returns by way
        // of the exit point.
        m_move.append_callback([self] {
            if (self) {
                self->m_isMovedOut = true;
            }
        });
        m_move.append(tweens.move(t, position, travelDuration));
        m_move.join(tweens.rotate(t, angle, travelDuration));
    } else {
        // Closing was interrupted while still outside, so the drawer heads straight for the open
        // pose at the usual speed: a quarter of the way left takes a quarter of travelDuration.
        const float dura =
            TimeAt(glm::length(position - t.position()), travel_speed, travelDuration);
        m_move.append(tweens.move(t, position, dura));
        m_move.join(tweens.rotate(t, angle, dura));
    }
    engine::Ref<BoxController> self(this);
    m_move.on_complete([self] {
        if (self) {
            self->OnActiveComplete();
        }
    });
    // Counts each opening, including the same drawer opened again. Tap has read the old value by
    // now.
    s_globalOpenCount = s_globalOpenCount.get() + 1;
    if (GameScreen* hud = GameScreen::Get()) {
        hud->OnOpenBox();
    }
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->OnOpenBox();
    }
    PlayFridgeSound("box open", 0.75f);
}

// Mirrors OpenBox and may interrupt it. Both state flags drop before the move starts, so strokes
// stop at once.
void BoxController::InActive() {
    if (!parentTransform) {
        return;
    }
    IsBoxActive = false;
    IsReady = false;
    auto& tweens = world().system<engine::TweenSystem>();
    engine::Transform& t = *parentTransform;
    const auto [out, slide_speed, travel_speed] = BeginMove();
    // The drawer turns back to its closed angle on the way to the exit point, so it is already
    // straight when it enters the slot.
    if (m_isMovedOut) {
        const float dura = TimeAt(glm::length(out - t.position()), travel_speed, travelDuration);
        m_move.append(tweens.move(t, out, dura));
        m_move.join(tweens.rotate(t, startAngle, dura));
        engine::Ref<BoxController> self(this);
        // Cleared before the final slide starts, so an opening that interrupts the slide first
        // moves out again instead of turning inside the slot.
        m_move.append_callback([self] {
            if (self) {
                self->m_isMovedOut = false;
            }
        });
        m_move.append(tweens.move(t, startPos, MoveOutDura));
        m_move.join(tweens.rotate(t, startAngle, MoveOutDura));
    } else {
        const float dura = TimeAt(glm::length(startPos - t.position()), slide_speed, MoveOutDura);
        m_move.append(tweens.move(t, startPos, dura));
        m_move.join(tweens.rotate(t, startAngle, dura));
    }
    // The sound and the notifications below go out as closing begins, not when the drawer reaches
    // its slot.
    PlayFridgeSound("box close", 0.75f);
    if (DirtyBox) {
        if (GuideScreen* guide = GuideScreen::Instance()) {
            guide->HideDirtyBoxGuide();
        }
    }
    if (ClipRewardManager* clips = ClipRewardManager::Instance()) {
        clips->OnBoxClose();
    }
    if (GameScreen* hud = GameScreen::Get()) {
        hud->OnCloseBox();
    }
}

// Hands over each Ref field of the drawer; a Ref added to the class needs its own line here to be
// visited.
void BoxController::visit_refs(engine::RefVisitor& v) {
    v(parentTransform);
    v(BoxGrid);
    v(chainRenderController);
    v(IceBox);
    v(DirtyBox);
}

void BaseBoxGrid::visit_refs(engine::RefVisitor& v) {
    v(BoxController);
    v.each(PlacedBasketObjects);
}
