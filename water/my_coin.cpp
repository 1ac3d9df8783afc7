/*
 * Pays coins into the saved purse and keeps the on-screen total in step with it through the
 * onChanged signal. AnimaGold flies the coin, AddGold credits the amount when the flight ends and
 * puts the coin back, and NextLevel follows after a delay when asked for. GetRewardGold has to run
 * before ShowTexGold, because the ad button's label reads the Goldre value it leaves behind.
 */
#include "water/my_coin.hpp"

#include <string>

#include "app/root/vessira.hpp"
#include "engine/tween/tween.hpp"
#include "water/game_pl.hpp"

using engine::Ref;

MyCoin::MyCoin() {
    register_method("NextLevel", &MyCoin::NextLevel);
}

void MyCoin::awake() {
    s_instance = Ref<MyCoin>(this);
}

void MyCoin::start() {
    Vessira::Coins().onChanged.connect(*this, [this](const int& coins) { ShowPurse(coins); });
    ShowPurse(Vessira::Coins().Value());
}

void MyCoin::on_destroy() {
    // Cleared only while it still points here, so a newer MyCoin that has already registered
    // itself is not wiped out by the old one going away.
    if (s_instance.get().get() == this) {
        s_instance = Ref<MyCoin>();
    }
}

void MyCoin::visit_refs(engine::RefVisitor& visitor) {
    visitor(GoldSumText);
    visitor(Goldreward);
    visitor(Goldreward_An);
    visitor(Goldreward_btn);
    visitor(LevelGold_An);
}

void MyCoin::ShowPurse(int coins) {
    if (GoldSumText) {
        GoldSumText->set_text(std::to_string(coins));
    }
}

// With the default fields and three levels passed without the bonus, this gives 60 + 3 * 20 = 120.
void MyCoin::GetRewardGold() {
    Goldre = BaseRewardGold + Vessira::LastRewardLevelCount().Value() * gold;
}

void MyCoin::ShowTexGold(int num) {
    const std::string reward = "+" + std::to_string(num);
    if (Goldreward) {
        Goldreward->set_text(reward);
    }
    if (Goldreward_An) {
        Goldreward_An->set_text(reward);
    }
    if (Goldreward_btn) {
        Goldreward_btn->set_text("+" + std::to_string(Goldre));
    }
}

void MyCoin::AnimaGold(int num, bool next) {
    Goldre = num;
    ShowPurse(Vessira::Coins().Value());
    // With no coin to fly, the credit is made at once, so the payment never depends on the
    // animation.
    if (!LevelGold_An) {
        AddGold(num, next);
        return;
    }
    engine::Transform& coin = *LevelGold_An;
    // Taken once only: a flight begun while the coin is still moving would otherwise record a
    // point in mid-air as its resting place.
    if (!m_posTaken) {
        pos = coin.position();
        m_posTaken = true;
    }
    coin.game_object().set_active(true);
    engine::tween::move(coin, transform().position(), kFlightSeconds);
    engine::tween::scale(coin, engine::Vec3(0.1f), kFlightSeconds)
        .set_target(*this)
        .on_complete([this, num, next] { AddGold(num, next); });
}

void MyCoin::AddGold(int num, bool next) {
    Vessira::Coins().SetValue(Vessira::Coins().Value() + num);
    if (LevelGold_An) {
        LevelGold_An->game_object().set_active(false);
        LevelGold_An->set_position(pos);
        LevelGold_An->set_local_scale(engine::Vec3(1.0f));
    }
    if (next) {
        invoke("NextLevel", kNextLevelDelay);
    }
}

void MyCoin::NextLevel() {
    // Reset before the level advances, so the next offer is worked out from a count of zero.
    Vessira::LastRewardLevelCount().SetValue(0);
    if (GamePl* game = GamePl::Instance()) {
        game->AdvanceLevel();
    }
}

void MyCoin::AddnextCount() {
    Vessira::LastRewardLevelCount().SetValue(Vessira::LastRewardLevelCount().Value() + 1);
}
