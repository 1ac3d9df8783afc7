/*
 * Shows a currency value as a number and keeps it current. On start a counter looks up the value
 * for its currency, writes it once and then rewrites it on each change signal until it is
 * destroyed. LayOutCounter builds the look and fills the Icon and NumText references; until
 * NumText is set, SetNum does nothing.
 */
#include "ui/coin_widgets.hpp"

#include <string>

#include "app/root/kelvadon.hpp"
#include "ui/ui_widgets.hpp"

float CounterWidth(int num) {
    const auto characters = static_cast<float>(std::to_string(num).size());
    return 160.0f + 20.0f * (characters - 1.0f);
}

namespace {

// Gives null while the root object does not exist; start() and on_destroy() then leave the value
// alone.
IntAttrValue* ValueOf(CurrencyCounter::Currency currency) {
    if (Kelvadon::Instance() == nullptr) {
        return nullptr;
    }
    return currency == CurrencyCounter::Currency::Coins ? &Kelvadon::Coins() : &Kelvadon::Tokens();
}

}  // namespace

void CurrencyCounter::SetNum(int num) {
    if (!NumText) {
        return;
    }
    NumText->set_text(std::to_string(num));
    // The box grows with the number: 1250 has four characters, so it becomes 160 + 20 * 3 = 220
    // wide and keeps its height.
    if (auto* rect = NumText->rect_transform()) {
        rect->set_size_delta({CounterWidth(num), rect->size_delta().y});
    }
}

void CurrencyCounter::start() {
    IntAttrValue* value = ValueOf(m_currency);
    if (value == nullptr) {
        return;
    }
    SetNum(value->Value());
    m_subscription = value->onChanged.connect(*this, [this](const int& num) { SetNum(num); });
    m_subscribed = true;
}

void CurrencyCounter::on_destroy() {
    // The value is looked up again because the root may be gone by now, and a counter that never
    // got through start() has no subscription to give back.
    if (IntAttrValue* value = ValueOf(m_currency); value != nullptr && m_subscribed) {
        value->onChanged.disconnect(m_subscription);
    }
    m_subscribed = false;
}

void LayOutCounter(CurrencyCounter& counter, engine::ui::Color iconColor, const std::string& mark,
                   int fontSize) {
    using engine::ui::Color;
    engine::GameObject& root = counter.game_object();
    const float height = ui_widgets::RectOf(root).size_delta().y;
    ui_widgets::AddImage(root, Color(0.1f, 0.12f, 0.2f, 0.6f));
    engine::GameObject& icon =
        ui_widgets::Node("Icon", &root.transform(), {height - 12.0f, height - 12.0f}, {0.0f, 0.5f},
                         {height / 2.0f + 2.0f, 0.0f});
    ui_widgets::AddImage(icon, iconColor);
    engine::GameObject& iconMark = ui_widgets::FullNode("Mark", &icon.transform());
    ui_widgets::AddText(iconMark, mark, fontSize - 4, Color(0.15f, 0.17f, 0.25f, 1.0f));
    engine::GameObject& number = ui_widgets::Node("Num", &root.transform(), {160.0f, height},
                                                  {0.0f, 0.5f}, {height, 0.0f}, {0.0f, 0.5f});
    engine::ui::Text& text =
        ui_widgets::AddText(number, "0", fontSize, Color(1.0f, 0.8f, 0.25f, 1.0f));
    text.set_alignment(engine::ui::Alignment::MiddleLeft);
    counter.Icon = &icon;
    counter.NumText = &text;
}
