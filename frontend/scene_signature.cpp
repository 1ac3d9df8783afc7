/*
 * Folds the screen size, the cameras, the mesh renderers and the UI draw list into one 64-bit
 * value that tells whether a new frame needs drawing. scene_signature walks the world and hands
 * each object to a helper, and the helpers feed one running hash. The result depends on the order
 * of the values as well as on the values, so the same objects listed in another order give another
 * signature.
 */
#include "frontend/scene_signature.hpp"

#include <cstring>
#include <string>
#include <type_traits>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_system.hpp"

namespace frontend {
namespace {

// FNV-1a over the bytes of what is added.
class Hash {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ p[i]) * 1099511628211ull;
        }
    }
    // Hashes the object's bytes, not its value: 0.0f and -0.0f differ, and a pointer counts as its
    // address.
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) {
        // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
        // feeds other bytes than "a" then "bc".
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const glm::mat4& m) { bytes(glm::value_ptr(m), sizeof(float) * 16); }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

void add_camera(Hash& h, const engine::Camera& camera) {
    h.add(camera.enabled());
    h.add(camera.depth());
    h.add(camera.clear_flags());
    h.add(camera.clear_color());
    h.add(camera.culling_mask());
    const engine::PixelRect rect = camera.pixel_rect();
    h.add(rect.x);
    h.add(rect.y);
    h.add(rect.width);
    h.add(rect.height);
    // One product covers both the camera's placement and its projection.
    h.add(camera.projection_matrix() * camera.view_matrix());
}

void add_mesh(Hash& h, const engine::MeshRenderer& renderer) {
    h.add(renderer.enabled());
    // A disabled renderer counts by its flag alone, so moving or recolouring it while it is hidden
    // does not change the signature.
    if (!renderer.enabled()) {
        return;
    }
    h.add(renderer.layer());
    h.add(renderer.color());
    h.add(renderer.transform().local_to_world_matrix());
    // A renderer's mesh is read-only to it: another shape is another mesh, so the mesh's
    // address stands for its vertices.
    const engine::Mesh& mesh = renderer.mesh();
    h.add(&mesh);
    h.add(mesh.vertices.size());
    h.add(mesh.triangles.size());
}

void add_item(Hash& h, const engine::ui::DrawItem& item) {
    h.add(item.kind);
    h.add(item.graphic.get());
    h.add(item.render_mode);
    h.add(item.sort_order);
    h.add(item.camera.get());
    h.add(item.corners);
    h.add(item.color);
    h.add(item.material);
    // The flag keeps an item without a clip apart from one that has it, as the clip's own bytes
    // are added only when there is one.
    h.add(item.clip.has_value());
    if (item.clip) {
        h.add(*item.clip);
    }
    h.add(item.sprite.name);
    h.add(item.image_type);
    h.add(item.fill_method);
    h.add(item.fill_amount);
    h.add(item.fill_origin);
    h.add(item.fill_clockwise);
    h.add(item.texture);
    h.add(item.uv_rect);
    h.add(item.font_size);
    h.add(item.alignment);
    h.add(item.right_to_left);
    h.add(item.line_spacing);
    h.add(item.lines.size());
    for (const std::string& line : item.lines) {
        h.add(line);
    }
    h.bytes(item.vertices.data(), item.vertices.size() * sizeof(engine::ui::DrawVertex));
    h.bytes(item.indices.data(), item.indices.size() * sizeof(std::uint32_t));
}

}  // namespace

std::uint64_t scene_signature(engine::World& world) {
    Hash h;
    h.add(engine::Screen::width());
    h.add(engine::Screen::height());
    for (const engine::Camera* camera : world.find_objects_of_type<engine::Camera>()) {
        add_camera(h, *camera);
    }
    for (const engine::MeshRenderer* mesh : world.find_objects_of_type<engine::MeshRenderer>()) {
        add_mesh(h, *mesh);
    }
    if (const auto* ui = world.find_system<engine::ui::UiSystem>()) {
        h.add(ui->draw_list().size());
        for (const engine::ui::DrawItem& item : ui->draw_list()) {
            add_item(h, item);
        }
    }
    return h.value();
}

}  // namespace frontend
