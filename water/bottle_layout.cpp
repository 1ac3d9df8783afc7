/*
 * Works out how many bottles stand in each row and where each one goes, in plain arithmetic with
 * no state kept between calls.
 */
#include "water/bottle_layout.hpp"

#include "water/water_rules.hpp"

BottleLayout::Rows BottleLayout::RowsFor(int count) {
    if (count <= 0 || count > WaterRules::kMaxBottles) {
        return {};
    }
    if (count <= 5) {
        return {count, 0};
    }
    return {(count + 1) / 2, count / 2};
}

std::vector<glm::vec3> BottleLayout::Positions(int count, glm::vec2 size) {
    const Rows rows = RowsFor(count);
    const float w = size.x;
    const float h = size.y;
    const float H = kReferenceHeight;
    const float v = (H - 2.0f * h) / 3.0f;

    std::vector<glm::vec3> positions;
    positions.reserve(static_cast<std::size_t>(rows.top + rows.bottom));
    const auto add_row = [&](int k, float y) {
        const float fk = static_cast<float>(k);
        // The free width is split into one gap more than there are bottles, so both edges get a
        // gap too. With w = 80 and k = 4 the gap is (720 - 320) / 5 = 80, and x runs -240, -80,
        // 80, 240.
        const float gap = (kReferenceWidth - w * fk) / (fk + 1.0f);
        for (int j = 0; j < k; ++j) {
            const float x =
                -kReferenceWidth / 2.0f + gap + w / 2.0f + static_cast<float>(j) * (gap + w);
            positions.emplace_back(x, y, 0.0f);
        }
    };
    if (rows.bottom == 0) {
        add_row(rows.top, h / 2.0f);
    } else {
        add_row(rows.top, H / 2.0f - v);
        add_row(rows.bottom, H / 2.0f - 2.0f * v - h - kBottomRowDrop);
    }
    return positions;
}
