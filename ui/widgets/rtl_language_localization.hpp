#pragma once

#include <memory>
#include <string>

#include "engine/assets/json_reader.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"

// Which localized string tells a right-to-left language, and how long a text's parent layout
// is rebuilt after the direction switched.
struct LanguageConfig {
    // The key whose value is "1" in right-to-left languages.
    std::string is_rtl_language = "is_rtl_language";
    float RTLUpdateLayoutDura = 1.0f;

    void read(engine::JsonReader& reader);
    // The game's asset ("app/language_config.json"); the defaults without content.
    static std::shared_ptr<const LanguageConfig> Shared();
};

// Turns the text on its object right-to-left when the current language is a right-to-left one,
// following language changes while enabled. After each switch, a parent that lays its
// children out in a row or column is rebuilt every frame for `RTLUpdateLayoutDura`, as the text
// takes its new size.
class RTLLanguageLocalization : public engine::ComponentBase<RTLLanguageLocalization> {
  public:
    RTLLanguageLocalization() = default;
    explicit RTLLanguageLocalization(std::shared_ptr<const ::LanguageConfig> config)
        : LanguageConfig(std::move(config)) {}

    std::shared_ptr<const ::LanguageConfig> LanguageConfig;

    void on_enable() override;
    void on_disable() override;
    void update() override;
    void visit_refs(engine::RefVisitor& v) override { v(m_layout); }

    // Asks for the current value of `is_rtl_language` and applies it when it comes.
    void Refresh();
    void UpdateRTL(const std::string& isRTLStr);

    // The layout being rebuilt, or none.
    engine::ui::RectTransform* RebuildingLayout() const { return m_layout.get(); }

  private:
    engine::Ref<engine::ui::RectTransform> m_layout;
    float m_lastResetTime = -100.0f;
    engine::Localization::SubscriptionId m_subscription = 0;
};
