/*
 * Holds the sprites known by name and turns images, text and custom geometry into the
 * kind-specific fields of a DrawItem. The common fields have to be set first, because an image may
 * overwrite the corners and a mesh reads local_to_world from the item. Preferred height, best fit
 * and drawing break text through the same layout_lines, so they agree on where lines end. A mesh
 * passes through two caches: rebuild_if_dirty remakes the local geometry, then fill_draw_item
 * carries it into world space, so a change shows only if the rebuild runs before the fill.
 */
#include "engine/ui/graphic.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine::ui {

// --- SpriteLibrary ----------------------------------------------------------------------------

void SpriteLibrary::add(Sprite sprite) {
    // The name is the key. Replacing in place keeps names unique, so the first match in find is
    // the only one.
    for (Sprite& s : sprites_) {
        if (s.name == sprite.name) {
            s = std::move(sprite);
            return;
        }
    }
    sprites_.push_back(std::move(sprite));
}

// The pointer leads into the vector, so an add that appends can invalidate it; use it at once or
// copy the sprite.
const Sprite* SpriteLibrary::find(std::string_view name) const {
    for (const Sprite& s : sprites_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// --- UiMesh -----------------------------------------------------------------------------------

std::uint32_t UiMesh::add_vertex(Vec2 position, Color color, Vec2 uv) {
    // The returned index is the vertex's place in the list, ready for add_triangle. It counts from
    // 0 again after clear().
    vertices.push_back({position, color, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UiMesh::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void UiMesh::add_quad(const Rect& rect, Color color) {
    const std::uint32_t bl = add_vertex(rect.min(), color, {0.0f, 0.0f});
    const std::uint32_t tl = add_vertex({rect.x, rect.y + rect.height}, color, {0.0f, 1.0f});
    const std::uint32_t tr = add_vertex(rect.max(), color, {1.0f, 1.0f});
    const std::uint32_t br = add_vertex({rect.x + rect.width, rect.y}, color, {1.0f, 0.0f});
    // Both triangles share the diagonal from bottom-left to top-right and run the same way round,
    // clockwise with y up.
    add_triangle(bl, tl, tr);
    add_triangle(tr, br, bl);
}

// --- Graphic ----------------------------------------------------------------------------------

void Graphic::set_color(const Color& color) {
    ChangeSerial::assign(color_, color);
    // The default mesh writes the colour into its vertices, so a new colour needs a rebuild; tint
    // is applied outside the mesh and needs none.
    vertices_dirty_ = true;
}

// Walks up from this object itself on each call, passing over disabled canvases; null when no
// enabled one is found.
Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        Canvas* canvas = t->game_object().get_component<Canvas>();
        if (canvas != nullptr && canvas->enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

// --- Image ------------------------------------------------------------------------------------

bool Image::set_sprite(std::string_view name) {
    const Sprite* found = world().system<SpriteLibrary>().find(name);
    if (found == nullptr) {
        log::warning("image " + game_object().name() + ": no sprite \"" + std::string(name) + "\"");
        // The previous sprite is dropped too, so a wrong name doesn't leave an old picture
        // showing.
        clear_sprite();
        return false;
    }
    // The image keeps its own copy, so replacing the library's sprite later doesn't change images
    // already set.
    ChangeSerial::assign(sprite_, *found);
    return true;
}

void Image::set_fill_amount(float amount) {
    // NaN counts as empty.
    ChangeSerial::assign(fill_amount_, amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f);
}

void Image::set_native_size() {
    RectTransform* node = rect_transform();
    if (node == nullptr || !sprite_.valid()) {
        return;
    }
    node->set_size_with_current_anchors(Axis::Horizontal, sprite_.width);
    node->set_size_with_current_anchors(Axis::Vertical, sprite_.height);
}

// Measures the image's own sprite and not the override, so a control's sprite swap doesn't disturb
// the layout.
float Image::preferred_size(Axis axis) const {
    if (!sprite_.valid()) {
        return 0.0f;
    }
    return axis == Axis::Horizontal ? sprite_.width : sprite_.height;
}

void Image::fill_draw_item(DrawItem& item) const {
    const Sprite& shown = active_sprite();
    item.sprite = shown;
    item.image_type = type_;
    item.fill_method = fill_method_;
    item.fill_amount = fill_amount_;
    item.fill_origin = fill_origin_;
    item.fill_clockwise = fill_clockwise_;
    const RectTransform* node = rect_transform();
    // Sliced and tiled images cover the whole rect, so their corners stay as the caller set them.
    const bool keeps_aspect = type_ == ImageType::Simple || type_ == ImageType::Filled;
    if (!preserve_aspect_ || !keeps_aspect || node == nullptr || shown.width <= 0.0f ||
        shown.height <= 0.0f) {
        return;
    }
    // The largest rect of the sprite's aspect inside the node's rect, keeping the pivot point.
    Rect r = node->rect();
    // An empty rect has no aspect, and the division by its height below relies on this check.
    if (r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    const float aspect = shown.width / shown.height;
    const Vec2 pivot = node->pivot();
    // The sprite is relatively wider than the rect, so the width stays and the height shrinks. A
    // 200x100 sprite in a 100x100 rect gives aspect 2 and height 50; with pivot.y 0.5 the bottom
    // edge rises by 25, which centres it.
    if (aspect > r.width / r.height) {
        const float height = r.width / aspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * aspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    const Mat4 m = node->local_to_world_matrix();
    // Same corner order as DrawItem::corners: bottom-left, top-left, top-right, bottom-right.
    const Vec3 local[4] = {{r.x, r.y, 0.0f},
                           {r.x, r.y + r.height, 0.0f},
                           {r.x + r.width, r.y + r.height, 0.0f},
                           {r.x + r.width, r.y, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        item.corners[static_cast<std::size_t>(i)] = Vec3(m * Vec4(local[i], 1.0f));
    }
}

// --- RawImage ---------------------------------------------------------------------------------

void RawImage::fill_draw_item(DrawItem& item) const {
    item.texture = texture_;
    item.uv_rect = uv_rect_;
}

// --- Text -------------------------------------------------------------------------------------

namespace {

// In UTF-8 each byte after the first of a character has the form 10xxxxxx, so counting the other
// bytes counts code points.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset of code point `n` in `text` (its size if there are fewer).
std::size_t byte_offset(std::string_view text, std::size_t n) {
    // Steps over whole code points, so a cut never splits one: in "aéb", where é takes two bytes,
    // n = 2 gives offset 3.
    std::size_t i = 0;
    while (i < text.size() && n > 0) {
        ++i;
        while (i < text.size() && is_continuation(text[i])) {
            ++i;
        }
        --n;
    }
    return i;
}

// Gives one part more than there are separators, so empty text yields one empty part and adjacent
// separators yield empty parts between them. The parts are views into the text, which must outlive
// them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

std::size_t Text::code_points(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(c); }));
}

// Keeps 1 <= min <= max whatever is passed: (0, -5) is stored as 1 and 1.
void Text::set_best_fit_sizes(int min_size, int max_size) {
    const int min = std::max(min_size, 1);
    ChangeSerial::assign(best_fit_min_, min);
    ChangeSerial::assign(best_fit_max_, std::max(max_size, min));
}

std::vector<std::string> Text::layout_lines(float width, int size) const {
    const bool wrap = horizontal_overflow_ == HorizontalOverflow::Wrap && width > 0.0f;
    // Width 100 at size 14 has 7 px characters and holds 14 of them. The small addition keeps an
    // exact fit from being rounded down a character. At least one character is allowed, or the
    // cutting loop below would never shorten the word.
    const std::size_t max_chars =
        wrap ? std::max<std::size_t>(
                   1, static_cast<std::size_t>(std::floor(width / char_width(size) + 1e-4f)))
             : std::numeric_limits<std::size_t>::max();
    std::vector<std::string> lines;
    for (std::string_view paragraph : split(text_, '\n')) {
        // A paragraph that fits is kept as written, spaces included, and an empty one becomes a
        // blank line. Only longer ones are rebuilt from their words.
        if (code_points(paragraph) <= max_chars) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string line;
        std::size_t line_chars = 0;
        for (std::string_view word : split(paragraph, ' ')) {
            std::size_t n = code_points(word);
            // A word longer than a line is cut into line-long pieces.
            while (n > max_chars) {
                // The line in progress comes before this word, so it goes out before the first
                // piece.
                if (line_chars > 0) {
                    lines.push_back(std::move(line));
                    line.clear();
                    line_chars = 0;
                }
                const std::size_t cut = byte_offset(word, max_chars);
                lines.emplace_back(word.substr(0, cut));
                word = word.substr(cut);
                n -= max_chars;
            }
            // Leading, trailing or repeated spaces give empty words; skipping them reduces each
            // run to one space.
            if (n == 0) {
                continue;
            }
            // With 9 characters to a line, "hello big world" takes "hello", then "big" since 5 + 1
            // + 3 = 9 fits; "world" would make 15 and starts a new line.
            if (line_chars == 0) {
                line = std::string(word);
                line_chars = n;
            } else if (line_chars + 1 + n <= max_chars) {
                line += ' ';
                line += word;
                line_chars += 1 + n;
            } else {
                lines.push_back(std::move(line));
                line = std::string(word);
                line_chars = n;
            }
        }
        if (line_chars > 0) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Without a rect node the width is 0, which layout_lines takes as no wrapping.
float Text::rect_width() const {
    const RectTransform* node = rect_transform();
    return node != nullptr ? node->rect().width : 0.0f;
}

float Text::preferred_width() const {
    std::size_t longest = 0;
    for (std::string_view paragraph : split(text_, '\n')) {
        longest = std::max(longest, code_points(paragraph));
    }
    return static_cast<float>(longest) * char_width(font_size_);
}

float Text::preferred_height() const {
    // layout_lines returns one blank line for empty text, which would otherwise count as a line of
    // height.
    if (text_.empty()) {
        return 0.0f;
    }
    const auto lines = layout_lines(rect_width(), font_size_);
    return static_cast<float>(lines.size()) * static_cast<float>(font_size_) * line_spacing_;
}

bool Text::fits(const Rect& rect, int size) const {
    const auto lines = layout_lines(rect.width, size);
    const float height =
        static_cast<float>(lines.size()) * static_cast<float>(size) * line_spacing_;
    if (height > rect.height + 1e-3f) {
        return false;
    }
    // Lines can still be too wide when wrapping is off, or when a single character is wider than
    // the rect.
    for (const std::string& line : lines) {
        if (static_cast<float>(code_points(line)) * char_width(size) > rect.width + 1e-3f) {
            return false;
        }
    }
    return true;
}

int Text::resolved_font_size() const {
    const RectTransform* node = rect_transform();
    if (!best_fit_ || node == nullptr) {
        return font_size_;
    }
    const Rect r = node->rect();
    // Tries sizes from the largest down and stops at the first that fits. The minimum is returned
    // untested, so text may still overflow at that size.
    for (int size = best_fit_max_; size > best_fit_min_; --size) {
        if (fits(r, size)) {
            return size;
        }
    }
    return best_fit_min_;
}

void Text::fill_draw_item(DrawItem& item) const {
    const int size = resolved_font_size();
    const RectTransform* node = rect_transform();
    const Rect r = node != nullptr ? node->rect() : Rect{};
    item.text = text_;
    item.font = font_;
    item.font_size = size;
    item.alignment = alignment_;
    item.right_to_left = right_to_left_;
    item.line_spacing = line_spacing_;
    item.lines = layout_lines(r.width, size);
    if (vertical_overflow_ == VerticalOverflow::Truncate) {
        const float line_height = static_cast<float>(size) * line_spacing_;
        // With zero or negative line spacing there is no height to divide by, so no line is
        // dropped.
        if (line_height > 0.0f) {
            // Only whole lines count: height 50 at size 14 and spacing 1 gives 3.57, so 3 lines
            // stay. item.text still holds the full string.
            const auto fit = static_cast<std::size_t>(
                std::max(0.0f, std::floor(r.height / line_height + 1e-4f)));
            if (item.lines.size() > fit) {
                item.lines.resize(fit);
            }
        }
    }
}

// --- MeshGraphic ------------------------------------------------------------------------------

void MeshGraphic::populate_mesh(UiMesh& mesh) {
    const RectTransform* node = rect_transform();
    mesh.add_quad(node != nullptr ? node->rect() : Rect{}, color());
}

void MeshGraphic::rebuild_if_dirty() {
    const RectTransform* node = rect_transform();
    const Rect r = node != nullptr ? node->rect() : Rect{};
    // The whole rect is compared, so a moved origin also triggers a rebuild.
    if (!vertices_dirty_ && r == built_rect_) {
        return;
    }
    mesh_.clear();
    // The matrix may be unchanged while the geometry is new, so the world copy has to be dropped
    // explicitly.
    world_mesh_.valid = false;
    World::guarded("populate_mesh", [&] { populate_mesh(mesh_); });
    built_rect_ = r;
    vertices_dirty_ = false;
}

const MeshGraphic::WorldMesh& MeshGraphic::world_mesh(const Mat4& m) const {
    // Compared bit for bit: 0.0 against -0.0 counts as a change, which costs only a recomputation.
    if (world_mesh_.valid && std::memcmp(&world_mesh_.local_to_world, &m, sizeof m) == 0) {
        return world_mesh_;
    }
    world_mesh_.valid = true;
    world_mesh_.local_to_world = m;
    world_mesh_.vertices.clear();
    world_mesh_.indices.clear();
    for (const UiVertex& v : mesh_.vertices) {
        world_mesh_.vertices.push_back({Vec3(m * Vec4(v.position, 0.0f, 1.0f)), v.color, v.uv});
    }
    // Whole triangles whose indices are all in range.
    const auto count = static_cast<std::uint32_t>(mesh_.vertices.size());
    // Leftover indices that don't complete a triangle are ignored: 7 indices give two triangles.
    // An overridden populate_mesh can write any index, so each is checked before it reaches the
    // renderer.
    for (std::size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
        const std::uint32_t a = mesh_.indices[i];
        const std::uint32_t b = mesh_.indices[i + 1];
        const std::uint32_t c = mesh_.indices[i + 2];
        if (a < count && b < count && c < count) {
            world_mesh_.indices.insert(world_mesh_.indices.end(), {a, b, c});
        }
    }
    return world_mesh_;
}

void MeshGraphic::fill_draw_item(DrawItem& item) const {
    item.texture = texture_;
    const WorldMesh& mesh = world_mesh(item.local_to_world);
    item.vertices = mesh.vertices;
    item.indices = mesh.indices;
}

}  // namespace engine::ui
