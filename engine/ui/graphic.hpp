#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/change_serial.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

// A picture in a texture atlas, by name, with its size in pixels.
struct Sprite {
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    Vec2 pivot{0.5f, 0.5f};
    // Left, bottom, right, top insets in pixels that a sliced image keeps unstretched.
    Vec4 border{0.0f};

    bool valid() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;
};

// The sprites known by name, for images that are given one by name.
class SpriteLibrary final : public System {
  public:
    explicit SpriteLibrary(World& /*world*/) {}
    static std::vector<FramePhase> phases() { return {}; }
    void run(FramePhase /*phase*/) override {}

    // Adds or replaces the sprite of that name.
    void add(Sprite sprite);
    const Sprite* find(std::string_view name) const;

  private:
    std::vector<Sprite> sprites_;
};

// A vertex of a custom UI mesh, in the rect's local space.
struct UiVertex {
    Vec2 position{0.0f};
    Color color = kWhite;
    Vec2 uv{0.0f};
};

// The geometry a MeshGraphic builds: vertices and triangles (three indices each).
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t add_vertex(Vec2 position, Color color, Vec2 uv);
    void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles over the rect, uv 0..1 across it.
    void add_quad(const Rect& rect, Color color);
};

class Graphic;

enum class DrawKind { Image, RawImage, Text, Mesh };
enum class ImageType { Simple, Sliced, Tiled, Filled };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0..3 the
// corners bottom-left, top-left, top-right, bottom-right; Radial180 and Radial360 0..3 the
// edges bottom, left, top, right.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

struct DrawVertex {
    Vec3 position{0.0f};
    Color color = kWhite;
    Vec2 uv{0.0f};
};

// One graphic as the renderer is to draw it, recorded by the UI system each frame.
struct DrawItem {
    DrawKind kind = DrawKind::Image;
    Ref<Graphic> graphic;
    // The canvas the item is sorted with, and what it says about how to draw.
    RenderMode render_mode = RenderMode::ScreenSpaceOverlay;
    int sort_order = 0;
    Ref<Camera> camera;  // for camera and world canvases
    // World-space corners: bottom-left, top-left, top-right, bottom-right. Screen pixels for
    // overlay canvases.
    std::array<Vec3, 4> corners{};
    // The graphic node's local-to-world matrix as the item was recorded.
    Mat4 local_to_world{1.0f};
    // The graphic's colour times its tint times the canvas-group alpha. For meshes, the tint
    // times the group alpha, which multiplies the colour of each vertex.
    Color color = kWhite;
    std::string material;
    // Drawing is limited to this rect of the screen, in pixels, when set (a RectMask above).
    std::optional<Rect> clip;

    // Image
    Sprite sprite;
    ImageType image_type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    float fill_amount = 1.0f;
    int fill_origin = 0;
    bool fill_clockwise = true;
    // Raw image and mesh
    std::string texture;
    Rect uv_rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Text
    std::string text;
    std::string font;
    int font_size = 0;  // after best fit
    Alignment alignment = Alignment::UpperLeft;
    bool right_to_left = false;
    float line_spacing = 1.0f;
    std::vector<std::string> lines;  // the text broken into lines as measured
    // Mesh, in world space
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Back to a new item; copying from an empty one keeps the buffers of the lists and texts
    // for the next item written here.
    void reset() {
        static const DrawItem fresh;
        *this = fresh;
    }
};

// Base of everything the UI draws. A graphic needs a RectTransform node and a canvas above it.
// Colour is the game's to set; tint is a second multiplier that controls (a button's colour
// transition, a toggle's checkmark) use, so that they never overwrite the game's colour.
// A graphic with raycast_target takes pointer hits over its rect whatever its alpha, so an
// invisible full-screen image blocks the input below it.
class Graphic : public ComponentKind<Graphic> {
  public:
    bool part_of_view() const override { return true; }
    const Color& color() const { return color_; }
    void set_color(const Color& color);
    float alpha() const { return color_.a; }
    void set_alpha(float alpha) { set_color(Color(Vec3(color_), alpha)); }
    const Color& tint() const { return tint_; }
    void set_tint(const Color& tint) { ChangeSerial::assign(tint_, tint); }
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool value) { raycast_target_ = value; }
    const std::string& material() const { return material_; }
    void set_material(std::string material) {
        ChangeSerial::assign(material_, std::move(material));
    }

    RectTransform* rect_transform() const { return rect_transform_of(game_object()); }
    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;

    // Asks for the geometry to be rebuilt at the next UI step (custom meshes).
    void set_vertices_dirty() {
        vertices_dirty_ = true;
        ChangeSerial::note();
    }
    bool vertices_dirty() const { return vertices_dirty_; }

    virtual DrawKind draw_kind() const = 0;
    // Fills in the kind-specific fields of a draw item whose common fields are set.
    virtual void fill_draw_item(DrawItem& item) const = 0;
    // Called by the UI system before drawing; rebuilds what set_vertices_dirty asked for.
    virtual void rebuild_if_dirty() { vertices_dirty_ = false; }

  protected:
    bool vertices_dirty_ = true;

  private:
    Color color_ = kWhite;
    Color tint_ = kWhite;
    bool raycast_target_ = true;
    std::string material_;
};

// A sprite drawn over the rect: stretched (simple), nine-sliced, tiled, or partly filled.
class Image : public ComponentBase<Image, Graphic>, public ILayoutElement {
  public:
    const Sprite& sprite() const { return sprite_; }
    void set_sprite(Sprite sprite) { ChangeSerial::assign(sprite_, std::move(sprite)); }
    // The sprite of that name from the world's SpriteLibrary; false (and no sprite) when the
    // library has none.
    bool set_sprite(std::string_view name);
    void clear_sprite() { ChangeSerial::assign(sprite_, Sprite{}); }
    // A sprite shown instead of the sprite while set (a control's sprite swap).
    const Sprite& override_sprite() const { return override_sprite_; }
    void set_override_sprite(Sprite sprite) {
        ChangeSerial::assign(override_sprite_, std::move(sprite));
    }
    // The sprite drawn: the override if set, else the sprite.
    const Sprite& active_sprite() const {
        return override_sprite_.valid() ? override_sprite_ : sprite_;
    }

    ImageType type() const { return type_; }
    void set_type(ImageType type) { ChangeSerial::assign(type_, type); }
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod method) { ChangeSerial::assign(fill_method_, method); }
    float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1.
    void set_fill_amount(float amount);
    int fill_origin() const { return fill_origin_; }
    void set_fill_origin(int origin) { ChangeSerial::assign(fill_origin_, origin); }
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool clockwise) { ChangeSerial::assign(fill_clockwise_, clockwise); }
    // Draws the sprite at its own aspect ratio, as large as fits in the rect, held at the
    // rect's pivot (centred for a centred pivot).
    bool preserve_aspect() const { return preserve_aspect_; }
    void set_preserve_aspect(bool value) { ChangeSerial::assign(preserve_aspect_, value); }

    // Sizes the rect to the sprite's pixel size.
    void set_native_size();

    DrawKind draw_kind() const override { return DrawKind::Image; }
    void fill_draw_item(DrawItem& item) const override;
    float min_size(Axis /*axis*/) const override { return 0.0f; }
    float preferred_size(Axis axis) const override;

  private:
    Sprite sprite_;
    Sprite override_sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fill_method_ = FillMethod::Radial360;
    float fill_amount_ = 1.0f;
    int fill_origin_ = 0;
    bool fill_clockwise_ = true;
    bool preserve_aspect_ = false;
};

// A texture by name, a part of it (uv_rect) stretched over the rect.
class RawImage : public ComponentBase<RawImage, Graphic> {
  public:
    const std::string& texture() const { return texture_; }
    void set_texture(std::string texture) { ChangeSerial::assign(texture_, std::move(texture)); }
    const Rect& uv_rect() const { return uv_rect_; }
    void set_uv_rect(const Rect& rect) { ChangeSerial::assign(uv_rect_, rect); }

    DrawKind draw_kind() const override { return DrawKind::RawImage; }
    void fill_draw_item(DrawItem& item) const override;

  private:
    std::string texture_;
    Rect uv_rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

// A string drawn in the rect. Measuring is an approximation that does not need the font: each
// character (code point) is half the font size wide, each line font_size × line_spacing high.
// With best fit, the size drawn is the largest from min to max size at which the text fits.
class Text : public ComponentBase<Text, Graphic>, public ILayoutElement {
  public:
    const std::string& text() const { return text_; }
    void set_text(std::string text) { ChangeSerial::assign(text_, std::move(text)); }
    const std::string& font() const { return font_; }
    void set_font(std::string font) { ChangeSerial::assign(font_, std::move(font)); }
    int font_size() const { return font_size_; }
    void set_font_size(int size) { ChangeSerial::assign(font_size_, size < 1 ? 1 : size); }
    Alignment alignment() const { return alignment_; }
    void set_alignment(Alignment alignment) { ChangeSerial::assign(alignment_, alignment); }
    // Text in a right-to-left script: the renderer reorders it for display.
    bool right_to_left() const { return right_to_left_; }
    void set_right_to_left(bool value) { ChangeSerial::assign(right_to_left_, value); }
    float line_spacing() const { return line_spacing_; }
    void set_line_spacing(float spacing) { ChangeSerial::assign(line_spacing_, spacing); }
    HorizontalOverflow horizontal_overflow() const { return horizontal_overflow_; }
    void set_horizontal_overflow(HorizontalOverflow value) {
        ChangeSerial::assign(horizontal_overflow_, value);
    }
    VerticalOverflow vertical_overflow() const { return vertical_overflow_; }
    void set_vertical_overflow(VerticalOverflow value) {
        ChangeSerial::assign(vertical_overflow_, value);
    }
    bool best_fit() const { return best_fit_; }
    void set_best_fit(bool value) { ChangeSerial::assign(best_fit_, value); }
    int best_fit_min_size() const { return best_fit_min_; }
    int best_fit_max_size() const { return best_fit_max_; }
    void set_best_fit_sizes(int min_size, int max_size);

    // The font size drawn: font_size, or the best fit for the current rect.
    int resolved_font_size() const;
    // The text broken into lines at `size`: at line breaks and, when wrapping, at spaces
    // (or inside a word longer than the width).
    std::vector<std::string> layout_lines(float width, int size) const;
    // The width of the longest line, unwrapped, and the height of the text wrapped to the
    // current rect width, at the font size.
    float preferred_width() const;
    float preferred_height() const;

    static float char_width(int font_size) { return 0.5f * static_cast<float>(font_size); }
    static std::size_t code_points(std::string_view text);

    DrawKind draw_kind() const override { return DrawKind::Text; }
    void fill_draw_item(DrawItem& item) const override;
    float min_size(Axis /*axis*/) const override { return 0.0f; }
    float preferred_size(Axis axis) const override {
        return axis == Axis::Horizontal ? preferred_width() : preferred_height();
    }

  private:
    bool fits(const Rect& rect, int size) const;
    float rect_width() const;

    std::string text_;
    std::string font_;
    int font_size_ = 14;
    Alignment alignment_ = Alignment::UpperLeft;
    bool right_to_left_ = false;
    float line_spacing_ = 1.0f;
    HorizontalOverflow horizontal_overflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_overflow_ = VerticalOverflow::Truncate;
    bool best_fit_ = false;
    int best_fit_min_ = 10;
    int best_fit_max_ = 40;
};

// A graphic with geometry of its own. Derive and override populate_mesh (positions in the
// rect's local space, as rect() gives it); call set_vertices_dirty() when what it draws
// changes. The mesh is also rebuilt when the rect changes size. The default is one quad over
// the rect in the graphic's colour.
class MeshGraphic : public ComponentBase<MeshGraphic, Graphic> {
  public:
    const std::string& texture() const { return texture_; }
    void set_texture(std::string texture) { ChangeSerial::assign(texture_, std::move(texture)); }

    virtual void populate_mesh(UiMesh& mesh);
    // The mesh as last built.
    const UiMesh& mesh() const { return mesh_; }

    DrawKind draw_kind() const override { return DrawKind::Mesh; }
    void fill_draw_item(DrawItem& item) const override;
    void rebuild_if_dirty() override;

  private:
    // The mesh in world space, kept while neither the mesh nor the node's matrix changes.
    struct WorldMesh {
        bool valid = false;
        Mat4 local_to_world{1.0f};
        std::vector<DrawVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    const WorldMesh& world_mesh(const Mat4& local_to_world) const;

    std::string texture_;
    UiMesh mesh_;
    Rect built_rect_{};
    mutable WorldMesh world_mesh_;
};

}  // namespace engine::ui
