/*
 * Turns the frame's pointer events into handler calls on UI objects. The run step refreshes the
 * layout and feeds each event to a small state machine per pointer, where press, move and release
 * each raycast, update the hover chain and then call handlers through the templates at the top.
 * Which object took the press and which takes the drag is remembered in the pointer's data between
 * events, so later steps address those objects and not whatever lies under the pointer. Handlers
 * run user code that may disable or destroy objects, so references are resolved again and
 * components checked again between calls.
 */
#include "engine/ui/event_system.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

// Whether `p` is inside the convex quad (edges included); a quad of no area holds nothing.
bool in_quad(Vec2 p, const std::array<Vec2, 4>& quad) {
    // Twice the signed area by the shoelace sum. Without this test a collapsed quad would give
    // only zero cross products below and so seem to hold every point.
    float area = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 a = quad[i];
        const Vec2 b = quad[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    if (area == 0.0f) {
        return false;
    }
    // The corners may run either way round, as a mirrored or flipped rect reverses them, so the
    // test is only that the point is not on different sides of different edges. A cross product of
    // zero sets neither flag, which is what includes the edges.
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 edge = quad[(i + 1) % 4] - quad[i];
        const Vec2 to_point = p - quad[i];
        const float cross = edge.x * to_point.y - edge.y * to_point.x;
        positive = positive || cross > 0.0f;
        negative = negative || cross < 0.0f;
    }
    return !(positive && negative);
}

// The handler interfaces are not component types, so they are found by a cast across from the
// component to its other base. An inactive or dying object counts as having no handler, and the
// search then carries on to its parent.
template <class H>
bool has_handler(const GameObject& object) {
    if (!object.active_in_hierarchy() || object.is_destroy_pending()) {
        return false;
    }
    for (const auto& c : object.components()) {
        if (dynamic_cast<H*>(c.get()) != nullptr && c->is_active_and_enabled() &&
            !c->is_destroy_pending()) {
            return true;
        }
    }
    return false;
}

// The first object from `start` up through its parents with a handler of type H.
template <class H>
GameObject* find_handler(GameObject* start) {
    for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (has_handler<H>(t->game_object())) {
            return &t->game_object();
        }
    }
    return nullptr;
}

// Calls every active handler of type H on the object, in component order.
template <class H, class F>
void execute(GameObject* object, const char* what, F&& call) {
    if (object == nullptr || !has_handler<H>(*object)) {
        return;
    }
    // Handlers may add or remove components: take the list first.
    std::vector<Ref<Component>> handlers;
    // Every implementer is listed, enabled or not; the state is tested just before each call,
    // because an earlier handler in the list can enable, disable or destroy a later one.
    for (const auto& c : object->components()) {
        if (dynamic_cast<H*>(c.get()) != nullptr) {
            handlers.emplace_back(c.get());
        }
    }
    for (const auto& ref : handlers) {
        Component* c = ref.get();
        if (c == nullptr || !c->is_active_and_enabled() || c->is_destroy_pending()) {
            continue;
        }
        H* handler = dynamic_cast<H*>(c);
        World::guarded(what, [&] { call(*handler); });
    }
}

// Returns the object that was chosen, or null when none was found. The choice is made before the
// handlers run and is not looked at again afterwards.
template <class H, class F>
GameObject* execute_hierarchy(GameObject* start, const char* what, F&& call) {
    GameObject* target = find_handler<H>(start);
    execute<H>(target, what, std::forward<F>(call));
    return target;
}

// Starts at the object itself, so a canvas on the same object counts as the one above.
const Canvas* canvas_above(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const Canvas* canvas = t->game_object().get_component<Canvas>();
        if (canvas != nullptr && canvas->enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

std::array<Vec2, 4> screen_corners(const RectTransform& node) {
    const auto corners = node.world_corners();
    if (const Canvas* canvas = canvas_above(node.game_object())) {
        return to_screen(*canvas, corners);
    }
    // With no enabled canvas above, world x and y are taken directly as screen pixels.
    return {Vec2(corners[0]), Vec2(corners[1]), Vec2(corners[2]), Vec2(corners[3])};
}

// Without a camera the pixel is itself a world position at z = 0. With one, the point is where the
// camera ray meets the plane of the rect. On false `local` is left as it was, so callers must
// check the result before using it.
bool screen_point_to_local_point(const RectTransform& node, Vec2 screen_px, Vec2& local) {
    const Canvas* canvas = canvas_above(node.game_object());
    const Camera* camera = canvas != nullptr ? canvas_camera(*canvas) : nullptr;
    if (camera == nullptr) {
        local = Vec2(node.inverse_transform_point(Vec3(screen_px, 0.0f)));
        return true;
    }
    const Ray ray = camera->screen_point_to_ray(screen_px);
    const Vec3 normal = node.forward();
    const float facing = glm::dot(normal, ray.direction);
    // The ray runs almost parallel to the plane, and dividing by this value would give a huge or
    // undefined distance.
    if (std::abs(facing) < 1e-6f) {
        return false;
    }
    const float distance = glm::dot(node.position() - ray.origin, normal) / facing;
    // The plane is met only behind the start of the ray.
    if (distance < 0.0f) {
        return false;
    }
    local = Vec2(node.inverse_transform_point(ray.point_at(distance)));
    return true;
}

Vec2 screen_center(const RectTransform& node) {
    const auto corners = screen_corners(node);
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

Vec2 screen_center(const GameObject& object) {
    const RectTransform* node = rect_transform_of(object);
    return node != nullptr ? screen_center(*node) : Vec2(0.0f);
}

EventSystem::EventSystem(World& world) : world_(world) {
    // Made first, so that in the pointer-input step the state is updated before delivery.
    world.system<input::PointerInput>();
}

EventSystem& EventSystem::current() {
    return World::current().system<EventSystem>();
}

// Entries are walked from the last to the first, so the graphic drawn on top comes first in the
// result, which is what raycast relies on when it takes the front one.
std::vector<RaycastResult> EventSystem::raycast_all(Vec2 screen_px) {
    std::vector<RaycastResult> hits;
    const auto entries = world_.system<UiSystem>().collect_graphics();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        if (!graphic.raycast_target() || !it->groups.blocks_raycasts) {
            continue;
        }
        if (it->clip && !it->clip->contains(screen_px)) {
            continue;
        }
        const RectTransform* node = graphic.rect_transform();
        // Tests the four projected corners and not a bounding box, so the empty corners around a
        // rotated rect are not hit.
        if (!in_quad(screen_px, to_screen(*it->canvas, node->world_corners()))) {
            continue;
        }
        hits.push_back(
            {&graphic, &graphic.game_object(), it->canvas->sort_order(), it->depth, screen_px});
    }
    return hits;
}

RaycastResult EventSystem::raycast(Vec2 screen_px) {
    auto hits = raycast_all(screen_px);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::is_pointer_over_game_object(int pointer_id) {
    for (const Pointer& p : pointers_) {
        if (p.data.pointer_id == pointer_id) {
            // A pointer that is up counts only in the frame of its latest event, such as the frame
            // of its release; a held one counts even when it has sent nothing this frame.
            if (!p.data.pressed && p.last_event_frame != world_.time().frame) {
                return false;
            }
            return raycast(p.data.position).is_valid();
        }
    }
    return false;
}

const PointerEventData* EventSystem::pointer_data(int pointer_id) const {
    for (const Pointer& p : pointers_) {
        if (p.data.pointer_id == pointer_id) {
            return &p.data;
        }
    }
    return nullptr;
}

// An id seen for the first time gets a new entry here, whereas pointer_data only looks and returns
// null.
PointerEventData& EventSystem::data_for(int pointer_id) {
    for (Pointer& p : pointers_) {
        if (p.data.pointer_id == pointer_id) {
            return p.data;
        }
    }
    pointers_.push_back({});
    pointers_.back().data.pointer_id = pointer_id;
    return pointers_.back().data;
}

void EventSystem::run(FramePhase /*phase*/) {
    if (!enabled_) {
        return;
    }
    // Held as a copy, so the loop below keeps its own list while handlers run.
    const std::vector<input::PointerEvent> events =
        world_.system<input::PointerInput>().frame_events();
    if (events.empty()) {
        return;
    }
    // Hits are tested against the layout as it stands now, objects made this frame included.
    world_.system<UiSystem>().update_layout();
    for (const input::PointerEvent& event : events) {
        process(event);
    }
}

void EventSystem::process(const input::PointerEvent& event) {
    PointerEventData& data = data_for(event.pointer_id);
    for (Pointer& p : pointers_) {
        if (&p.data == &data) {
            p.last_event_frame = world_.time().frame;
        }
    }
    switch (event.kind) {
        case input::PointerEventKind::Press:
            // A second press without a release between them first ends the old one at its last
            // position, so its up and end-drag calls are not lost.
            if (data.pressed) {
                release(data);
            }
            data.position = event.position;
            press(data);
            break;
        case input::PointerEventKind::Drag:
            move(data, event.position);
            break;
        case input::PointerEventKind::Release:
            // The last stretch of movement is delivered as a move first, so drag handlers see the
            // final position before the drag ends.
            if (event.position != data.position) {
                move(data, event.position);
            }
            if (data.pressed) {
                release(data);
            }
            break;
    }
}

void EventSystem::press(PointerEventData& data) {
    data.pressed = true;
    data.dragging = false;
    data.eligible_for_click = true;
    data.delta = Vec2(0.0f);
    data.press_position = data.position;
    const RaycastResult hit = raycast(data.position);
    data.pointer_current_raycast = hit;
    data.pointer_press_raycast = hit;
    GameObject* over = hit.game_object.get();
    update_hover(data, over);

    GameObject* pressed = execute_hierarchy<IPointerDownHandler>(
        over, "on_pointer_down", [&](IPointerDownHandler& h) { h.on_pointer_down(data); });
    // An object with only a click handler gets no down call, but must still be remembered here or
    // the comparison on release could not match it.
    if (pressed == nullptr) {
        pressed = find_handler<IPointerClickHandler>(over);
    }
    data.pointer_press = pressed;
    data.raw_pointer_press = over;
    // Looked up separately from the press: a clickable child inside a draggable parent leaves the
    // child in pointer_press and the parent in pointer_drag, and move settles which of them keeps
    // the gesture.
    GameObject* drag = find_handler<IDragHandler>(over);
    data.pointer_drag = drag;
    execute<IInitializePotentialDragHandler>(
        drag, "on_initialize_potential_drag",
        [&](IInitializePotentialDragHandler& h) { h.on_initialize_potential_drag(data); });
}

void EventSystem::move(PointerEventData& data, Vec2 position) {
    data.delta = position - data.position;
    data.position = position;
    if (data.delta == Vec2(0.0f)) {
        return;
    }
    const RaycastResult hit = raycast(position);
    data.pointer_current_raycast = hit;
    update_hover(data, hit.game_object.get());
    if (!data.pressed) {
        return;
    }
    // The distance is measured from where the pointer went down, not summed over moves: 3 pixels
    // right and then 4 up count as 5. Once begun, the drag goes on even if the pointer returns to
    // the start. The begin handlers still see `dragging` as false.
    GameObject* drag = data.pointer_drag.get();
    if (drag != nullptr && !data.dragging &&
        glm::length(data.position - data.press_position) >= drag_threshold_) {
        execute<IBeginDragHandler>(drag, "on_begin_drag",
                                   [&](IBeginDragHandler& h) { h.on_begin_drag(data); });
        data.dragging = true;
    }
    if (!data.dragging) {
        return;
    }
    // Resolved again, because the begin handlers may have destroyed the object; execute ignores a
    // null one.
    drag = data.pointer_drag.get();
    // When the same object holds both press and drag, the press stays alive and can still end in a
    // click.
    if (GameObject* pressed = data.pointer_press.get(); pressed != drag) {
        // Another object took the gesture: the press ends without a click.
        execute<IPointerUpHandler>(pressed, "on_pointer_up",
                                   [&](IPointerUpHandler& h) { h.on_pointer_up(data); });
        data.eligible_for_click = false;
        data.pointer_press = nullptr;
        data.raw_pointer_press = nullptr;
    }
    execute<IDragHandler>(drag, "on_drag", [&](IDragHandler& h) { h.on_drag(data); });
}

// The order is up, click, drop, end of drag, leaving. The press fields are cleared before
// on_end_drag, while `dragging` and pointer_drag stay set until after it, so drop and end handlers
// can still read which object was dragged.
void EventSystem::release(PointerEventData& data) {
    const RaycastResult hit = raycast(data.position);
    data.pointer_current_raycast = hit;
    GameObject* over = hit.game_object.get();

    GameObject* pressed = data.pointer_press.get();
    execute<IPointerUpHandler>(pressed, "on_pointer_up",
                               [&](IPointerUpHandler& h) { h.on_pointer_up(data); });
    // Found from the object now under the pointer, so pressing one child and releasing over
    // another still clicks their shared handler. If a child took the down and only its parent
    // handles clicks, the two differ and no click is sent.
    GameObject* click_handler = find_handler<IPointerClickHandler>(over);
    if (pressed != nullptr && pressed == click_handler && data.eligible_for_click) {
        // Recorded before the call, as a click handler may destroy the object and its path with
        // it. The listener count is the growth of a running counter across the call.
        last_click_ = {Ref<const GameObject>(pressed), pressed->transform().path(),
                       world_.time().frame, 0};
        const std::uint64_t calls_before = ui_listener_calls();
        execute<IPointerClickHandler>(pressed, "on_pointer_click",
                                      [&](IPointerClickHandler& h) { h.on_pointer_click(data); });
        last_click_.listener_calls = ui_listener_calls() - calls_before;
    }
    if (data.dragging && data.pointer_drag) {
        execute_hierarchy<IDropHandler>(over, "on_drop", [&](IDropHandler& h) { h.on_drop(data); });
    }
    data.pressed = false;
    data.eligible_for_click = false;
    data.pointer_press = nullptr;
    data.raw_pointer_press = nullptr;
    if (data.dragging) {
        execute<IEndDragHandler>(data.pointer_drag.get(), "on_end_drag",
                                 [&](IEndDragHandler& h) { h.on_end_drag(data); });
    }
    data.dragging = false;
    data.pointer_drag = nullptr;
    // A lifted finger is over nothing.
    update_hover(data, nullptr);
}

// Moving from B to its sibling C under A exits B and enters C, while A, the common ancestor, gets
// neither call. With no target the whole old chain is exited, and with no old object the whole new
// chain is entered, both from the innermost object outwards.
void EventSystem::update_hover(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointer_enter.get();
    if (old == target) {
        return;
    }
    // The nearest object above both; the hierarchy from there up stays entered.
    const Transform* common = nullptr;
    if (old != nullptr && target != nullptr) {
        for (const Transform* t = &old->transform(); t != nullptr && common == nullptr;
             t = t->parent()) {
            if (target->transform().is_child_of(*t)) {
                common = t;
            }
        }
    }
    if (old != nullptr) {
        for (Transform* t = &old->transform(); t != nullptr && t != common; t = t->parent()) {
            execute<IPointerExitHandler>(&t->game_object(), "on_pointer_exit",
                                         [&](IPointerExitHandler& h) { h.on_pointer_exit(data); });
        }
    }
    // Set between the two walks, so exit handlers still read the old object and enter handlers the
    // new one.
    data.pointer_enter = target;
    if (target != nullptr) {
        for (Transform* t = &target->transform(); t != nullptr && t != common; t = t->parent()) {
            execute<IPointerEnterHandler>(
                &t->game_object(), "on_pointer_enter",
                [&](IPointerEnterHandler& h) { h.on_pointer_enter(data); });
        }
    }
}

}  // namespace engine::ui
