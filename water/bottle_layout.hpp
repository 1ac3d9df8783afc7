#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Where the bottles of a board stand in the bottle area: one row for up to five bottles, two
// rows for six to twelve (the top row takes the odd one), each row spread evenly over the
// reference width and centred on x = 0.
class BottleLayout {
  public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 700.0f;
    // The bottom row sits this much lower than the even spacing would put it.
    static constexpr float kBottomRowDrop = 30.0f;

    struct Rows {
        int top = 0;
        int bottom = 0;
    };

    // Bottles per row; none for 0 or more than twelve bottles.
    static Rows RowsFor(int count);

    // The local position of each bottle in board order (top row left to right, then the bottom
    // row), for a bottle rect of `size` (width, height). Empty when RowsFor gives no rows.
    static std::vector<glm::vec3> Positions(int count, glm::vec2 size);
};
