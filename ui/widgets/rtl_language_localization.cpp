/*
 * Asks the localization service for the string under `is_rtl_language` and turns the text
 * right-to-left when it is "1". Enabling subscribes to the service and asks at once; each
 * notification asks again. The answer comes through a callback into `UpdateRTL`, which also picks
 * the parent layout that `update` then marks for rebuild until the time is over.
 */
#include "ui/widgets/rtl_language_localization.hpp"

#include "engine/assets/resources.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"

void LanguageConfig::read(engine::JsonReader& reader) {
    reader.field("is_rtl_language", is_rtl_language);
    reader.field("RTLUpdateLayoutDura", RTLUpdateLayoutDura);
}

std::shared_ptr<const LanguageConfig> LanguageConfig::Shared() {
    if (engine::Resources* resources = engine::Resources::current()) {
        return resources->load<LanguageConfig>("app/language_config.json");
    }
    return std::make_shared<const LanguageConfig>();
}

void RTLLanguageLocalization::on_enable() {
    if (!LanguageConfig) {
        return;
    }
    // The callback can outlive the component, so it holds a Ref and looks whether the object is
    // still there instead of capturing `this`.
    engine::Ref<RTLLanguageLocalization> self(this);
    m_subscription = engine::Localization::shared().subscribe([self] {
        if (RTLLanguageLocalization* alive = self.get()) {
            alive->Refresh();
        }
    });
    Refresh();
}

void RTLLanguageLocalization::on_disable() {
    // 0 stands for no subscription, so a disable without an earlier subscribe does nothing.
    if (m_subscription != 0) {
        engine::Localization::shared().unsubscribe(m_subscription);
        m_subscription = 0;
    }
}

void RTLLanguageLocalization::Refresh() {
    if (!LanguageConfig) {
        return;
    }
    const std::string key = LanguageConfig->is_rtl_language;
    engine::Ref<RTLLanguageLocalization> self(this);
    engine::Localization::shared().lookup_async(key, [self, key](const std::string& value) {
        // A language without the string leaves the text as it is (the service answers with
        // the key itself then).
        RTLLanguageLocalization* alive = self.get();
        if (alive != nullptr && engine::Localization::shared().lookup(key)) {
            alive->UpdateRTL(value);
        }
    });
}

void RTLLanguageLocalization::UpdateRTL(const std::string& isRTLStr) {
    // Any value but exactly "1", an empty one included, means left-to-right.
    const bool rtl = isRTLStr == "1";
    if (auto* text = get_component<engine::ui::Text>()) {
        text->set_right_to_left(rtl);
    }
    m_lastResetTime = world().time().seconds();
    m_layout = engine::Ref<engine::ui::RectTransform>();
    if (engine::Transform* parent = transform().parent()) {
        if (parent->game_object().get_component<engine::ui::HorizontalOrVerticalLayoutGroup>() !=
            nullptr) {
            m_layout = engine::ui::rect_transform_of(parent->game_object());
        }
    }
}

void RTLLanguageLocalization::update() {
    engine::ui::RectTransform* layout = m_layout.get();
    if (layout == nullptr) {
        return;
    }
    const float dura = LanguageConfig ? LanguageConfig->RTLUpdateLayoutDura : 1.0f;
    // With a switch at 10 s and a duration of 1 s, frames before 11 s mark the layout; the first
    // later one drops it and ends the work.
    if (world().time().seconds() - m_lastResetTime < dura) {
        engine::ui::mark_layout_for_rebuild(*layout);
    } else {
        m_layout = engine::Ref<engine::ui::RectTransform>();
    }
}
