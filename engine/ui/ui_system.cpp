#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/render/screen.hpp"
#include "engine/scene/change_serial.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

namespace {

// Every scene root, scenes in load order, the scene that survives loads last.
std::vector<Transform*> scene_roots(World& world) {
    std::vector<Transform*> roots;
    auto add = [&](const Scene& scene) {
        for (GameObject* object : scene.root_objects()) {
            roots.push_back(&object->transform());
        }
    };
    for (const Scene* scene : world.scenes().loaded_scenes()) {
        add(*scene);
    }
    add(world.scenes().survivor_scene());
    return roots;
}

// Calls `f` on each of the object's components that is a T, in order, with no list made.
template <class T, class F>
void for_each_component(const GameObject& object, F&& f) {
    for (const auto& c : object.components()) {
        if (T* t = component_cast<T>(c.get()); t != nullptr && !c->is_destroy_pending()) {
            if (f(*t)) {
                return;  // `f` asked to stop
            }
        }
    }
}

template <class T>
T* enabled_component(const GameObject& object) {
    T* c = object.get_component<T>();
    return c != nullptr && c->enabled() ? c : nullptr;
}

// Lays out the node and those below it, noting each rect node's rect on it.
void layout_node(Transform& node, const Rect* parent, bool in_canvas) {
    GameObject& object = node.game_object();
    if (!object.active_self() || object.is_destroy_pending()) {
        return;
    }
    // A node with nothing but its transform has no canvas, fitter or layout group to ask for.
    const bool bare = object.components().size() == 1;
    const Canvas* canvas = bare ? nullptr : object.get_component<Canvas>();
    in_canvas = in_canvas || (canvas != nullptr && canvas->enabled());
    auto* rect_node = as_rect_node(&node);
    if (rect_node == nullptr || !in_canvas) {
        // By index: a callback below may change the list.
        for (std::size_t k = 0; k < node.children().size(); ++k) {
            layout_node(*node.children()[k], nullptr, in_canvas);
        }
        return;
    }
    if (auto* fitter = bare ? nullptr : enabled_component<ContentSizeFitter>(object)) {
        fitter->fit();
    }
    if (parent != nullptr) {
        rect_node->apply_anchors(*parent);
    } else {
        rect_node->apply_anchors();
    }
    // The parent's rect is known: the rect is not worked out again up the chain.
    const Rect own = parent != nullptr ? rect_node->rect_within(*parent) : rect_node->rect();
    rect_node->note_laid_out(own);
    if (!bare) {
        for_each_component<LayoutGroup>(object, [](LayoutGroup& group) {
            if (!group.enabled()) {
                return false;
            }
            World::guarded("layout group", [&] { group.arrange(); });
            return true;
        });
    }
    for (std::size_t k = 0; k < node.children().size(); ++k) {
        layout_node(*node.children()[k], &own, true);
    }
}

struct Batch {
    const Canvas* canvas = nullptr;
    std::size_t order = 0;  // hierarchy order of the canvases
    std::vector<GraphicEntry> entries;
};

struct Collector {
    std::vector<Batch> batches;

    void visit(const Transform& node, int batch, GroupState groups, std::optional<Rect> clip) {
        const GameObject& object = node.game_object();
        if (!object.active_self() || object.is_destroy_pending()) {
            return;
        }
        // A node with nothing but its transform adds no canvas, group, mask or graphic.
        const bool bare = object.components().size() == 1;
        if (const Canvas* canvas = bare ? nullptr : object.get_component<Canvas>()) {
            if (!canvas->enabled()) {
                return;  // a disabled canvas hides its whole tree
            }
            if (batch < 0 || canvas->override_sorting()) {
                batches.push_back({canvas, batches.size(), {}});
                batch = static_cast<int>(batches.size()) - 1;
            }
        }
        if (batch >= 0 && !bare) {
            for_each_component<CanvasGroup>(object, [&groups](const CanvasGroup& g) {
                if (g.enabled()) {
                    groups = groups.under(g);
                }
                return false;
            });
            const RectTransform* rect_node = rect_transform_of(object);
            if (rect_node != nullptr && enabled_component<RectMask>(object) != nullptr) {
                const Canvas& canvas = *batches[static_cast<std::size_t>(batch)].canvas;
                const auto corners = to_screen(canvas, rect_node->world_corners());
                Vec2 lo = corners[0];
                Vec2 hi = corners[0];
                for (const Vec2& c : corners) {
                    lo = glm::min(lo, c);
                    hi = glm::max(hi, c);
                }
                const Rect mask = Rect::from_min_max(lo, hi);
                clip = clip ? clip->intersect(mask) : mask;
            }
            if (rect_node != nullptr) {
                Batch& into = batches[static_cast<std::size_t>(batch)];
                for_each_component<Graphic>(object, [&](Graphic& g) {
                    if (g.enabled()) {
                        into.entries.push_back({&g, into.canvas, groups, clip, 0});
                    }
                    return false;
                });
            }
        }
        for (const Transform* child : node.children()) {
            visit(*child, batch, groups, clip);
        }
    }
};

int mode_rank(const Canvas& canvas) {
    return canvas.root_canvas().render_mode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

// Every canvas's batch, in draw order.
std::vector<Batch> collect_batches(World& world) {
    Collector collector;
    for (Transform* root : scene_roots(world)) {
        collector.visit(*root, -1, GroupState{}, std::nullopt);
    }
    std::stable_sort(collector.batches.begin(), collector.batches.end(),
                     [](const Batch& a, const Batch& b) {
                         const int ra = mode_rank(*a.canvas);
                         const int rb = mode_rank(*b.canvas);
                         if (ra != rb) {
                             return ra < rb;
                         }
                         return a.canvas->sort_order() < b.canvas->sort_order();
                     });
    return collector.batches;
}

std::vector<GraphicEntry> entries_of(std::vector<Batch>& batches) {
    std::vector<GraphicEntry> out;
    for (Batch& batch : batches) {
        for (GraphicEntry& entry : batch.entries) {
            entry.depth = static_cast<int>(out.size());
            out.push_back(entry);
        }
    }
    return out;
}

}  // namespace

Camera* canvas_camera(const Canvas& canvas) {
    const Canvas& root = canvas.root_canvas();
    switch (root.render_mode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root.world_camera();
        case RenderMode::WorldSpace:
            return root.world_camera() != nullptr ? root.world_camera() : Camera::main();
    }
    return nullptr;
}

std::array<Vec2, 4> to_screen(const Canvas& canvas, const std::array<Vec3, 4>& corners) {
    std::array<Vec2, 4> out;
    const Camera* camera = canvas_camera(canvas);
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] =
            camera != nullptr ? Vec2(camera->world_to_screen_point(corners[i])) : Vec2(corners[i]);
    }
    return out;
}

void UiSystem::run(FramePhase /*phase*/) {
    refresh();
}

void UiSystem::layout_pass() {
    RectTransform::forget_laid_out();
    for (Transform* root : scene_roots(world_)) {
        layout_node(*root, nullptr, false);
    }
}

void UiSystem::update_layout() {
    if (settled()) {
        return;
    }
    layout_pass();
    RectTransform::forget_laid_out();
}

std::vector<GraphicEntry> UiSystem::collect_graphics() const {
    std::vector<Batch> batches = collect_batches(world_);
    return entries_of(batches);
}

UiSystem::SceneStamp UiSystem::stamp_now() {
    return {Transform::rect_pose_epoch(), ChangeSerial::value(),
            Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
}

bool UiSystem::settled() const {
    if (!settled_ || !(*settled_ == stamp_now())) {
        return false;
    }
    // Nothing was destroyed since (that counts as a change): the cameras are still there.
    return std::all_of(watched_cameras_.begin(), watched_cameras_.end(), [](const auto& watched) {
        return watched.first->pose_serial() == watched.second;
    });
}

void UiSystem::refresh() {
    if (settled()) {
        // The rects as the last recording laid them out still hold. A graphic may follow
        // state that no setter counts (a mesh drawn from its component's fields): its own check
        // asks for a rebuild, which counts as a change.
        RectTransform::recall_laid_out(laid_out_epoch_);
        bool dirty = false;
        for (Graphic* graphic : recorded_graphics_) {
            dirty = dirty || graphic->vertices_dirty();
            World::guarded("rebuild graphic", [&] { graphic->rebuild_if_dirty(); });
        }
        RectTransform::forget_laid_out();
        if (!dirty && settled()) {
            return;
        }
    }
    // A refresh that changes nothing itself (no layout move, no rebuild) leaves a scene that
    // the next one would find just the same.
    const SceneStamp before = stamp_now();
    record();
    const SceneStamp after = stamp_now();
    settled_ = before == after ? std::optional(after) : std::nullopt;
}

void UiSystem::record() {
    layout_pass();
    recorded_graphics_.clear();
    std::vector<Batch> batches = collect_batches(world_);
    watched_cameras_.clear();
    for (const Batch& batch : batches) {
        if (const Camera* watched = canvas_camera(*batch.canvas)) {
            const Transform& eye = watched->transform();
            watched_cameras_.emplace_back(&eye, eye.pose_serial());
        }
    }
    // The last list's items are written over, so that their buffers serve again.
    std::size_t count = 0;
    // What each canvas gives its graphics, worked out once per canvas: the entries of a
    // canvas come together.
    const Canvas* canvas = nullptr;
    RenderMode render_mode = RenderMode::ScreenSpaceOverlay;
    Camera* camera = nullptr;
    for (const GraphicEntry& entry : entries_of(batches)) {
        Graphic& graphic = *entry.graphic;
        const RectTransform* node = graphic.rect_transform();
        recorded_graphics_.push_back(&graphic);
        World::guarded("rebuild graphic", [&] { graphic.rebuild_if_dirty(); });
        const float group_alpha = entry.groups.alpha;
        Color color = graphic.tint() * Color(1.0f, 1.0f, 1.0f, group_alpha);
        if (graphic.draw_kind() != DrawKind::Mesh) {
            color *= graphic.color();
        }
        if (group_alpha <= 0.0f || color.a <= 0.0f) {
            continue;
        }
        if (count == draw_list_.size()) {
            draw_list_.emplace_back();
        }
        DrawItem& item = draw_list_[count++];
        item.reset();
        item.kind = graphic.draw_kind();
        item.graphic = &graphic;
        if (entry.canvas != canvas) {
            canvas = entry.canvas;
            render_mode = canvas->root_canvas().render_mode();
            camera = canvas_camera(*canvas);
        }
        item.render_mode = render_mode;
        item.sort_order = entry.canvas->sort_order();
        item.camera = camera;
        item.local_to_world = node->local_to_world_matrix();
        item.corners = RectTransform::world_corners_of(node->rect(), item.local_to_world);
        item.color = color;
        item.material = graphic.material();
        item.clip = entry.clip;
        graphic.fill_draw_item(item);
    }
    draw_list_.resize(count);
    laid_out_epoch_ = RectTransform::laid_out_epoch();
    RectTransform::forget_laid_out();
}

}  // namespace engine::ui
