/*
 * Runs the water game from loading a level to winning it and moving on. A load picks a stored
 * board for the current level number and builds one holder per bottle under the bottle area, while
 * a reset builds the same pick again. A build only adds holders, so those of the old board have to
 * be destroyed first. A win goes through EnterSuccess, waits in a routine and then shows the
 * pop-up, and NextLevel raises the level number and loads again. The reset button measures its
 * idle time from the last board that was built.
 */
#include "water/game_pl.hpp"

#include <algorithm>
#include <string>

#include "app/root/sgame.hpp"
#include "app/root/vessira.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/world.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "water/bottle.hpp"
#include "water/bottle_layout.hpp"
#include "water/my_coin.hpp"
#include "water/re_back.hpp"
#include "water/skin_pictures.hpp"
#include "water/skin_shop_manager.hpp"
#include "water/vz_success_screen.hpp"
#include "water/water_settings.hpp"

using engine::Ref;

namespace {

void SetActive(const Ref<engine::ui::Button>& button, bool active) {
    if (button) {
        button->game_object().set_active(active);
    }
}

bool IsGranted(int level) {
    const auto& levels = Vessira::LevelsAddedBottle().Value();
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

// --- GamePl ----------------------------------------------------------------------------------

GamePl::GamePl() {
    register_method("GetSkin", &GamePl::GetSkin);
}

GamePl::GamePl(std::shared_ptr<const VessiraLevelAsset> levelAsset) : GamePl() {
    LevelAsset = std::move(levelAsset);
}

void GamePl::awake() {
    s_instance = Ref<GamePl>(this);
}

void GamePl::start() {
    InitBg();
    LoadLevel();
}

// The static reference is emptied only while it still points here. If another GamePl has
// registered itself in awake since then, that one stays registered.
void GamePl::on_destroy() {
    if (s_instance.get().get() == this) {
        s_instance = Ref<GamePl>();
    }
}

void GamePl::visit_refs(engine::RefVisitor& visitor) {
    visitor(TopLayer);
    visitor(Bottle);
    visitor(GameArea);
    visitor(Lizi);
    visitor(Level);
    visitor(Btn_Skin);
    visitor(BtnAddBottle);
    visitor(Top);
    visitor(ScucessScreenTemplate);
    visitor(Mainbg);
    visitor(SkinShop);
    visitor(SkinShopManager);
    visitor(get);
    visitor(Bg_fx);
    visitor.each(Bottles);
    visitor(bottle1);
    visitor(bottle2);
    visitor(m_switchToFridgeButton);
}

void GamePl::PlayClick() {
    if (!Settings::Sound()) {
        return;
    }
    if (auto* top = ::TopLayer::Instance()) {
        top->PlayBtnSouce();
    }
}

// Starts the current level number afresh. Clearing m_levelWon here, and not in LoadLevelReset,
// ties the win to the level and not to one build of its board.
void GamePl::LoadLevel() {
    m_levelWon = false;
    SetActive(Btn_Skin, true);
    const int real = Vessira::LevelNum();
    if (Level) {
        Level->set_text(std::to_string(real));
    }
    Tracks::water_startGame(real);
    choice.Load(real, engine::Random::global());
    BuildStored(true);
    // LevelPlayNew holds the last number reported, so loading the same level again sends no second
    // Water_Star_people event.
    if (Vessira::LevelPlayNew().Value() != real) {
        Vessira::LevelPlayNew().SetValue(real);
        GameTrack::Water_Star_people(real);
    }
}

// Leaves `choice` as LoadLevel set it, so the player gets the same board back. The start events
// are not sent again.
void GamePl::LoadLevelReset() {
    SetActive(Btn_Skin, true);
    BuildStored(false);
}

void GamePl::BuildStored(bool /*fresh*/) {
    if (!LevelAsset || LevelAsset->LevelDatas.empty()) {
        engine::log::error("GamePl: no water levels to build");
        return;
    }
    // Two different numbers are used here: levelNum selects the stored board, and levelCount
    // decides whether the extra tube was granted. The board is copied before a tube is added, so
    // the asset keeps its original layout.
    const std::vector<std::int32_t>& stored = LevelAsset->GetLevel(choice.levelNum);
    const bool granted = IsGranted(choice.levelCount);
    levelInfoArr = granted ? AddOneTube(BoardArray(stored.begin(), stored.end()))
                           : BoardArray(stored.begin(), stored.end());
    // A level that has not been granted the tube offers it again, when there is room for it.
    if (!granted && BtnAddBottle && WaterRules::CanAddOneTube(levelInfoArr)) {
        BtnAddBottle->SetButtenOn();
    } else if (BtnAddBottle) {
        BtnAddBottle->SetButtenOff();
    }
    BuildLevel(WaterRules::BottleCount(levelInfoArr), levelInfoArr);
    Guide();
    if (auto* reset = ResetButton::Instance()) {
        reset->Touch();
    }
    // Clearing m_isGameResult lets EnterSuccess react to the new board, and the fridge button is
    // shown again until the next OnGameInput.
    m_isGameStarted = false;
    m_isGameResult = false;
    ShowFridgeButton();
}

// Builds a board passed in by the caller in place of the stored one. The started and result flags,
// the level choice and the add-bottle button stay as they are. The old holders must already be
// gone.
void GamePl::LoadLevelBack(const BoardArray& arr) {
    levelInfoArr = arr;
    BuildLevel(WaterRules::BottleCount(arr), arr);
    Guide();
    if (auto* reset = ResetButton::Instance()) {
        reset->Touch();
    }
}

void GamePl::ShowInterstitial(const char* scene, bool next) {
    Ads* ads = Ads::Instance();
    // Interstitials are paced by the levels of both modes together; the record takes that sum
    // when the ad's answer comes, as the gate will read it next.
    if (ads == nullptr || !ads->CanPlayInterstitial(SGame::TotalPlayedLevel())) {
        return;
    }
    if (next) {
        GameTrack::Click_CompleteNext_WaterIntAd();
    } else {
        GameTrack::Click_Refresh_WaterIntAd();
    }
    // The callback captures only `next` and asks for Ads again, because it may run after this
    // function has returned. An ad that was not shown leaves the pacing record unchanged.
    ads->ShowInterstitial(
        [next](bool isShowSucc, bool /*isRewarded*/, Advertiser /*ad*/) {
            if (!isShowSucc) {
                return;
            }
            if (Ads* a = Ads::Instance()) {
                a->PlayedInterstitialAds(SGame::TotalPlayedLevel());
            }
            if (next) {
                GameTrack::Show_WaterIntAd_ClickCompleteNext();
            } else {
                GameTrack::Show_WaterIntAd_ClickRefresh();
            }
        },
        AdPlacement::Inter_VZ, scene);
}

void GamePl::ReOpen() {
    PlayClick();
    ShowInterstitial("VZ_Reset", false);
    ResetCount += 1;
    if (auto* manage = BottleManage::Instance()) {
        manage->DestroyBottle();
    }
    if (auto* back = ReBack::Instance()) {
        back->Clear();
        back->ResumeCount();
    }
    LoadLevelReset();
}

// The interstitial gate is asked before AdvanceLevel raises the level number.
void GamePl::NextLevel() {
    PlayClick();
    ShowInterstitial("VZ_Next", true);
    if (MyCoin* coin = MyCoin::Instance()) {
        coin->AddnextCount();
    }
    AdvanceLevel();
    StopSuccessFx();
}

// The order matters: the old holders go before LoadLevel adds new ones, and the number is raised
// before LoadLevel reads it. ResetCount counts the resets within one level, so it starts again
// from 0 here.
void GamePl::AdvanceLevel() {
    ResetCount = 0;
    if (auto* manage = BottleManage::Instance()) {
        manage->DestroyBottle();
    }
    auto* back = ReBack::Instance();
    if (back != nullptr) {
        back->Clear();
    }
    Vessira::SetLevelNum(Vessira::LevelNum() + 1);
    ++levelsAdvanced;
    if (back != nullptr) {
        back->ResumeCount();
    }
    LoadLevel();
    CloseSuccessScreen();
}

// Two flags guard this. m_isGameResult stops repeated wins on one build, and m_levelWon stops a
// second reward flow on one level. Win, reset and win again: the reset clears only the first flag,
// so the second win sets isSuccess and returns before the events, effects and routine.
void GamePl::EnterSuccess() {
    if (m_isGameResult) {
        return;
    }
    m_isGameResult = true;
    isSuccess = true;
    // A level is won once: winning it again after a reset leaves the one pop-up it has.
    if (m_levelWon) {
        return;
    }
    m_levelWon = true;
    const int real = Vessira::LevelNum();
    GameTrack::Water_Complete_people(real);
    Tracks::water_endGame(real);
    PlaySuccessFx();
    start_routine(SuccessCo());
}

engine::Routine GamePl::SuccessCo() {
    while (timer < kSuccessDelay) {
        // The frame delta is in microseconds, so a frame of 20,000 adds 0.02 seconds.
        timer += static_cast<float>(world().time().delta) / 1'000'000.0f;
        co_await engine::next_frame();
    }
    // `timer` is a member and outlives the routine; without this reset the next win would skip its
    // delay.
    timer = 0.0f;
    ShowSuccessScreen();
    GameTrack::Water_Complete_Impressions();
    UnlockMilestone();
}

void GamePl::ShowSuccessScreen() {
    if (!ScucessScreenTemplate || !Top) {
        engine::log::error("GamePl: no result pop-up to show");
        return;
    }
    engine::GameObject& screen = world().instantiate(*ScucessScreenTemplate, Top.get());
    screen.set_active(true);
}

void GamePl::CloseSuccessScreen() {
    if (!Top) {
        return;
    }
    for (auto* screen : Top->game_object().get_components_in_children<VZSuccessScreen>(true)) {
        world().destroy(screen->game_object());
    }
}

// Collected anew on each call, so no pointers are kept between play and stop. Without Lizi the
// list is empty and both do nothing.
std::vector<engine::ParticleSystem*> GamePl::SuccessParticles() const {
    if (!Lizi) {
        return {};
    }
    return Lizi->game_object().get_components_in_children<engine::ParticleSystem>();
}

void GamePl::PlaySuccessFx() {
    for (auto* particles : SuccessParticles()) {
        particles->play();
    }
}

void GamePl::StopSuccessFx() {
    for (auto* particles : SuccessParticles()) {
        particles->stop();
    }
}

void GamePl::OnGameInput() {
    m_isGameStarted = true;
    if (SwitchToFridgeButton* button = FridgeButton()) {
        button->Hide();
    }
}

// Searches the world only while no button is held, then keeps the one found. The result can be
// null, so callers test it.
SwitchToFridgeButton* GamePl::FridgeButton() {
    if (!m_switchToFridgeButton) {
        m_switchToFridgeButton = world().find_object_of_type<SwitchToFridgeButton>(true);
    }
    return m_switchToFridgeButton.get();
}

void GamePl::ShowFridgeButton() {
    if (SwitchToFridgeButton* button = FridgeButton()) {
        button->Show();
    }
}

void GamePl::Guide() {
    if (Vessira::LevelNum() == 1) {
        FirstGuide();
    }
}

// Points the hand at the first bottle and blocks taps on the second. Children 0 and 1 belong to
// the new board because destroyed holders are detached from the area at once.
void GamePl::FirstGuide() {
    if (!GameArea || GameArea->child_count() < 2) {
        return;
    }
    bottle1 = GameArea->child(0);
    bottle2 = GameArea->child(1);
    if (engine::Transform* guide = bottle1->find("Guide")) {
        guide->game_object().set_active(true);
        if (engine::Transform* first = guide->find("First")) {
            first->game_object().set_active(true);
        }
    }
    if (engine::Transform* node = bottle2->find("Bottle")) {
        if (auto* button = node->game_object().get_component<engine::ui::Button>()) {
            button->set_interactable(false);
        }
    }
    start_routine(FirstGuideGo());
}

// Checks once per frame until the first bottle leaves State::down, then swaps the roles: the first
// button is locked, the second unlocked, and the hand moves over. It ends after that one swap, or
// earlier if the level is no longer 1 or a node is gone.
engine::Routine GamePl::FirstGuideGo() {
    for (;;) {
        if (Vessira::LevelNum() != 1 || !bottle1 || !bottle2) {
            co_return;
        }
        engine::Transform* node1 = bottle1->find("Bottle");
        engine::Transform* node2 = bottle2->find("Bottle");
        ::Bottle* b1 = node1 == nullptr ? nullptr : node1->game_object().get_component<::Bottle>();
        if (b1 == nullptr || node2 == nullptr) {
            co_return;
        }
        if (b1->state != State::down) {
            if (b1->Btn_Click) {
                b1->Btn_Click->set_interactable(false);
            }
            if (auto* button = node2->game_object().get_component<engine::ui::Button>()) {
                button->set_interactable(true);
            }
            if (engine::Transform* guide = bottle1->find("Guide")) {
                guide->game_object().set_active(false);
            }
            if (engine::Transform* guide = bottle2->find("Guide")) {
                guide->game_object().set_active(true);
                if (engine::Transform* first = guide->find("First")) {
                    first->game_object().set_active(true);
                }
            }
            co_return;
        }
        co_await engine::next_frame();
    }
}

// `levelinfo` must hold four entries for each bottle. A count of 0 or above twelve yields no
// positions, so no holder is created.
void GamePl::BuildLevel(int count, const BoardArray& levelinfo) {
    height = BottleLayout::kReferenceHeight;
    if (!Bottle || !GameArea) {
        return;
    }
    const std::vector<engine::Vec3> positions = BottleLayout::Positions(count, BottleRect);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        engine::GameObject& holder = world().instantiate(*Bottle, GameArea.get());
        holder.set_active(true);
        holder.transform().set_local_position(positions[i]);
        std::array<std::int32_t, 4> arr{};
        for (std::size_t k = 0; k < 4; ++k) {
            // Bottle i owns four consecutive entries: bottle 2 reads entries 8 to 11.
            arr[k] = levelinfo[4 * i + k];
        }
        if (engine::Transform* node = holder.transform().find("Bottle")) {
            if (auto* bottle = node->game_object().get_component<::Bottle>()) {
                bottle->Init(arr);
            }
        }
    }
    InitBottles();
}

// Rebuilds the list from the area's children in their order, leaving out children without a
// "Bottle" node and holders already marked for destruction.
void GamePl::InitBottles() {
    Bottles.clear();
    if (!GameArea) {
        return;
    }
    for (engine::Transform* holder : GameArea->children()) {
        if (holder->find("Bottle") != nullptr && !holder->game_object().is_destroy_pending()) {
            Bottles.emplace_back(holder);
        }
    }
}

// Returns the larger board without storing or building it; that is left to the caller. The offer
// is switched off at the same time.
BoardArray GamePl::AddOneTube(const BoardArray& arrInfo) {
    if (BtnAddBottle) {
        BtnAddBottle->SetButtenOff();
    }
    return WaterRules::AddOneTube(arrInfo);
}

std::vector<::Bottle*> GamePl::BoardBottles() const {
    std::vector<::Bottle*> out;
    for (const Ref<engine::Transform>& holder : Bottles) {
        engine::Transform* node = holder ? holder->find("Bottle") : nullptr;
        if (auto* bottle =
                node == nullptr ? nullptr : node->game_object().get_component<::Bottle>()) {
            out.push_back(bottle);
        }
    }
    return out;
}

// The reverse of the slicing in BuildLevel: four colour ids per bottle in board order, so three
// bottles give 12 entries and LoadLevelBack can build from the result.
BoardArray GamePl::CurrentBoard() const {
    BoardArray board;
    for (const ::Bottle* bottle : BoardBottles()) {
        for (WaterColor c : bottle->colors) {
            board.push_back(static_cast<std::int32_t>(c));
        }
    }
    return board;
}

// --- ResetButton -----------------------------------------------------------------------------

void ResetButton::awake() {
    s_instance = Ref<ResetButton>(this);
}

void ResetButton::start() {
    if (!animator) {
        animator = get_component<engine::Animator>();
    }
    if (auto* button = get_component<engine::ui::Button>()) {
        button->on_click.add_listener(*this, [this] { OnClickReset(); });
    }
}

void ResetButton::on_destroy() {
    if (s_instance.get().get() == this) {
        s_instance = Ref<ResetButton>();
    }
}

// Restarts the idle wait. Both BuildStored and LoadLevelBack call it, so a fresh board counts as
// activity.
void ResetButton::Touch() {
    lastClick = world().time().real_time;
}

void ResetButton::update() {
    const GamePl* game = GamePl::Instance();
    const engine::Micros idle = world().time().real_time - lastClick;
    // Idle time is in microseconds and Time in seconds, hence the factor: a Time of 5 means more
    // than 5,000,000.
    scale = idle > static_cast<engine::Micros>(Time) * 1'000'000 &&
            (game == nullptr || !game->isSuccess);
    if (auto* a = animator.get(); a != nullptr && a->controller() != nullptr) {
        a->set_bool("Scale", scale);
    }
}

// ReOpen rebuilds the board, which leads back to Touch, so a click also restarts the idle wait.
void ResetButton::OnClickReset() {
    if (auto* game = GamePl::Instance()) {
        game->ReOpen();
    }
}
