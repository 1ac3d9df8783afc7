#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

// The player's own line of a ranking: "#rank", a money amount "$12.34" from a value in
// hundredths, and a bigger look (animator bool "Big") when asked.
class UIRankYou : public engine::ComponentBase<UIRankYou> {
  public:
    engine::Ref<engine::ui::Text> RankText;
    engine::Ref<engine::ui::Text> MoneyText;
    engine::Ref<engine::Animator> Anim;

    void SetData(int rank, long long moneyInHundredths, bool big);

    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(RankText);
        visitor(MoneyText);
        visitor(Anim);
    }
};
