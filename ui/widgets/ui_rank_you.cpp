/*
 * Writes only to the widgets that are set; rank 3 with 1250 hundredths shows "#3" and "$12.50".
 */
#include "ui/widgets/ui_rank_you.hpp"

#include "engine/core/text_format.hpp"

void UIRankYou::SetData(int rank, long long moneyInHundredths, bool big) {
    if (RankText) {
        RankText->set_text(engine::format_template("#{0}", rank));
    }
    if (MoneyText) {
        MoneyText->set_text(
            engine::format_template("${0:0.00}", static_cast<double>(moneyInHundredths) / 100.0));
    }
    if (Anim) {
        Anim->set_bool("Big", big);
    }
}
