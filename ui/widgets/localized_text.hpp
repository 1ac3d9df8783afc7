#pragma once

#include <string>
#include <string_view>

#include "engine/l10n/localization.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

// The current language's text for `key`, or `fallback` when the game's string tables have
// none.
std::string LocalizedString(std::string_view key, std::string_view fallback);

// Shows the current language's text for `Key` on the text of its object, following language
// changes while enabled. A language without that key shows the text the object was built with.
class LocalizedText : public engine::ComponentBase<LocalizedText> {
  public:
    LocalizedText() = default;
    explicit LocalizedText(std::string key) : Key(std::move(key)) {}

    std::string Key;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

  private:
    void Apply();

    std::string m_builtText;
    engine::Localization::SubscriptionId m_subscription = 0;
};
