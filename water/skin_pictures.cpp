/*
 * Draws the backgrounds and the sample bottles of the skins as coloured triangles. Show stores a
 * skin and marks the vertices dirty, and populate_mesh later builds the shapes from what was
 * stored. Sizes derive from the graphic's rect, so one skin scales from a small cell to the whole
 * board. Shapes added later lie over earlier ones, so the order of the calls is part of the
 * picture.
 */
#include "water/skin_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::Vec2;
using engine::ui::Color;
using engine::ui::Rect;
using engine::ui::UiMesh;

namespace {

Rect RectOf(const engine::ui::Graphic& graphic) {
    const auto* node = graphic.rect_transform();
    return node != nullptr ? node->rect() : Rect{};
}

// Adds three vertices of its own on each call and shares none with its neighbours, which keeps the
// callers simple at the cost of a larger mesh.
void Triangle(UiMesh& mesh, Vec2 a, Vec2 b, Vec2 c, Color color) {
    mesh.add_triangle(mesh.add_vertex(a, color, {}), mesh.add_vertex(b, color, {}),
                      mesh.add_vertex(c, color, {}));
}

// The gradient: the top colour along the top edge, the bottom colour along the bottom one.
void Gradient(UiMesh& mesh, const Rect& r, Color top, Color bottom) {
    // The four corners are shared by both triangles, and the blend between the two colours comes
    // from interpolation across them. The y axis points up, so r.min() is the bottom left corner.
    const auto bl = mesh.add_vertex(r.min(), bottom, {0.0f, 0.0f});
    const auto tl = mesh.add_vertex({r.x, r.y + r.height}, top, {0.0f, 1.0f});
    const auto tr = mesh.add_vertex(r.max(), top, {1.0f, 1.0f});
    const auto br = mesh.add_vertex({r.x + r.width, r.y}, bottom, {1.0f, 0.0f});
    mesh.add_triangle(bl, tl, tr);
    mesh.add_triangle(tr, br, bl);
}

void Ring(UiMesh& mesh, Vec2 centre, float inner, float outer, Color color) {
    constexpr int kSegments = 32;
    // Each segment is a four-sided piece of the band, cut into two triangles. The last one ends at
    // the full turn, 32/32, and so meets the first. One ring comes to 32 * 6 = 192 vertices.
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSegments;
        const Vec2 d0{std::cos(a0), std::sin(a0)};
        const Vec2 d1{std::cos(a1), std::sin(a1)};
        Triangle(mesh, centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, color);
        Triangle(mesh, centre + d1 * outer, centre + d1 * inner, centre + d0 * inner, color);
    }
}

// The pattern, sized to the rect so that a cell shows the same picture as the board.
void Pattern(UiMesh& mesh, const Rect& r, BackdropPattern pattern, Color accent) {
    // A ninth of the width. The floor of 1 keeps unit above zero, since the loops below advance by
    // multiples of it and would never end with a step of zero.
    const float unit = std::max(r.width, 1.0f) / 9.0f;
    switch (pattern) {
        case BackdropPattern::Plain:
            return;
        case BackdropPattern::Stripes:
            for (float y = r.y + unit * 0.5f; y < r.y + r.height; y += unit * 2.0f) {
                mesh.add_quad({r.x, y, r.width, unit * 0.6f}, accent);
            }
            return;
        case BackdropPattern::Dots:
            // The condition tests the far edge of a dot, so only whole dots are drawn. At a width
            // of 900 the unit is 100, and the dots are 30 wide and start at 50, 200, 350, 500, 650
            // and 800.
            for (float y = r.y + unit * 0.5f; y + unit * 0.3f < r.y + r.height; y += unit * 1.5f) {
                for (float x = r.x + unit * 0.5f; x + unit * 0.3f < r.x + r.width;
                     x += unit * 1.5f) {
                    mesh.add_quad({x, y, unit * 0.3f, unit * 0.3f}, accent);
                }
            }
            return;
        case BackdropPattern::Waves:
            for (float y = r.y + unit; y < r.y + r.height; y += unit * 2.5f) {
                // The triangles stand side by side on one base line, each a unit wide and half a
                // unit high, which gives a row of peaks. At a width of 900 that is nine to a row,
                // with rows 250 apart.
                for (float x = r.x; x < r.x + r.width; x += unit) {
                    Triangle(mesh, {x, y}, {x + unit * 0.5f, y + unit * 0.5f}, {x + unit, y},
                             accent);
                }
            }
            return;
        case BackdropPattern::Rings: {
            // Rings about the centre, the widest inside the rect.
            const float step = std::min(r.width, r.height) / 10.0f;
            const Vec2 centre = r.center();
            // The fourth ring ends 4.3 steps from the centre, while half the shorter side is 5
            // steps, so a margin remains.
            for (int i = 1; i <= 4; ++i) {
                const float radius = step * static_cast<float>(i);
                Ring(mesh, centre, radius, radius + step * 0.3f, accent);
            }
            return;
        }
        case BackdropPattern::Checks:
            for (int row = 0; r.y + unit * static_cast<float>(row) < r.y + r.height; ++row) {
                // Even rows fill columns 0, 2, 4, 6 and 8, odd rows 1, 3, 5 and 7. The height is
                // cut at the top edge: in a rect of 900 by 1650, row 16 starts at 1600 and is only
                // 50 high.
                for (int col = (row % 2); col < 9; col += 2) {
                    const float y = r.y + unit * static_cast<float>(row);
                    mesh.add_quad({r.x + unit * static_cast<float>(col), y, unit,
                                   std::min(unit, r.y + r.height - y)},
                                  accent);
                }
            }
            return;
    }
}

// A locked look: dimmed, its hue still there to see.
Color Dimmed(Color c) {
    // Alpha is left alone, so a locked bottle is darker but no more see-through than an unlocked
    // one.
    return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a};
}

}  // namespace

void BackdropPicture::Show(const BackgroundSkin& skin) {
    skin_ = skin;
    set_vertices_dirty();
}

void BackdropPicture::populate_mesh(UiMesh& mesh) {
    const Rect r = RectOf(*this);
    Gradient(mesh, r, skin_.Top, skin_.Bottom);
    Pattern(mesh, r, skin_.Pattern, skin_.Accent);
}

void TubePicture::Show(const TubeSkin& skin, bool locked) {
    skin_ = skin;
    locked_ = locked;
    set_vertices_dirty();
}

void TubePicture::populate_mesh(UiMesh& mesh) {
    const Rect r = RectOf(*this);
    // Every colour below goes through look, water and lid included, so a locked bottle is dimmed
    // as a whole.
    auto look = [this](Color c) { return locked_ ? Dimmed(c) : c; };
    // A bottle three fifths as wide as it is tall at most, centred in the rect.
    const float w = std::min(r.width * 0.6f, r.height * 0.4f);
    // Since h is 2.5 times w, the 0.4 limit on the height keeps h within the rect. A 100 by 100
    // rect gives w = 40 and h = 100, split into a body 90 high and a lid of 10.
    const float h = w * 2.5f;
    const Rect body{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h * 0.9f};
    // The back is drawn over the body but smaller by this much on each side, so the body colour
    // shows as a rim. For w = 40 the rim is 4 wide.
    const float inset = w * 0.1f;
    mesh.add_quad(body, look(skin_.Body));
    mesh.add_quad({body.x + inset, body.y + inset, w - 2.0f * inset, body.height - 2.0f * inset},
                  look(skin_.Back));
    // Two layers of water, then the lid above the mouth.
    const float layer = (body.height - 2.0f * inset) / 4.0f;
    const Color water[2] = {{0.2f, 0.45f, 0.95f, 1.0f}, {0.95f, 0.3f, 0.3f, 1.0f}};
    // Each layer is a quarter of the inner height and k = 0 is the lowest, so blue lies under red
    // and the upper half stays empty.
    for (int k = 0; k < 2; ++k) {
        mesh.add_quad({body.x + inset, body.y + inset + layer * static_cast<float>(k),
                       w - 2.0f * inset, layer},
                      look(water[k]));
    }
    // The lid sticks out half an inset past the body on either side, 44 wide over a body of 40,
    // and fills the tenth of h that the body leaves free.
    mesh.add_quad({body.x - inset * 0.5f, body.y + body.height, w + inset, h * 0.1f},
                  look(skin_.Cover));
}
