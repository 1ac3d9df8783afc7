#include "frontend/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "engine/anim/particle_renderer.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/log.hpp"
#include "engine/l10n/bidi.hpp"
#include "engine/paint/paintable_surface.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_system.hpp"
#include "frontend/raster.hpp"

namespace frontend {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::DrawItem;
using engine::ui::DrawKind;

float Lighting::brightness(const glm::vec3& normal) const {
    return brightness(normal, glm::normalize(toward_light));
}

float Lighting::brightness(const glm::vec3& normal, const glm::vec3& unit_toward_light) const {
    const float diffuse = std::max(0.0f, glm::dot(normal, unit_toward_light));
    return ambient + (1.0f - ambient) * diffuse;
}

namespace {

// A point to draw: a position in world space (screen pixels for overlay UI), with what the
// rasterizer interpolates.
struct Point {
    Vec3 position{0.0f};
    Vec4 color{1.0f};
    Vec2 uv{0.0f};
};

// How one group of draws reaches the framebuffer: straight from screen pixels (overlay UI) or
// through a camera's view and projection.
struct Pass {
    const engine::Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 view_projection{1.0f};
    glm::vec2 scale{1.0f};  // framebuffer pixels per screen pixel
    RasterState state;

    // Framebuffer pixels of a point; false when it is behind the camera.
    bool to_framebuffer(const Vec3& p, glm::vec2& out) const {
        if (camera == nullptr) {
            out = glm::vec2(p) * scale;
            return true;
        }
        const glm::vec4 clip = view_projection * glm::vec4(p, 1.0f);
        if (!(clip.w > 1e-6f)) {
            return false;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        out = {state.viewport.x + (ndc.x * 0.5f + 0.5f) * state.viewport.width,
               state.viewport.y + (ndc.y * 0.5f + 0.5f) * state.viewport.height};
        return true;
    }
};

// Linear fog as the render settings have it when the frame starts; off leaves colours as given.
struct Fog {
    bool on = engine::RenderSettings::fog();
    Vec4 color = engine::RenderSettings::fog_color();
    float start = engine::RenderSettings::fog_start_distance();
    float end = engine::RenderSettings::fog_end_distance();

    // `surface` seen at `distance` along the camera's view, with fog on.
    Vec4 apply(const Vec4& surface, float distance) const {
        const float share = end > start ? std::clamp((distance - start) / (end - start), 0.0f, 1.0f)
                                        : (distance >= end ? 1.0f : 0.0f);
        return Vec4(glm::mix(Vec3(surface), Vec3(color), share), surface.a);
    }
};

// What cameras draw in the world, and the UI they place.
struct Drawables {
    std::vector<engine::MeshRenderer*> meshes;
    std::vector<engine::SpriteRenderer*> sprites;  // by sorting order
    std::vector<engine::LineRenderer*> lines;
    std::vector<engine::PaintableSurface*> painted;
    std::vector<engine::ParticleSystem*> particles;
    const engine::Textures* textures = nullptr;
    const std::vector<DrawItem>* items = nullptr;
};

// Enabled components of type T on active objects, in creation order.
template <class T>
std::vector<T*> enabled_of_type(engine::World& world) {
    std::vector<T*> found = world.find_objects_of_type<T>();
    std::erase_if(found, [](const T* c) { return !c->enabled(); });
    return found;
}

Rgba8 to_rgba8(const Vec4& c) {
    auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

void fill(Framebuffer& fb, const PixelBox& box, Rgba8 color) {
    if (box.empty()) {
        return;
    }
    const std::uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    const auto width = static_cast<std::size_t>(box.x1 - box.x0);
    std::uint8_t* first = &fb.pixels[fb.offset(box.x0, box.y0)];
    for (std::size_t i = 0; i < width; ++i) {
        std::memcpy(first + i * 4, bytes, 4);
    }
    for (int y = box.y0 + 1; y < box.y1; ++y) {
        std::memcpy(&fb.pixels[fb.offset(box.x0, y)], first, width * 4);
    }
}

// Pixels whose centres fall inside a rect of framebuffer pixels.
PixelBox centres_inside(float x, float y, float width, float height) {
    auto first = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    return {first(x), first(y), first(x + width), first(y + height)};
}

float wrap360(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

// Whether the point at `uv` (0..1 over the image, from its bottom-left) is inside the filled
// part of a filled image. A radial fill sweeps `fill_amount` of its whole turn (a quarter
// about a corner, a half about an edge's midpoint, a full turn about the centre), clockwise
// from the counter-clockwise end of its range when fill_clockwise is set.
bool inside_fill(const DrawItem& item, Vec2 uv) {
    const float amount = item.fill_amount;
    const int origin = item.fill_origin;
    switch (item.fill_method) {
        case engine::ui::FillMethod::Horizontal:
            return origin == 1 ? uv.x >= 1.0f - amount : uv.x <= amount;
        case engine::ui::FillMethod::Vertical:
            return origin == 1 ? uv.y >= 1.0f - amount : uv.y <= amount;
        default:
            break;
    }
    Vec2 pivot;
    float span = 0.0f;
    float clockwise_start = 0.0f;  // degrees, counter-clockwise from +x
    const int o = ((origin % 4) + 4) % 4;
    if (item.fill_method == engine::ui::FillMethod::Radial90) {
        static constexpr Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float starts[4] = {90, 0, 270, 180};
        pivot = corners[o];
        span = 90.0f;
        clockwise_start = starts[o];
    } else if (item.fill_method == engine::ui::FillMethod::Radial180) {
        static constexpr Vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float starts[4] = {180, 90, 0, 270};
        pivot = edges[o];
        span = 180.0f;
        clockwise_start = starts[o];
    } else {
        static constexpr float starts[4] = {270, 180, 90, 0};
        pivot = {0.5f, 0.5f};
        span = 360.0f;
        clockwise_start = starts[o];
    }
    const Vec2 d = uv - pivot;
    const float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    const float swept = item.fill_clockwise ? wrap360(clockwise_start - angle)
                                            : wrap360(angle - (clockwise_start - span));
    return swept <= amount * span;
}

// std::floor to an int without the library call, for values inside int's range.
int floor_to_int(float v) {
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}

// Bilinear coverage of a glyph at uv (0..1 across, 0 at the top row), 0 outside it.
float sample_coverage(const GlyphBitmap& glyph, Vec2 uv) {
    const float fx = uv.x * static_cast<float>(glyph.width) - 0.5f;
    const float fy = uv.y * static_cast<float>(glyph.height) - 0.5f;
    const int x0 = floor_to_int(fx);
    const int y0 = floor_to_int(fy);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= glyph.width || y >= glyph.height) {
            return 0.0f;
        }
        return static_cast<float>(glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x]) /
               255.0f;
    };
    const float top = at(x0, y0) * (1.0f - tx) + at(x0 + 1, y0) * tx;
    const float bottom = at(x0, y0 + 1) * (1.0f - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1.0f - ty) + bottom * ty;
}

std::vector<engine::Camera*> cameras_by_depth(engine::World& world) {
    std::vector<engine::Camera*> cameras = enabled_of_type<engine::Camera>(world);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const auto* a, const auto* b) { return a->depth() < b->depth(); });
    return cameras;
}

// How a camera's picture lands on a target of `whole` pixels, `scale` of them a screen pixel;
// none when its rect misses the target.
std::optional<Pass> camera_pass(const engine::Camera& camera, glm::vec2 scale,
                                const PixelBox& whole) {
    const engine::PixelRect rect = camera.pixel_rect();
    Pass pass;
    pass.camera = &camera;
    pass.scale = scale;
    pass.state.viewport = {rect.x * scale.x, rect.y * scale.y, rect.width * scale.x,
                           rect.height * scale.y};
    pass.state.scissor =
        whole.intersect(centres_inside(pass.state.viewport.x, pass.state.viewport.y,
                                       pass.state.viewport.width, pass.state.viewport.height));
    if (pass.state.scissor.empty()) {
        return std::nullopt;
    }
    return pass;
}

// The enabled components of a camera's object that post-process its picture, in order.
std::vector<engine::IRenderImageHandler*> image_handlers(const engine::Camera& camera) {
    std::vector<engine::IRenderImageHandler*> handlers;
    for (const auto& c : camera.game_object().components()) {
        if (auto* handler = dynamic_cast<engine::IRenderImageHandler*>(c.get());
            handler != nullptr && c->enabled() && !c->is_destroy_pending()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

// The camera that draws an item, none for an item drawn as overlay.
const engine::Camera* item_camera(const DrawItem& item) {
    return item.render_mode == engine::ui::RenderMode::ScreenSpaceOverlay ? nullptr
                                                                          : item.camera.get();
}

}  // namespace

// What drawing a mesh needs of its renderer and object, read before meshes are drawn on
// several threads.
struct MeshDraw {
    const engine::Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    Vec4 color{1.0f};
};

// Where a camera looks from, as drawing meshes needs it.
struct Eye {
    bool orthographic = false;
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 position{0.0f};
    float near = 0.0f;
};

// The vertices of the mesh being drawn, in the world, in clip space and on the screen (where
// no cut can move them), kept between meshes for their storage.
struct MeshScratch {
    std::vector<Vec3> world;
    std::vector<glm::vec4> clip;
    std::vector<ScreenVertex> screen;
    std::vector<char> uncut;
};

struct Renderer::Impl {
    Renderer& self;
    Framebuffer& fb;
    std::vector<float>& depth;
    Raster& raster;
    const Vec3 light_direction;
    glm::vec2 scale;
    glm::vec2 framebuffer_size;
    Fog fog;

    // `filler` fills `target` and `depth_buffer`.
    Impl(Renderer& renderer, Framebuffer& target, std::vector<float>& depth_buffer, Raster& filler,
         glm::vec2 pixels_per_screen_pixel)
        : self(renderer),
          fb(target),
          depth(depth_buffer),
          raster(filler),
          light_direction(glm::normalize(renderer.options_.lighting.toward_light)),
          scale(pixels_per_screen_pixel),
          framebuffer_size(static_cast<float>(target.width), static_cast<float>(target.height)) {}

    void clear(const engine::Camera& camera, const PixelBox& box) {
        const engine::CameraClear flags = camera.clear_flags();
        if (flags == engine::CameraClear::Nothing) {
            return;
        }
        raster.flush();
        if (flags == engine::CameraClear::Color) {
            fill(fb, box, to_rgba8(camera.clear_color()));
        }
        for (int y = box.y0; y < box.y1; ++y) {
            float* row = &depth[static_cast<std::size_t>(y) * fb.width];
            std::fill(row + box.x0, row + box.x1, 1.0f);
        }
    }

    // A colour at a world point, faded into the fog by its distance along the view.
    Vec4 fogged(const Pass& pass, const Vec4& color, const Vec3& p) const {
        return fog.on ? fog.apply(color, (pass.view * glm::vec4(p, 1.0f)).z) : color;
    }

    // One camera's picture: clear, meshes, paint surfaces, lines, sprites, particles, then the UI
    // it places.
    void draw_camera(Pass& pass, const Drawables& scene) {
        const engine::Camera* camera = pass.camera;
        pass.view = camera->view_matrix();
        pass.view_projection = camera->projection_matrix() * pass.view;
        clear(*camera, pass.state.scissor);
        draw_meshes(pass, *camera, scene.meshes);
        draw_painted(pass, *camera, scene.painted);
        draw_lines(pass, *camera, scene.lines);
        draw_sprites(pass, *camera, scene.sprites, scene.textures);
        draw_particles(pass, *camera, scene.particles);

        // The UI this camera places shows in front of the meshes nearer than it is, without
        // hiding what comes after it.
        pass.state.depth_test = true;
        pass.state.depth_write = false;
        for (const DrawItem& item : *scene.items) {
            if (item_camera(item) != camera) {
                continue;
            }
            const engine::ui::Graphic* graphic = item.graphic.get();
            if (graphic != nullptr &&
                !camera->culling_mask().contains(graphic->game_object().layer())) {
                continue;
            }
            draw_item(item_pass(pass, item), item);
        }
    }

    // Each segment a quad across the line, turned to face the camera, its width following the
    // length run from the first point; blended and hidden behind nearer meshes.
    void draw_lines(const Pass& pass, const engine::Camera& camera,
                    const std::vector<engine::LineRenderer*>& lines) {
        const engine::Transform& eye = camera.transform();
        Pass blended = pass;
        blended.state.depth_test = true;
        blended.state.depth_write = false;
        const PlainColour flat;
        for (const engine::LineRenderer* line : lines) {
            if (!camera.culling_mask().contains(line->game_object().layer())) {
                continue;
            }
            const std::vector<Vec3>& points = line->positions();
            float total = 0.0f;
            for (std::size_t i = 1; i < points.size(); ++i) {
                total += glm::length(points[i] - points[i - 1]);
            }
            auto width_at = [&](float run) {
                const float t = total > 0.0f ? run / total : 0.0f;
                return line->start_width() + (line->end_width() - line->start_width()) * t;
            };
            float run = 0.0f;
            for (std::size_t i = 1; i < points.size(); ++i) {
                const Vec3 a = points[i - 1];
                const Vec3 b = points[i];
                const float length = glm::length(b - a);
                const Vec3 view_dir =
                    camera.orthographic() ? eye.forward() : (a + b) * 0.5f - eye.position();
                const Vec3 across = glm::cross(b - a, view_dir);
                const float across_length = glm::length(across);
                if (!(length > 0.0f) || !(across_length > 1e-12f)) {
                    run += length;
                    continue;
                }
                const Vec3 side = across / across_length * 0.5f;
                const Vec3 side_a = side * width_at(run);
                run += length;
                const Vec3 side_b = side * width_at(run);
                auto point = [&](const Vec3& p) {
                    return Point{p, fogged(pass, line->color(), p), {}};
                };
                const Point a0 = point(a - side_a);
                const Point a1 = point(a + side_a);
                const Point b1 = point(b + side_b);
                const Point b0 = point(b - side_b);
                triangle(blended, a0, a1, b1, flat);
                triangle(blended, b1, b0, a0, flat);
            }
        }
    }

    template <class Shade>
    void triangle(const Pass& pass, const Point& a, const Point& b, const Point& c, Shade&& shade) {
        auto clip = [&](const Point& p) {
            if (pass.camera != nullptr) {
                return ClipVertex{transform_point(pass.view_projection, p.position), p.color, p.uv};
            }
            // Screen pixels onto the whole framebuffer.
            const glm::vec2 ndc =
                glm::vec2(p.position) * pass.scale / framebuffer_size * 2.0f - 1.0f;
            return ClipVertex{glm::vec4(ndc, 0.0f, 1.0f), p.color, p.uv};
        };
        raster.triangle(pass.state, clip(a), clip(b), clip(c), shade);
    }

    void draw_meshes(const Pass& pass, const engine::Camera& camera,
                     const std::vector<engine::MeshRenderer*>& meshes) {
        const engine::Transform& view_from = camera.transform();
        const Eye eye{camera.orthographic(), view_from.forward(), view_from.position(),
                      camera.near_clip_plane()};
        const glm::mat4 view = camera.view_matrix();
        std::vector<std::pair<float, MeshDraw>> see_through;
        std::vector<MeshDraw> solid;
        for (engine::MeshRenderer* mesh : meshes) {
            if (!camera.culling_mask().contains(mesh->layer())) {
                continue;
            }
            const MeshDraw draw{&mesh->mesh(), mesh->transform().local_to_world_matrix(),
                                mesh->color()};
            if (mesh->transparent()) {
                const Vec3 at = Vec3(view * glm::vec4(mesh->transform().position(), 1.0f));
                see_through.emplace_back(at.z, draw);
                continue;
            }
            solid.push_back(draw);
        }
        Pass opaque = pass;
        opaque.state.depth_test = true;
        opaque.state.depth_write = true;
        draw_solid_meshes(opaque, eye, solid);

        std::stable_sort(see_through.begin(), see_through.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        Pass blended = pass;
        blended.state.depth_test = true;
        blended.state.depth_write = false;
        MeshScratch scratch;
        for (const auto& entry : see_through) {
            draw_mesh(blended, eye, entry.second, false, raster.batch(), scratch);
        }
    }

    // The opaque meshes in their order, a few dozen to a batch, the batches recorded by the
    // fill workers at once.
    void draw_solid_meshes(const Pass& pass, const Eye& eye, const std::vector<MeshDraw>& draws) {
        constexpr std::size_t kMeshesPerBatch = 32;
        const auto count = static_cast<int>((draws.size() + kMeshesPerBatch - 1) / kMeshesPerBatch);
        if (count == 0) {
            return;
        }
        const std::vector<TriangleBatch*> batches = raster.parallel_batches(count);
        std::vector<MeshScratch> scratch(static_cast<std::size_t>(count));
        const auto record = [&](int k) {
            const auto batch = static_cast<std::size_t>(k);
            const std::size_t end = std::min(draws.size(), (batch + 1) * kMeshesPerBatch);
            for (std::size_t i = batch * kMeshesPerBatch; i < end; ++i) {
                draw_mesh(pass, eye, draws[i], true, *batches[batch], scratch[batch]);
            }
        };
        raster.workers().run(count, record);
    }

    // Sprites in sorting order (stable, so ties keep creation order), each a quad of its size
    // centred on its object in the object's xy plane, tested against the depth of the meshes
    // without writing it, and blended by its alpha.
    void draw_sprites(const Pass& pass, const engine::Camera& camera,
                      const std::vector<engine::SpriteRenderer*>& sprites,
                      const engine::Textures* textures) {
        Pass blended = pass;
        blended.state.depth_test = true;
        blended.state.depth_write = false;
        for (const engine::SpriteRenderer* sprite : sprites) {
            if (!camera.culling_mask().contains(sprite->game_object().layer())) {
                continue;
            }
            const glm::mat4 model = sprite->transform().local_to_world_matrix();
            const Vec2 half = sprite->size() * 0.5f;
            auto corner = [&](float x, float y) {
                return Vec3(model * glm::vec4(x * half.x, y * half.y, 0.0f, 1.0f));
            };
            const Vec4 tint = sprite->color();
            const std::shared_ptr<engine::Texture2D> texture =
                textures != nullptr ? textures->find(sprite->sprite()) : nullptr;
            const engine::Texture2D* image =
                texture != nullptr && texture->width() > 0 && texture->height() > 0 ? texture.get()
                                                                                    : nullptr;
            // Without a texture the uv stays 0 and the quad is one flat colour.
            const float u = image != nullptr ? 1.0f : 0.0f;
            auto point = [&](float x, float y, Vec2 uv) {
                const Vec3 p = corner(x, y);
                return Point{p, fogged(pass, tint, p), uv};
            };
            const Point bl = point(-1, -1, {0, 0});
            const Point tl = point(-1, 1, {0, u});
            const Point tr = point(1, 1, {u, u});
            const Point br = point(1, -1, {u, 0});
            // The nearest texel (rows from the bottom, like uv), tinted.
            auto shade = [image](const Vec4& color, Vec2 uv) {
                if (image == nullptr) {
                    return color;
                }
                auto texel_index = [](float t, int count) {
                    return std::clamp(floor_to_int(t * static_cast<float>(count)), 0, count - 1);
                };
                const engine::Color32 t = image->get_pixel(texel_index(uv.x, image->width()),
                                                           texel_index(uv.y, image->height()));
                return color * (Vec4(t.r, t.g, t.b, t.a) / 255.0f);
            };
            triangle(blended, bl, tl, tr, shade);
            triangle(blended, tr, br, bl, shade);
        }
    }

    // The live particles of each system, as squares of its start size facing the camera, in
    // its start colour tinted by its renderer's material and fading out with age; tested
    // against the depth of the meshes without writing it, like the sprites.
    void draw_particles(const Pass& pass, const engine::Camera& camera,
                        const std::vector<engine::ParticleSystem*>& systems) {
        Pass blended = pass;
        blended.state.depth_test = true;
        blended.state.depth_write = false;
        const Vec3 right = camera.transform().right();
        const Vec3 up = camera.transform().up();
        const PlainColour flat;
        for (const engine::ParticleSystem* system : systems) {
            const engine::GameObject& object = system->game_object();
            const auto* look = object.get_component<engine::ParticleSystemRenderer>();
            if (!camera.culling_mask().contains(object.layer()) ||
                (look != nullptr && !look->enabled())) {
                continue;
            }
            Vec4 color = system->start_color();
            if (look != nullptr && look->shared_material() != nullptr) {
                color *= look->shared_material()->color();
            }
            const float lifetime = system->start_lifetime();
            const float half = system->start_size() * 0.5f;
            const Vec3 across = right * half;
            const Vec3 along = up * half;
            for (const engine::ParticleSystem::Particle& particle : system->particles()) {
                const float age = static_cast<float>(engine::micros_to_seconds(particle.age));
                const Vec4 faded(Vec3(color),
                                 color.a * std::clamp(1.0f - age / lifetime, 0.0f, 1.0f));
                const Vec3 centre = particle.position();
                const Point bl{centre - across - along, faded, {}};
                const Point tl{centre - across + along, faded, {}};
                const Point tr{centre + across + along, faded, {}};
                const Point br{centre + across - along, faded, {}};
                triangle(blended, bl, tl, tr, flat);
                triangle(blended, tr, br, bl, flat);
            }
        }
    }

    // Each paint surface as a film over what it covers: its colour, mottled texel by texel so
    // that the dirt reads as grime, with each texel's dirt as its opacity. Tested against the
    // meshes' depth without writing it, after the meshes.
    void draw_painted(const Pass& pass, const engine::Camera& camera,
                      const std::vector<engine::PaintableSurface*>& surfaces) {
        Pass blended = pass;
        blended.state.depth_test = true;
        blended.state.depth_write = false;
        for (const engine::PaintableSurface* painted : surfaces) {
            if (!camera.culling_mask().contains(painted->game_object().layer())) {
                continue;
            }
            const engine::PaintSurface& surface = painted->surface();
            const std::array<Vec3, 4> k = painted->world_corners();
            Vec3 normal = glm::cross(k[1] - k[0], k[3] - k[0]);
            if (!(glm::length(normal) > 1e-12f)) {
                continue;
            }
            normal = glm::normalize(normal);
            const Vec3 view_dir = camera.orthographic() ? camera.transform().forward()
                                                        : k[0] - camera.transform().position();
            if (glm::dot(normal, view_dir) > 0.0f) {
                normal = -normal;
            }
            const Vec4 base = painted->color();
            const Vec4 lit(Vec3(base) * self.options_.lighting.brightness(normal, light_direction),
                           base.a);
            auto shade = [dirt_map = &surface](const Vec4& color, Vec2 uv) {
                const int x =
                    std::clamp(static_cast<int>(uv.x * static_cast<float>(dirt_map->width())), 0,
                               dirt_map->width() - 1);
                const int y =
                    std::clamp(static_cast<int>(uv.y * static_cast<float>(dirt_map->height())), 0,
                               dirt_map->height() - 1);
                const float dirt = dirt_map->texel_dirt(x, y);
                if (!(dirt > 0.0f)) {
                    return Vec4(0.0f);
                }
                // A fixed pattern of darker and lighter texels.
                const auto hash = static_cast<std::uint32_t>(x) * 73856093u ^
                                  static_cast<std::uint32_t>(y) * 19349663u;
                const float mottle = 0.75f + 0.5f * static_cast<float>(hash % 97u) / 96.0f;
                return Vec4(glm::min(Vec3(color) * mottle, Vec3(1.0f)), color.a * dirt);
            };
            const Point a{k[0], lit, {0, 0}};
            const Point b{k[1], lit, {1, 0}};
            const Point c{k[2], lit, {1, 1}};
            const Point d{k[3], lit, {0, 1}};
            triangle(blended, a, b, c, shade);
            triangle(blended, c, d, a, shade);
        }
    }

    // `opaque`: the mesh hides what is behind it, so a closed mesh's faces turned away from the
    // camera, always behind its own front faces, are left out when the camera is outside it
    // (every vertex beyond the near plane, so that no cut opens it). Reads only what it is
    // given, so meshes can be drawn on several threads at once.
    void draw_mesh(const Pass& pass, const Eye& eye, const MeshDraw& draw, bool opaque,
                   TriangleBatch& out, MeshScratch& scratch) const {
        const engine::Mesh& mesh = *draw.mesh;
        const glm::mat4& model = draw.model;
        // Each vertex moved into the world, into clip space and, where no cut can move it, onto
        // the screen once.
        scratch.world.clear();
        scratch.clip.clear();
        scratch.screen.resize(mesh.vertices.size());
        scratch.uncut.resize(mesh.vertices.size());
        bool beyond_near_plane = true;
        const glm::mat4 to_view = pass.view * model;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vec3& v = mesh.vertices[i];
            const Vec3 w = Vec3(transform_point(model, v));
            scratch.world.push_back(w);
            scratch.clip.push_back(transform_point(pass.view_projection, w));
            scratch.uncut[i] =
                to_screen_uncut(scratch.clip.back(), pass.state.viewport, scratch.screen[i]);
            // The view looks along +z.
            beyond_near_plane = beyond_near_plane && transform_point(to_view, v).z > eye.near;
        }
        const bool cull_back_faces = opaque && mesh.closed && beyond_near_plane;
        // A mirroring transform turns the winding over, and with it which faces look away.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        const Vec4 base = draw.color;
        const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
        const PlainColour flat;
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const std::uint32_t ia = mesh.triangles[i];
            const std::uint32_t ib = mesh.triangles[i + 1];
            const std::uint32_t ic = mesh.triangles[i + 2];
            if (ia >= count || ib >= count || ic >= count) {
                continue;
            }
            const Vec3& a = scratch.world[ia];
            const Vec3& b = scratch.world[ib];
            const Vec3& c = scratch.world[ic];
            Vec3 normal = glm::cross(b - a, c - a);
            const float length = glm::length(normal);
            if (!(length > 1e-12f)) {
                continue;
            }
            normal /= length;
            // Faces are lit on the side the camera sees.
            const Vec3 view_dir = eye.orthographic ? eye.forward : a - eye.position;
            const bool lit_side_behind = glm::dot(normal, view_dir) > 0.0f;
            if (cull_back_faces && lit_side_behind != mirrored) {
                continue;
            }
            if (lit_side_behind) {
                normal = -normal;
            }
            const float light = self.options_.lighting.brightness(normal, light_direction);
            const Vec4 color(Vec3(base) * light, base.a);
            // Without fog the face is one colour, and its corners are on the screen already
            // unless it needs cutting.
            if (!fog.on && scratch.uncut[ia] && scratch.uncut[ib] && scratch.uncut[ic]) {
                out.flat_triangle(pass.state, scratch.screen[ia], scratch.screen[ib],
                                  scratch.screen[ic], color);
                continue;
            }
            auto corner = [&](std::uint32_t index, const Vec3& p) {
                return ClipVertex{scratch.clip[index], fogged(pass, color, p), {}};
            };
            out.triangle(pass.state, corner(ia, a), corner(ib, b), corner(ic, c), flat);
        }
    }

    void draw_item(const Pass& pass, const DrawItem& item) {
        const auto& k = item.corners;
        switch (item.kind) {
            case DrawKind::Image:
            case DrawKind::RawImage: {
                const bool fill = item.kind == DrawKind::Image &&
                                  item.image_type == engine::ui::ImageType::Filled &&
                                  item.fill_amount < 1.0f;
                if (fill && !(item.fill_amount > 0.0f)) {
                    return;
                }
                // The uv only matters to a partial fill; without one the quad is flat.
                const float u = fill ? 1.0f : 0.0f;
                const Point bl{k[0], item.color, {0, 0}};
                const Point tl{k[1], item.color, {0, u}};
                const Point tr{k[2], item.color, {u, u}};
                const Point br{k[3], item.color, {u, 0}};
                auto shade = [fill, filled = &item](const Vec4& color, Vec2 uv) {
                    return !fill || inside_fill(*filled, uv) ? color : Vec4(0.0f);
                };
                triangle(pass, bl, tl, tr, shade);
                triangle(pass, tr, br, bl, shade);
                return;
            }
            case DrawKind::Mesh: {
                const auto count = static_cast<std::uint32_t>(item.vertices.size());
                const PlainColour flat;
                for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3) {
                    Point p[3];
                    bool valid = true;
                    for (std::size_t j = 0; j < 3; ++j) {
                        const std::uint32_t index = item.indices[i + j];
                        if (index >= count) {
                            valid = false;
                            break;
                        }
                        const auto& v = item.vertices[index];
                        p[j] = {v.position, v.color * item.color, v.uv};
                    }
                    if (valid) {
                        triangle(pass, p[0], p[1], p[2], flat);
                    }
                }
                return;
            }
            case DrawKind::Text:
                draw_text(pass, item);
                return;
        }
    }

    void draw_text(const Pass& pass, const DrawItem& item) {
        Font& font = self.font_;
        const engine::ui::Graphic* graphic = item.graphic.get();
        const engine::ui::RectTransform* node =
            graphic != nullptr ? graphic->rect_transform() : nullptr;
        if (!font.loaded() || node == nullptr || item.font_size <= 0 || item.lines.empty()) {
            return;
        }
        const engine::ui::Rect r = node->rect();
        if (!(r.width > 0.0f) || !(r.height > 0.0f)) {
            return;
        }
        // The rect's local space (where the lines were laid out, in font-size units) onto the
        // item's corners.
        const Vec3 origin = item.corners[0];
        const Vec3 across = (item.corners[3] - origin) / r.width;
        const Vec3 up = (item.corners[1] - origin) / r.height;
        auto world = [&](float x, float y) { return origin + (x - r.x) * across + (y - r.y) * up; };

        // Glyphs are drawn from bitmaps made at the size the text has on the framebuffer.
        glm::vec2 bottom;
        glm::vec2 top;
        if (!pass.to_framebuffer(item.corners[0], bottom) ||
            !pass.to_framebuffer(item.corners[1], top)) {
            return;
        }
        const float pixels_per_unit = glm::length(top - bottom) / r.height;
        const float font_size = static_cast<float>(item.font_size);
        const int pixel_height =
            std::min(static_cast<int>(std::lround(font_size * pixels_per_unit)), 512);
        if (pixel_height < 1) {
            return;
        }
        const float units_per_texel = font_size / static_cast<float>(pixel_height);
        const float em = font.scale_for_height(font_size);
        // Overlay text that is not turned or sheared is put on whole pixels, so that each
        // bitmap texel lands on one framebuffer pixel.
        const bool snap = pass.camera == nullptr && across.y == 0.0f && up.x == 0.0f &&
                          across.x > 0.0f && up.y > 0.0f;

        const float line_height = font_size * item.line_spacing;
        const float block = static_cast<float>(item.lines.size()) * line_height;
        const float first_top =
            r.y + r.height - (r.height - block) * vertical_fraction_from_top(item.alignment);
        const Vec4 color = item.color;
        for (std::size_t i = 0; i < item.lines.size(); ++i) {
            const std::string visual =
                item.right_to_left ? engine::visual_order(item.lines[i], true) : item.lines[i];
            std::vector<int> glyphs;
            for (char32_t cp : decode_utf8(visual)) {
                glyphs.push_back(font.glyph_index(cp));
            }
            float width = 0.0f;
            for (std::size_t g = 0; g < glyphs.size(); ++g) {
                width += font.advance(glyphs[g]) * em;
                if (g + 1 < glyphs.size()) {
                    width += font.kerning(glyphs[g], glyphs[g + 1]) * em;
                }
            }
            // Right-to-left text starts at the right edge where left-to-right text starts at
            // the left one.
            const float along = horizontal_fraction(item.alignment);
            float pen = r.x + (r.width - width) * (item.right_to_left ? 1.0f - along : along);
            const float baseline =
                first_top - static_cast<float>(i) * line_height - font.ascent() * em;
            for (std::size_t g = 0; g < glyphs.size(); ++g) {
                const GlyphBitmap& bitmap = font.bitmap(glyphs[g], pixel_height);
                if (bitmap.width > 0 && bitmap.height > 0) {
                    const float left = pen + static_cast<float>(bitmap.x_offset) * units_per_texel;
                    const float high =
                        baseline - static_cast<float>(bitmap.y_offset) * units_per_texel;
                    const float right = left + static_cast<float>(bitmap.width) * units_per_texel;
                    const float low = high - static_cast<float>(bitmap.height) * units_per_texel;
                    Vec3 tl = world(left, high);
                    Vec3 shift(0.0f);
                    if (snap) {
                        const glm::vec2 at = glm::vec2(tl) * pass.scale;
                        shift = Vec3((glm::round(at) - at) / pass.scale, 0.0f);
                    }
                    const Point ptl{tl + shift, color, {0, 0}};
                    const Point ptr{world(right, high) + shift, color, {1, 0}};
                    const Point pbr{world(right, low) + shift, color, {1, 1}};
                    const Point pbl{world(left, low) + shift, color, {0, 1}};
                    auto shade = [glyph = &bitmap](const Vec4& c, Vec2 uv) {
                        return Vec4(Vec3(c), c.a * sample_coverage(*glyph, uv));
                    };
                    triangle(pass, pbl, ptl, ptr, shade);
                    triangle(pass, ptr, pbr, pbl, shade);
                }
                pen += font.advance(glyphs[g]) * em;
                if (g + 1 < glyphs.size()) {
                    pen += font.kerning(glyphs[g], glyphs[g + 1]) * em;
                }
            }
        }
    }

    // One camera's picture, drawn at the texture's size into its pixels.
    static void render_into(Renderer& self, engine::RenderTexture& texture,
                            const engine::Camera& camera, const Drawables& scene) {
        const int width = texture.width();
        const int height = texture.height();
        if (width <= 0 || height <= 0) {
            return;
        }
        Framebuffer target;
        target.resize(width, height);
        const PixelBox whole{0, 0, width, height};
        fill(target, whole, Rgba8{0, 0, 0, 255});
        std::vector<float> depth(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                 1.0f);
        const glm::vec2 scale(
            static_cast<float>(width) / static_cast<float>(engine::Screen::width()),
            static_cast<float>(height) / static_cast<float>(engine::Screen::height()));
        Raster raster(target, depth, self.fill_workers());
        Impl impl(self, target, depth, raster, scale);
        if (std::optional<Pass> pass = camera_pass(camera, scale, whole)) {
            impl.draw_camera(*pass, scene);
        }
        impl.raster.flush();
        std::vector<engine::Color32> pixels;
        pixels.reserve(depth.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgba8 c = target.pixel(x, y);
                pixels.push_back({c.r, c.g, c.b, c.a});
            }
        }
        texture.set_pixels(std::move(pixels));
    }

    // A texture's picture stretched over a box of the framebuffer (the nearest texel), tinted.
    void show(const engine::RenderTexture& texture, const Vec4& tint, const PixelBox& box) {
        if (texture.pixels().empty() || box.empty()) {
            return;
        }
        raster.flush();
        const std::int64_t box_width = box.x1 - box.x0;
        const std::int64_t box_height = box.y1 - box.y0;
        for (int y = box.y0; y < box.y1; ++y) {
            const auto ty =
                static_cast<int>((y - box.y0) * std::int64_t{texture.height()} / box_height);
            for (int x = box.x0; x < box.x1; ++x) {
                const auto tx =
                    static_cast<int>((x - box.x0) * std::int64_t{texture.width()} / box_width);
                const engine::Color32 c = texture.get_pixel(tx, ty);
                fb.set_pixel(x, y, to_rgba8(Vec4(c.r, c.g, c.b, 255) / 255.0f * tint));
            }
        }
    }

    Pass item_pass(const Pass& base, const DrawItem& item) const {
        Pass pass = base;
        if (item.clip) {
            const engine::ui::Rect& c = *item.clip;
            pass.state.scissor = pass.state.scissor.intersect(centres_inside(
                c.x * scale.x, c.y * scale.y, c.width * scale.x, c.height * scale.y));
        }
        return pass;
    }
};

Renderer::Renderer(RenderOptions options) : options_(std::move(options)) {}
Renderer::~Renderer() = default;

FillWorkers& Renderer::fill_workers() {
    if (workers_ == nullptr) {
        const int helpers =
            options_.fill_helpers >= 0 ? options_.fill_helpers : FillWorkers::default_helpers();
        workers_ = std::make_unique<FillWorkers>(helpers);
    }
    return *workers_;
}

const Framebuffer& Renderer::render(engine::World& world) {
    return render(world, engine::Screen::width(), engine::Screen::height());
}

const Framebuffer& Renderer::render(engine::World& world, int width, int height) {
    if (!font_tried_) {
        font_tried_ = true;
        std::string error;
        if (!font_.load(options_.font_path, &error)) {
            engine::log::warning("renderer: " + error + "; text is not drawn");
        }
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (fb_.width != width || fb_.height != height) {
        fb_.resize(width, height);
    }
    const glm::vec2 scale(
        static_cast<float>(fb_.width) / static_cast<float>(engine::Screen::width()),
        static_cast<float>(fb_.height) / static_cast<float>(engine::Screen::height()));
    const PixelBox whole{0, 0, fb_.width, fb_.height};

    static const std::vector<DrawItem> kNoItems;
    const auto* ui = world.find_system<engine::ui::UiSystem>();
    Drawables scene;
    scene.items = ui != nullptr ? &ui->draw_list() : &kNoItems;
    scene.meshes = enabled_of_type<engine::MeshRenderer>(world);
    scene.sprites = enabled_of_type<engine::SpriteRenderer>(world);
    std::stable_sort(scene.sprites.begin(), scene.sprites.end(), [](const auto* a, const auto* b) {
        return a->sorting_order() < b->sorting_order();
    });
    scene.lines = enabled_of_type<engine::LineRenderer>(world);
    scene.painted = enabled_of_type<engine::PaintableSurface>(world);
    scene.particles = enabled_of_type<engine::ParticleSystem>(world);
    scene.textures = world.find_system<engine::Textures>();

    const std::vector<engine::Camera*> cameras = cameras_by_depth(world);
    // Cameras that render into textures go first, so that the screen's cameras show this
    // frame's pictures.
    for (const engine::Camera* camera : cameras) {
        if (const auto& target = camera->target_texture()) {
            Impl::render_into(*this, *target, *camera, scene);
        }
    }
    std::vector<Pass> passes;
    for (const engine::Camera* camera : cameras) {
        if (camera->target_texture() == nullptr) {
            if (const std::optional<Pass> pass = camera_pass(*camera, scale, whole)) {
                passes.push_back(*pass);
            }
        }
    }
    // The frame starts black and far, unless the first camera clears all of it anyway.
    const bool first_clears_all =
        !passes.empty() && passes.front().camera->clear_flags() == engine::CameraClear::Color &&
        passes.front().state.scissor == whole;
    const std::size_t pixel_count =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (first_clears_all) {
        depth_.resize(pixel_count);
    } else {
        fill(fb_, whole, Rgba8{0, 0, 0, 255});
        depth_.assign(pixel_count, 1.0f);
    }

    if (raster_ == nullptr) {
        raster_ = std::make_unique<Raster>(fb_, depth_, fill_workers());
    }
    Impl impl(*this, fb_, depth_, *raster_, scale);
    for (Pass& pass : passes) {
        const std::vector<engine::IRenderImageHandler*> handlers = image_handlers(*pass.camera);
        if (handlers.empty()) {
            impl.draw_camera(pass, scene);
            continue;
        }
        // The camera's picture reaches the screen through what its handlers blit there; as it
        // is when none blits to the screen.
        engine::RenderTexture source(fb_.width, fb_.height, 24);
        Impl::render_into(*this, source, *pass.camera, scene);
        const std::uint64_t before = engine::last_blit().serial;
        for (engine::IRenderImageHandler* handler : handlers) {
            engine::World::guarded("on_render_image",
                                   [&] { handler->on_render_image(source, nullptr); });
        }
        const engine::Blit& blit = engine::last_blit();
        if (blit.serial != before && blit.source != nullptr && blit.destination == nullptr) {
            const Vec4 tint = blit.material != nullptr ? blit.material->color() : Vec4(1.0f);
            impl.show(*blit.source, tint, pass.state.scissor);
        } else {
            impl.show(source, Vec4(1.0f), pass.state.scissor);
        }
    }

    Pass overlay;
    overlay.scale = scale;
    overlay.state.viewport = {0.0f, 0.0f, static_cast<float>(fb_.width),
                              static_cast<float>(fb_.height)};
    overlay.state.scissor = whole;
    for (const DrawItem& item : *scene.items) {
        const bool placed_by_camera =
            item.render_mode == engine::ui::RenderMode::WorldSpace || item_camera(item) != nullptr;
        if (placed_by_camera) {
            continue;
        }
        impl.draw_item(impl.item_pass(overlay, item), item);
    }
    impl.raster.flush();
    return fb_;
}

}  // namespace frontend
