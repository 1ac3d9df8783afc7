/*
 * Writes the looked-up string on the object's text when enabled and again on each language change
 * until it is disabled.
 */
#include "ui/widgets/localized_text.hpp"

std::string LocalizedString(std::string_view key, std::string_view fallback) {
    return engine::Localization::shared().lookup(key).value_or(std::string(fallback));
}

void LocalizedText::awake() {
    // Read before Apply first overwrites the text, since this is the fallback for every later
    // lookup.
    if (const auto* text = get_component<engine::ui::Text>()) {
        m_builtText = text->text();
    }
}

void LocalizedText::on_enable() {
    engine::Ref<LocalizedText> self(this);
    m_subscription = engine::Localization::shared().subscribe([self] {
        if (LocalizedText* alive = self.get()) {
            alive->Apply();
        }
    });
    // Catches up with a language change made while disabled, when no subscription was held.
    Apply();
}

void LocalizedText::on_disable() {
    engine::Localization::shared().unsubscribe(m_subscription);
    m_subscription = 0;
}

void LocalizedText::Apply() {
    if (auto* text = get_component<engine::ui::Text>()) {
        text->set_text(LocalizedString(Key, m_builtText));
    }
}
