/*
 * Creates tweens, lets handles configure and control them, and advances them on each run() call.
 * The factory methods build a driver, wrap it in a Tweener and pass it through add() and adopt()
 * into nodes_, which keeps it alive; handles reach the node through lock() and do nothing once it
 * is gone. Killing marks a node and leaves it in the list, and run() erases it at its end, so
 * indexes into nodes_ hold while callbacks run. A tween inside a sequence is skipped by the
 * top-level loops and reached through its sequence.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/drivers.hpp"
#include "engine/tween/tween_node.hpp"

namespace engine {
namespace {

using detail::SequenceNode;
using detail::Tweener;
using detail::TweenNode;

// Negative seconds become 0, so delays, durations and sequence times built here cannot run
// backwards.
Micros to_micros(float seconds) {
    return seconds_to_micros(std::max(static_cast<double>(seconds), 0.0));
}

// The target is the object itself or, for a scene object, one of its components.
bool targets(const TweenNode& node, const Object& target) {
    // A tween without a target, or whose target reference now yields null, matches no object.
    const Object* t = node.target.get();
    if (t == nullptr) {
        return false;
    }
    if (t == &target) {
        return true;
    }
    // The match goes one way: asking for a game object also finds tweens on its components, but
    // asking for a component does not find tweens set on its game object.
    const auto* component = dynamic_cast<const Component*>(t);
    return component != nullptr && static_cast<const Object*>(&component->game_object()) == &target;
}

// Kills `node`, or inside a sequence the steps that match; returns how many.
int kill_matching(TweenNode& node, const std::function<bool(const TweenNode&)>& matches,
                  bool complete) {
    if (node.killed) {
        return 0;
    }
    // A match ends the descent, so a matching sequence counts as 1 however many steps it holds.
    // When just some steps match, those are killed and counted one by one while the sequence
    // itself stays unmarked.
    if (matches(node)) {
        // The node is finished before it is marked, so finish() runs on a node that is not yet
        // killed.
        if (complete) {
            node.finish();
        }
        node.killed = true;
        return 1;
    }
    int count = 0;
    node.for_each_child(
        [&](TweenNode& child) { count += kill_matching(child, matches, complete); });
    return count;
}

bool any_matching(TweenNode& node, const std::function<bool(const TweenNode&)>& matches) {
    // An inactive node hides its children too, so steps of a killed sequence are not reported.
    if (!node.is_active()) {
        return false;
    }
    if (matches(node)) {
        return true;
    }
    bool found = false;
    // The callback cannot stop the iteration, so the test on found at least skips searching the
    // remaining children after a hit.
    node.for_each_child([&](TweenNode& child) { found = found || any_matching(child, matches); });
    return found;
}

// Marks nodes without finishing them, so no end value is written through an object that is going
// away. A lost guard on a sequence kills it whole; a lost guard on a step kills that step and
// leaves its siblings alone.
void kill_guarded_by(TweenNode& node, ObjectId id) {
    for (const auto& guard : node.guards) {
        if (guard.id() == id) {
            node.killed = true;
            return;
        }
    }
    node.for_each_child([&](TweenNode& child) { kill_guarded_by(child, id); });
}

}  // namespace

// --- handles ----------------------------------------------------------------------------------

void TweenRef::kill(bool complete) const {
    // There is no in_sequence check here, unlike in complete() and pause(), so a single step can
    // be killed out of its sequence.
    if (const auto node = node_.lock()) {
        if (complete) {
            node->finish();
        }
        node->killed = true;
    }
}

void TweenRef::complete() const {
    if (const auto node = node_.lock()) {
        // The sequence drives the time of its steps, so completing one alone is refused with a
        // warning and changes nothing.
        if (node->in_sequence) {
            log::warning("tween: a step of a sequence completes with its sequence");
            return;
        }
        node->finish();
    }
}

void TweenRef::pause() const {
    if (const auto node = node_.lock()) {
        if (node->in_sequence) {
            log::warning("tween: a step of a sequence pauses with its sequence");
            return;
        }
        node->paused = true;
    }
}

void TweenRef::play() const {
    if (const auto node = node_.lock()) {
        node->paused = false;
    }
}

bool TweenRef::is_active() const {
    const auto node = node_.lock();
    return node != nullptr && node->is_active();
}

bool TweenRef::is_playing() const {
    const auto node = node_.lock();
    return node != nullptr && node->is_playing();
}

// Time played without the delay, over all loops. With a delay of 0.5 s, a position of 0.2 s gives
// 0 and a position of 2 s gives 1.5 s.
float TweenRef::elapsed() const {
    const auto node = node_.lock();
    if (node == nullptr) {
        return 0.0f;
    }
    Micros played = std::max<Micros>(node->position - node->delay, 0);
    // The cap applies to a finite loop count, where a large last frame could carry the position
    // past the end. Endless tweens have no end to cap at.
    if (node->loop_count() > 0) {
        played = std::min(played, node->span() - node->delay);
    }
    return static_cast<float>(micros_to_seconds(played));
}

int TweenRef::completed_loops() const {
    const auto node = node_.lock();
    return node == nullptr ? 0 : node->steps_fired;
}

// Replaces the delay instead of adding to it, and a negative value means none.
void TweenRef::apply_delay(float seconds) {
    if (const auto node = node_.lock()) {
        node->delay = to_micros(seconds);
    }
}

void TweenRef::apply_loops(int count, TweenLoop type) {
    if (const auto node = node_.lock()) {
        // Any negative count is stored as -1 for endless, and 0 is raised to 1, so the tween plays
        // at least once: -5 becomes -1, 0 becomes 1 and 3 stays 3.
        node->loops = count < 0 ? -1 : std::max(count, 1);
        node->loop_type = type;
    }
}

void TweenRef::apply_unscaled(bool unscaled) {
    if (const auto node = node_.lock()) {
        node->unscaled = unscaled;
    }
}

void TweenRef::apply_target(const Object& target) {
    if (const auto node = node_.lock()) {
        node->target = Ref<const Object>(&target);
        // The new target is added to the guards and the earlier ones stay. A transform tween
        // therefore still stops with its transform after being retargeted, which it must, as its
        // driver points at that transform.
        node->guards.push_back(node->target);
    }
}

void TweenRef::apply_id(std::string id) {
    if (const auto node = node_.lock()) {
        node->id = std::move(id);
    }
}

// Each of these callback setters fills a single slot, so a second call replaces the first
// callback.
void TweenRef::apply_on_start(std::function<void()> call) {
    if (const auto node = node_.lock()) {
        node->on_start = std::move(call);
    }
}

void TweenRef::apply_on_update(std::function<void()> call) {
    if (const auto node = node_.lock()) {
        node->on_update = std::move(call);
    }
}

void TweenRef::apply_on_step_complete(std::function<void()> call) {
    if (const auto node = node_.lock()) {
        node->on_step_complete = std::move(call);
    }
}

void TweenRef::apply_on_complete(std::function<void()> call) {
    if (const auto node = node_.lock()) {
        node->on_complete = std::move(call);
    }
}

// The cast is unchecked, so a TweenHandle has to refer to a Tweener and not to a SequenceNode.
// TweenSystem::add() keeps to this by creating the Tweener itself, and sequence() returns a
// SequenceHandle instead.
TweenHandle& TweenHandle::set_ease(Ease ease) {
    if (const auto node = node_.lock()) {
        static_cast<Tweener&>(*node).ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::set_relative(bool relative) {
    if (const auto node = node_.lock()) {
        static_cast<Tweener&>(*node).relative = relative;
    }
    return *this;
}

TweenHandle& TweenHandle::from(bool from) {
    if (const auto node = node_.lock()) {
        static_cast<Tweener&>(*node).from = from;
    }
    return *this;
}

// Shared path of append, join, insert and prepend. `where` carries a SequenceNode::Place as an
// int, and `at` is nonzero just for insert. If the sequence is gone the call is silent, but a
// tween that is gone is logged, since the caller would otherwise miss a step.
SequenceHandle& SequenceHandle::add(const TweenRef& tween, int where, Micros at) {
    const auto node = node_.lock();
    if (node == nullptr) {
        return *this;
    }
    const auto step = tween.node_.lock();
    if (step == nullptr) {
        log::error("sequence: the tween to add has already ended");
        return *this;
    }
    // The step still has its entry in nodes_ at this point. run() passes over nodes flagged
    // in_sequence and then erases them from the list, after which the step is reached through its
    // sequence.
    static_cast<SequenceNode&>(*node).add(step, static_cast<SequenceNode::Place>(where), at);
    return *this;
}

SequenceHandle& SequenceHandle::append(const TweenRef& tween) {
    return add(tween, static_cast<int>(SequenceNode::Place::Append), 0);
}

SequenceHandle& SequenceHandle::join(const TweenRef& tween) {
    return add(tween, static_cast<int>(SequenceNode::Place::Join), 0);
}

SequenceHandle& SequenceHandle::insert(float at_seconds, const TweenRef& tween) {
    return add(tween, static_cast<int>(SequenceNode::Place::Insert), to_micros(at_seconds));
}

SequenceHandle& SequenceHandle::prepend(const TweenRef& tween) {
    return add(tween, static_cast<int>(SequenceNode::Place::Prepend), 0);
}

// The flag passed to add_interval selects the end: false appends, true prepends.
SequenceHandle& SequenceHandle::append_interval(float seconds) {
    if (const auto node = node_.lock()) {
        static_cast<SequenceNode&>(*node).add_interval(to_micros(seconds), false);
    }
    return *this;
}

SequenceHandle& SequenceHandle::prepend_interval(float seconds) {
    if (const auto node = node_.lock()) {
        static_cast<SequenceNode&>(*node).add_interval(to_micros(seconds), true);
    }
    return *this;
}

// The last argument picks the mode: true appends the callback and the time is passed as 0, while
// insert_callback passes false with an explicit time.
SequenceHandle& SequenceHandle::append_callback(std::function<void()> call) {
    if (const auto node = node_.lock()) {
        static_cast<SequenceNode&>(*node).add_callback(std::move(call), 0, true);
    }
    return *this;
}

SequenceHandle& SequenceHandle::insert_callback(float at_seconds, std::function<void()> call) {
    if (const auto node = node_.lock()) {
        static_cast<SequenceNode&>(*node).add_callback(std::move(call), to_micros(at_seconds),
                                                       false);
    }
    return *this;
}

// The length of one loop, in seconds, so repeats are not multiplied in; 0 if the sequence is gone.
float SequenceHandle::duration() const {
    const auto node = node_.lock();
    return node == nullptr ? 0.0f : static_cast<float>(micros_to_seconds(node->loop_duration()));
}

// --- the system -------------------------------------------------------------------------------

TweenSystem::TweenSystem(World& world) : world_(world) {}
TweenSystem::~TweenSystem() = default;

// Stamping the frame makes run() skip the node until a later frame. The caller thus has the rest
// of this frame to set the ease, loops or callbacks, or to fill a sequence, before anything moves.
void TweenSystem::adopt(const std::shared_ptr<TweenNode>& node) {
    node->created_frame = world_.time().frame;
    nodes_.push_back(node);
}

// The common end of the factory methods except sequence(). A target is stored twice: as the object
// the kill calls search for and as a guard whose destruction stops the tween. Without a target
// there is no guard, and nothing here ends the tween when the objects behind its driver go away.
TweenHandle TweenSystem::add(std::unique_ptr<detail::TweenDriver> driver, float duration,
                             const Object* target) {
    auto node = std::make_shared<Tweener>(std::move(driver), to_micros(duration));
    if (target != nullptr) {
        node->target = Ref<const Object>(target);
        node->guards.push_back(node->target);
    }
    adopt(node);
    return TweenHandle(node);
}

// The add_value overloads pass no target, so the caller must keep whatever the getter and setter
// refer to alive, or attach a target through the handle.
TweenHandle TweenSystem::add_value(std::function<float()> get, std::function<void(float)> set,
                                   float end, float duration) {
    return add(detail::value_driver(std::move(get), std::move(set), end), duration, nullptr);
}
TweenHandle TweenSystem::add_value(std::function<Vec2()> get, std::function<void(Vec2)> set,
                                   Vec2 end, float duration) {
    return add(detail::value_driver(std::move(get), std::move(set), end), duration, nullptr);
}
TweenHandle TweenSystem::add_value(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                   Vec3 end, float duration) {
    return add(detail::value_driver(std::move(get), std::move(set), end), duration, nullptr);
}
TweenHandle TweenSystem::add_value(std::function<Vec4()> get, std::function<void(Vec4)> set,
                                   Vec4 end, float duration) {
    return add(detail::value_driver(std::move(get), std::move(set), end), duration, nullptr);
}
TweenHandle TweenSystem::add_value(std::function<Quat()> get, std::function<void(Quat)> set,
                                   Quat end, float duration) {
    return add(detail::value_driver(std::move(get), std::move(set), end), duration, nullptr);
}

// The transform tweens hold the transform by pointer: the node's guard on it stops them before
// it is freed.
TweenHandle TweenSystem::move(Transform& transform, const Vec3& to, float duration) {
    Transform* t = &transform;
    // Spelling out std::function<Vec3()> names the wanted value_driver overload, as a bare lambda
    // would leave the choice among five to conversions.
    return add(detail::value_driver(
                   std::function<Vec3()>([t] { return t->position(); }),
                   [t](Vec3 p) { t->set_position(p); }, to),
               duration, t);
}

TweenHandle TweenSystem::move_local(Transform& transform, const Vec3& to, float duration) {
    Transform* t = &transform;
    return add(detail::value_driver(
                   std::function<Vec3()>([t] { return t->local_position(); }),
                   [t](Vec3 p) { t->set_local_position(p); }, to),
               duration, t);
}

// `axis` indexes the vector directly, so it must be 0, 1 or 2. Getter and setter use the same
// space, chosen by `local`.
TweenHandle TweenSystem::move_axis(Transform& transform, int axis, bool local, float to,
                                   float duration) {
    Transform* t = &transform;
    // Each frame reads the whole position again, so tweens of the other axes combine with it.
    auto get = [t, axis, local] { return (local ? t->local_position() : t->position())[axis]; };
    auto set = [t, axis, local](float value) {
        // From (1, 2, 3), an x tween writing 5 leaves (5, 2, 3), and a y tween writing 7 later in
        // the frame reads that and leaves (5, 7, 3).
        Vec3 p = local ? t->local_position() : t->position();
        p[axis] = value;
        if (local) {
            t->set_local_position(p);
        } else {
            t->set_position(p);
        }
    };
    return add(detail::value_driver(std::function<float()>(get), set, to), duration, t);
}

TweenHandle TweenSystem::move_x(Transform& t, float to, float d) {
    return move_axis(t, 0, false, to, d);
}
TweenHandle TweenSystem::move_y(Transform& t, float to, float d) {
    return move_axis(t, 1, false, to, d);
}
TweenHandle TweenSystem::move_z(Transform& t, float to, float d) {
    return move_axis(t, 2, false, to, d);
}
TweenHandle TweenSystem::move_local_x(Transform& t, float to, float d) {
    return move_axis(t, 0, true, to, d);
}
TweenHandle TweenSystem::move_local_y(Transform& t, float to, float d) {
    return move_axis(t, 1, true, to, d);
}
TweenHandle TweenSystem::move_local_z(Transform& t, float to, float d) {
    return move_axis(t, 2, true, to, d);
}

// This overload animates the quaternion itself, while the Euler overload below hands the angles
// and the mode to euler_driver.
TweenHandle TweenSystem::rotate(Transform& transform, const Quat& to, float duration) {
    Transform* t = &transform;
    return add(detail::value_driver(
                   std::function<Quat()>([t] { return t->rotation(); }),
                   [t](Quat q) { t->set_rotation(q); }, to),
               duration, t);
}

TweenHandle TweenSystem::rotate(Transform& transform, const Vec3& euler_degrees, float duration,
                                TweenRotate mode) {
    return add(detail::euler_driver(transform, euler_degrees, false, mode), duration, &transform);
}

TweenHandle TweenSystem::rotate_local(Transform& transform, const Quat& to, float duration) {
    Transform* t = &transform;
    return add(detail::value_driver(
                   std::function<Quat()>([t] { return t->local_rotation(); }),
                   [t](Quat q) { t->set_local_rotation(q); }, to),
               duration, t);
}

TweenHandle TweenSystem::rotate_local(Transform& transform, const Vec3& euler_degrees,
                                      float duration, TweenRotate mode) {
    return add(detail::euler_driver(transform, euler_degrees, true, mode), duration, &transform);
}

// Works on the local scale, with no world-space counterpart here.
TweenHandle TweenSystem::scale(Transform& transform, const Vec3& to, float duration) {
    Transform* t = &transform;
    return add(detail::value_driver(
                   std::function<Vec3()>([t] { return t->local_scale(); }),
                   [t](Vec3 s) { t->set_local_scale(s); }, to),
               duration, t);
}

TweenHandle TweenSystem::scale(Transform& transform, float to, float duration) {
    return scale(transform, Vec3(to), duration);
}

TweenHandle TweenSystem::jump(Transform& transform, const Vec3& to, float power, int jumps,
                              float duration) {
    return add(detail::jump_driver(transform, to, power, jumps), duration, &transform);
}

TweenHandle TweenSystem::shake_rotation(Transform& transform, float duration, const Vec3& strength,
                                        int vibrato, float randomness, bool fade_out) {
    // Each shake draws from its own generator, seeded by the system's seed and its rank among
    // the shakes made, so shakes replay identically and touch no other random sequence.
    const int seed =
        static_cast<int>(static_cast<std::uint32_t>(shake_seed_) * 7919u + shakes_made_++);
    auto waypoints =
        detail::shake_waypoints(duration, strength, vibrato, randomness, fade_out, seed);
    TweenHandle handle =
        add(detail::shake_rotation_driver(transform, std::move(waypoints)), duration, &transform);
    // The waypoints are evenly spaced in time, and a non-linear ease would bunch them up. The
    // caller can still override this through the returned handle.
    return handle.set_ease(Ease::Linear);
}

TweenHandle TweenSystem::punch_scale(Transform& transform, const Vec3& punch, float duration,
                                     int vibrato, float elasticity) {
    TweenHandle handle = add(detail::punch_scale_driver(transform, punch, vibrato, elasticity),
                             duration, &transform);
    // Linear hands the driver the elapsed fraction unchanged, so the timing of the punch is the
    // driver's own.
    return handle.set_ease(Ease::Linear);
}

// The value is reached through get and set alone; `target` serves for the guard and for the kill
// and query calls. fade_volume works the same way.
TweenHandle TweenSystem::fade(const Object& target, FloatGetter get, FloatSetter set, float to,
                              float duration) {
    return add(detail::value_driver(std::move(get), std::move(set), to), duration, &target);
}

TweenHandle TweenSystem::fade_volume(const Object& target, FloatGetter get, FloatSetter set,
                                     float to, float duration) {
    return add(detail::value_driver(std::move(get), std::move(set), to), duration, &target);
}

// The getter returns the captured `from`, so the tween starts there whatever value the setter's
// destination holds. The overload with a target differs in that the tween also stops with that
// object.
TweenHandle TweenSystem::tween_float(float from, float to, float duration, FloatSetter set) {
    return add(detail::value_driver([from] { return from; }, std::move(set), to), duration,
               nullptr);
}

TweenHandle TweenSystem::tween_float(const Object& target, float from, float to, float duration,
                                     FloatSetter set) {
    return add(detail::value_driver([from] { return from; }, std::move(set), to), duration,
               &target);
}

// The sequence is registered while still empty and is filled afterwards through its handle.
SequenceHandle TweenSystem::sequence() {
    auto node = std::make_shared<SequenceNode>();
    adopt(node);
    return SequenceHandle(node);
}

int TweenSystem::kill_tweens_of(const Object& target, bool complete) {
    int count = 0;
    const auto matches = [&](const TweenNode& node) { return targets(node, target); };
    // By index over the tweens there now: a completion callback may add more.
    const std::size_t n = nodes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The copied pointer keeps the node alive and stays valid if a completion callback adds a
        // tween and makes the vector reallocate, which a reference into nodes_ would not survive.
        const std::shared_ptr<TweenNode> node = nodes_[i];
        if (!node->in_sequence && node->is_active()) {
            count += kill_matching(*node, matches, complete);
        }
    }
    return count;
}

int TweenSystem::kill_tweens_with_id(std::string_view id, bool complete) {
    int count = 0;
    // Tweens without an id are left out explicitly, so an empty search id matches nothing instead
    // of all the untagged ones.
    const auto matches = [&](const TweenNode& node) { return !node.id.empty() && node.id == id; };
    const std::size_t n = nodes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<TweenNode> node = nodes_[i];
        if (!node->in_sequence && node->is_active()) {
            count += kill_matching(*node, matches, complete);
        }
    }
    return count;
}

// Steps need no visit of their own, as they stop with their sequence. Tweens that completion
// callbacks add during the loop lie beyond n and survive.
void TweenSystem::kill_all(bool complete) {
    const std::size_t n = nodes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<TweenNode> node = nodes_[i];
        if (!node->in_sequence && node->is_active()) {
            if (complete) {
                node->finish();
            }
            node->killed = true;
        }
    }
}

// Goes through any_matching, so a sequence counts as soon as one of its active steps animates the
// target.
bool TweenSystem::is_tweening(const Object& target) const {
    const auto matches = [&](const TweenNode& node) { return targets(node, target); };
    return std::any_of(nodes_.begin(), nodes_.end(), [&](const auto& node) {
        return !node->in_sequence && any_matching(*node, matches);
    });
}

// A sequence counts as one, however many steps it has.
int TweenSystem::active_count() const {
    return static_cast<int>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& node) {
        return !node->in_sequence && node->is_active();
    }));
}

// Resetting the rank is what makes a replay possible: after the same seed is set, the first shake
// made gets rank 0 again, regardless of the shakes made before.
void TweenSystem::set_shake_seed(int seed) {
    shake_seed_ = seed;
    shakes_made_ = 0;
}

void TweenSystem::run(FramePhase /*phase*/) {
    // Counts nested calls. If a callback reaches run() again, the inner call must not erase nodes,
    // because that would shift the entries the outer loop is indexing.
    ++running_;
    const FrameTime& time = world_.time();
    // Tweens made while this runs are appended and, made in this frame, wait for the next.
    const std::size_t n = nodes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<TweenNode> node = nodes_[i];  // kept alive through its callbacks
        // The flags are read when the loop gets to the node, so a tween killed or paused by an
        // earlier callback in this pass no longer moves. The frame test also holds back tweens
        // made earlier in this frame: one made in frame 10 first advances in frame 11.
        if (node->in_sequence || node->killed || node->complete_fired || node->paused ||
            node->created_frame == time.frame) {
            continue;
        }
        // go_to takes an absolute position, so the frame's delta is added to the current one here.
        // Unscaled tweens use the real delta and others the world's delta.
        node->go_to(node->position + (node->unscaled ? time.real_delta : time.delta), true);
    }
    --running_;
    // With the outermost call done, ended nodes are dropped in one sweep, together with steps now
    // held by a sequence and nodes whose guards are gone. Handles to erased nodes that nothing
    // else holds become no-ops.
    if (running_ == 0) {
        std::erase_if(nodes_, [](const auto& node) {
            return node->in_sequence || node->killed || node->complete_fired ||
                   !node->guards_alive();
        });
    }
}

// Marks the affected tweens and leaves the erasing to run(), so this may happen in the middle of
// its loop. Since kill_guarded_by sets flags and calls no user code, nodes_ cannot change during
// this iteration.
void TweenSystem::on_object_destroyed(Object& object) {
    const ObjectId id = object.id();
    for (const auto& node : nodes_) {
        if (!node->in_sequence) {
            kill_guarded_by(*node, id);
        }
    }
}

// --- on the current world -----------------------------------------------------------------------

namespace tween {

// Looked up anew on each call, so a tween lands in the world that is current at that moment. The
// free functions below all depend on this, and the kill functions likewise reach the current
// world's tweens and no others.
TweenSystem& system() {
    return World::current().system<TweenSystem>();
}

TweenHandle move(Transform& transform, const Vec3& to, float duration) {
    return system().move(transform, to, duration);
}
TweenHandle move_local(Transform& transform, const Vec3& to, float duration) {
    return system().move_local(transform, to, duration);
}
TweenHandle move_x(Transform& transform, float to, float duration) {
    return system().move_x(transform, to, duration);
}
TweenHandle move_y(Transform& transform, float to, float duration) {
    return system().move_y(transform, to, duration);
}
TweenHandle move_z(Transform& transform, float to, float duration) {
    return system().move_z(transform, to, duration);
}
TweenHandle move_local_x(Transform& transform, float to, float duration) {
    return system().move_local_x(transform, to, duration);
}
TweenHandle move_local_y(Transform& transform, float to, float duration) {
    return system().move_local_y(transform, to, duration);
}
TweenHandle move_local_z(Transform& transform, float to, float duration) {
    return system().move_local_z(transform, to, duration);
}
TweenHandle rotate(Transform& transform, const Quat& to, float duration) {
    return system().rotate(transform, to, duration);
}
TweenHandle rotate(Transform& transform, const Vec3& euler_degrees, float duration,
                   TweenRotate mode) {
    return system().rotate(transform, euler_degrees, duration, mode);
}
TweenHandle rotate_local(Transform& transform, const Quat& to, float duration) {
    return system().rotate_local(transform, to, duration);
}
TweenHandle rotate_local(Transform& transform, const Vec3& euler_degrees, float duration,
                         TweenRotate mode) {
    return system().rotate_local(transform, euler_degrees, duration, mode);
}
TweenHandle scale(Transform& transform, const Vec3& to, float duration) {
    return system().scale(transform, to, duration);
}
TweenHandle scale(Transform& transform, float to, float duration) {
    return system().scale(transform, to, duration);
}
TweenHandle jump(Transform& transform, const Vec3& to, float power, int jumps, float duration) {
    return system().jump(transform, to, power, jumps, duration);
}
TweenHandle shake_rotation(Transform& transform, float duration, const Vec3& strength, int vibrato,
                           float randomness, bool fade_out) {
    return system().shake_rotation(transform, duration, strength, vibrato, randomness, fade_out);
}
TweenHandle punch_scale(Transform& transform, const Vec3& punch, float duration, int vibrato,
                        float elasticity) {
    return system().punch_scale(transform, punch, duration, vibrato, elasticity);
}
// The callables arrive by value and are moved on, which avoids copying their captured state.
TweenHandle fade(const Object& target, TweenSystem::FloatGetter get, TweenSystem::FloatSetter set,
                 float to, float duration) {
    return system().fade(target, std::move(get), std::move(set), to, duration);
}
TweenHandle fade_volume(const Object& target, TweenSystem::FloatGetter get,
                        TweenSystem::FloatSetter set, float to, float duration) {
    return system().fade_volume(target, std::move(get), std::move(set), to, duration);
}
TweenHandle tween_float(float from, float to, float duration, TweenSystem::FloatSetter set) {
    return system().tween_float(from, to, duration, std::move(set));
}
TweenHandle tween_float(const Object& target, float from, float to, float duration,
                        TweenSystem::FloatSetter set) {
    return system().tween_float(target, from, to, duration, std::move(set));
}
SequenceHandle sequence() {
    return system().sequence();
}
int kill_tweens_of(const Object& target, bool complete) {
    return system().kill_tweens_of(target, complete);
}
int kill_tweens_with_id(std::string_view id, bool complete) {
    return system().kill_tweens_with_id(id, complete);
}

}  // namespace tween
}  // namespace engine
