/*
 * Pays a coin reward into the purse in parts, each tied to one picture's flight to the counter.
 * FlyCoin pops the pictures up, a timed call to OnCoinFlyAnimEnd splits the amount and launches
 * them, and each landing credits one part in OnOneCoinFlyEnd. The amount still owed sits in m_num
 * while m_unlaunched is set and in m_coinGets after the launch; CreditOwed pays from these two
 * when a flight is cut short.
 */
#include "ui/coin_fly.hpp"

#include "app/audio/audio_manager.hpp"
#include "app/haptics/vibrator.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui.hpp"
#include "ui/coin_rules.hpp"

namespace {

constexpr float kTickSeconds = 0.065f;
constexpr float kMoveSeconds = 0.3f;
constexpr float kLaunchGap = 0.05f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kEndDelay = 0.1f;

void PlaySound(std::string_view clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(clip, volume);
    }
}

}  // namespace

// invoke and cancel_invoke use these same strings, so a renamed method has to be changed there as
// well.
CoinFly::CoinFly() {
    register_method("OnCoinFlyAnimEnd", &CoinFly::OnCoinFlyAnimEnd);
    register_method("OnCoinFlyEnd", &CoinFly::OnCoinFlyEnd);
}

// The places are recorded before Reset, which moves the pictures back to them. m_homes is matched
// to Pictures() by index, so the children must keep their order.
void CoinFly::awake() {
    for (engine::GameObject* picture : Pictures()) {
        m_homes.push_back(picture->transform().local_position());
    }
    Reset();
}

// Children without an image are left out, which is why the callers can use the image without a
// check. With FlyCoinsAnim unset the list is empty.
std::vector<engine::GameObject*> CoinFly::Pictures() const {
    std::vector<engine::GameObject*> pictures;
    if (FlyCoinsAnim) {
        for (engine::Transform* child : FlyCoinsAnim->transform().children()) {
            if (child->game_object().get_component<engine::ui::Image>() != nullptr) {
                pictures.push_back(&child->game_object());
            }
        }
    }
    return pictures;
}

void CoinFly::Reset() {
    const std::vector<engine::GameObject*> pictures = Pictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        engine::GameObject& picture = *pictures[i];
        world().system<engine::TweenSystem>().kill_tweens_of(picture);
        if (i < m_homes.size()) {
            picture.transform().set_local_position(m_homes[i]);
        }
        picture.transform().set_local_scale(engine::Vec3(1.0f));
        picture.get_component<engine::ui::Image>()->set_alpha(1.0f);
        picture.set_active(false);
    }
    // A timed call left over from an earlier flight would launch or end the next one too soon.
    cancel_invoke("OnCoinFlyAnimEnd");
    cancel_invoke("OnCoinFlyEnd");
    m_isFlying = false;
    m_coins.clear();
    // Parts that have not landed are dropped here without being paid, so FlyCoin calls CreditOwed
    // before Reset.
    m_coinGets.clear();
}

void CoinFly::FlyCoin(int coinNum) {
    // A flight cut short by a new one still pays what it carried.
    CreditOwed();
    Reset();
    m_num = coinNum;
    m_unlaunched = true;
    m_inFlight = true;
    auto& tweens = world().system<engine::TweenSystem>();
    for (engine::GameObject* picture : Pictures()) {
        picture->set_active(true);
        picture->transform().set_local_scale(engine::Vec3(0.0f));
        // The growth takes 0.6 of AppearDura: at 0.5 s the pictures are full size after 0.3 s and
        // rest for 0.2 s before they leave.
        tweens.scale(picture->transform(), 1.0f, AppearDura * 0.6f).set_ease(engine::Ease::OutBack);
    }
    PlaySound("coin_click_2", 1.0f);
    m_isFlying = true;
    start_routine(AppearTicks());
    invoke("OnCoinFlyAnimEnd", AppearDura);
}

engine::Routine CoinFly::AppearTicks() {
    while (m_isFlying) {
        co_await engine::wait_seconds(kTickSeconds);
        // The flag is tested again because the appearance may have ended during the wait. At 0.065
        // s a tick, an appearance of 0.5 s gives about seven.
        if (m_isFlying) {
            Vibrator::OnUICoinApear();
        }
    }
}

void CoinFly::OnCoinFlyAnimEnd() {
    m_isFlying = false;
    // From here the parts in m_coinGets are what is owed; with this flag still set, CreditOwed
    // would count the amount twice.
    m_unlaunched = false;
    const std::vector<engine::GameObject*> pictures = Pictures();
    const std::vector<int> parts = SplitCoins(m_num, static_cast<int>(pictures.size()));
    m_coins.clear();
    m_coinGets.assign(parts.begin(), parts.end());
    if (pictures.empty()) {
        // Nothing to carry the coins: they land at once, and the flight still ends.
        Credit(m_num);
        invoke("OnCoinFlyEnd", kEndDelay);
        return;
    }
    const engine::Vec3 target =
        CoinUi && CoinUi->Icon ? CoinUi->Icon->transform().position() : transform().position();
    auto& tweens = world().system<engine::TweenSystem>();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        engine::GameObject& picture = *pictures[i];
        m_coins.emplace_back(&picture.transform());
        // Picture i leaves i * 0.05 s after the launch and moves for 0.3 s, so the third one (i =
        // 2) leaves at 0.1 s and lands at 0.4 s.
        const float start = static_cast<float>(i) * kLaunchGap;
        tweens.move(picture.transform(), target, kMoveSeconds).set_delay(start).on_complete([this] {
            OnOneCoinFlyEnd();
        });
        auto* image = picture.get_component<engine::ui::Image>();
        // Timed to end with the move: for i = 2 the fade runs from 0.3 s to 0.4 s.
        tweens
            .fade(
                *image, [image] { return image->color().a; },
                [image](float alpha) { image->set_alpha(alpha); }, 0.0f, kFadeSeconds)
            .set_delay(start + kMoveSeconds - kFadeSeconds)
            .set_ease(engine::Ease::Linear);
    }
}

// All moves last equally long and start in order, so the landings come in launch order and the
// front of each list belongs to this coin. A landing with no part left still counts towards the
// end of the flight.
void CoinFly::OnOneCoinFlyEnd() {
    if (!m_coinGets.empty()) {
        const int coins = m_coinGets.front();
        m_coinGets.pop_front();
        Credit(coins);
        PlaySound("coin_got_2", 0.7f);
        Vibrator::OnUICoinCollect();
    }
    if (!m_coins.empty()) {
        m_coins.erase(m_coins.begin());
    }
    if (m_coins.empty()) {
        invoke("OnCoinFlyEnd", kEndDelay);
    }
}

void CoinFly::OnCoinFlyEnd() {
    // Cleared before the event, so listeners already see IsFlying() as false.
    m_inFlight = false;
    onCoinFlyEnd.invoke();
}

void CoinFly::Dismiss() {
    if (CoinUi) {
        world().destroy(CoinUi->game_object());
    }
}

void CoinFly::Credit(int coins) {
    // Zero is skipped, so an idle widget that is destroyed does not write to the purse. The
    // saturating sum keeps a very large purse from overflowing.
    if (coins != 0 && Kelvadon::Instance() != nullptr) {
        Kelvadon::Coins().SetValue(SaturatingAdd(Kelvadon::Coins().Value(), coins));
    }
}

void CoinFly::CreditOwed() {
    int owed = m_unlaunched ? m_num : 0;
    for (const int coins : m_coinGets) {
        owed = SaturatingAdd(owed, coins);
    }
    // Cleared before paying, so a second call finds nothing owed.
    m_unlaunched = false;
    m_coinGets.clear();
    Credit(owed);
}

void CoinFly::on_destroy() {
    // A screen that goes while its coins are in the air still pays them.
    CreditOwed();
}

void CoinFly::visit_refs(engine::RefVisitor& v) {
    v(FlyCoinsAnim);
    v(CoinUi);
    v.each(m_coins);
    onCoinFlyEnd.visit_refs(v);
}
