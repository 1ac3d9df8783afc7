#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

// The text box width of a counter showing `num`: 160 for one character, 20 more for each
// further one (a minus sign counts).
float CounterWidth(int num);

// A counter of one of the fridge mode's currencies. From its first frame it shows the value
// and follows its changes until it is destroyed.
class CurrencyCounter : public engine::ComponentBase<CurrencyCounter> {
  public:
    enum class Currency { Coins, Tokens };
    explicit CurrencyCounter(Currency currency = Currency::Coins) : m_currency(currency) {}

    // The icon; flying coins head for its position.
    engine::Ref<engine::GameObject> Icon;
    engine::Ref<engine::ui::Text> NumText;

    void SetNum(int num);

    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override {
        v(Icon);
        v(NumText);
    }

  private:
    Currency m_currency;
    std::uint64_t m_subscription = 0;
    bool m_subscribed = false;
};

// Builds a counter's look on its object: a backdrop, the icon with `mark` on it at the left and
// the number beside it.
void LayOutCounter(CurrencyCounter& counter, engine::ui::Color iconColor, const std::string& mark,
                   int fontSize = 34);

// The purse, `Coins`.
class CoinUI : public engine::ComponentBase<CoinUI, CurrencyCounter> {
  public:
    CoinUI() : ComponentBase(Currency::Coins) {}
};

// The capsule tokens, `Tokens`.
class TokenUI : public engine::ComponentBase<TokenUI, CurrencyCounter> {
  public:
    TokenUI() : ComponentBase(Currency::Tokens) {}
};
