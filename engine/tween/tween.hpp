#pragma once

// Tweens: values that change over time along an easing curve, and sequences of them.
//
//   auto& tweens = world.system<engine::TweenSystem>();   // or the engine::tween:: functions
//   tweens.move(transform, {0, 2, 0}, 0.3f).set_ease(engine::Ease::OutBack).on_complete(done);
//   engine::tween::scale(icon.transform(), 1.2f, 0.15f).set_loops(2, engine::TweenLoop::Yoyo);
//
//   engine::SequenceHandle s = engine::tween::sequence();
//   s.append(engine::tween::move(panel, shown, 0.25f))
//       .join(engine::tween::fade(image, get_alpha, set_alpha, 1.0f, 0.25f))
//       .append_interval(1.0f)
//       .append_callback([] { next_step(); })
//       .on_complete(finished);
//
// Kinds (TweenSystem members, mirrored by the free functions in engine::tween, which use
// World::current()):
//   move / move_local                   world or local position
//   move_x|y|z / move_local_x|y|z       one axis; the other axes stay free for other tweens
//   rotate / rotate_local               to a quaternion, or to Euler angles in degrees; Euler
//                                       angles go the shorter way round each axis unless
//                                       TweenRotate::Exact is asked for (then 0 -> 720 spins
//                                       twice); relative Euler rotations always turn by exactly
//                                       the amount given, relative quaternions turn by theirs
//                                       in the object's own frame
//   scale                               local scale, to a vector or a uniform factor
//   jump                                world position along arcs on world y
//   shake_rotation, punch_scale         shakes about the local rotation / scale the object has
//                                       when the tween starts, and back to it at the end; the
//                                       shake pattern comes from the system's own seeded
//                                       generator (set_shake_seed), never the global random
//   fade, fade_volume                   a float through a getter/setter pair (an alpha, a volume)
//   tween_float                         a float from one value to another through a setter
//   tween_to<T>                         float, Vec2, Vec3, Vec4 or Quat through getter/setter
//
// Each returns a TweenHandle (sequence() a SequenceHandle): a weak handle whose setters chain.
// Once its tween has ended or been killed every call on it does nothing, so a component may keep
// one and kill it at any time. Options: set_delay, set_ease (default Ease::OutQuad; Linear for
// shakes and punches), set_loops(count, type) (1 plays once, -1 forever; Restart, Yoyo,
// Incremental), set_relative (the end value is an offset from the start), from (start at the
// given value and go to the current one), set_unscaled (real time instead of scaled game time),
// set_target (kill-by-target key, and a lifetime: the tween dies with that object), set_id,
// on_start, on_update, on_step_complete (each loop), on_complete. Controls: kill(complete),
// complete(), pause(), play(), is_active(), is_playing(), elapsed().
//
// Timing. All time is whole microseconds. A tween created in frame N (or between frames N and
// N+1) does not touch its target in frame N; in frame N+1 it advances by that frame's delta
// (game delta, or real delta when unscaled), so a 0.5 s tween created after frame 0 of a 60 Hz
// run lands exactly on its end value in frame 30. The delay counts first; when it has elapsed
// the tween starts: it reads its start value then (not at creation), calls on_start, and the
// rest of that frame's delta moves it on. Time left over at the end of a loop goes into the
// next loop, and in a sequence into the next step, so nothing drifts by a frame.
//
// Sequences: append (after everything so far), join (alongside the last item added), insert
// (at a time), prepend, append_interval, prepend_interval, append_callback, insert_callback.
// A sequence takes over the tweens put into it: they run on its clock, each starting (and
// reading its start value) when the sequence reaches it. Build a sequence in the frame it is
// created, from tweens created in that frame; items added to a started sequence, and tweens
// that have already started or are in another sequence, are refused with a log line (a
// refused tween runs on its own). A sequence has its own delay, loops (Restart rewinds every
// step; Yoyo plays back; Incremental lets each step read its start afresh), callbacks, target
// and controls; endless loops inside a sequence play once. Callbacks inside a sequence fire
// when it passes them going forward. complete() jumps to the end, firing the callbacks it
// passes on the way. The steps' own handles can kill them (the sequence goes on without
// them) but not pause or complete them.
//
// Lifetime. A transform tween lives as long as its transform, a fade or tween_float with a
// target as long as that target, and any tween as long as the object given to set_target: when
// one of them is destroyed the tween dies silently, calling nothing. kill_tweens_of(object)
// kills the tweens whose target is that object (or, for a scene object, one of its
// components); inside sequences only the matching steps die and the sequence goes on. Every
// callback and setter runs through World::guarded: one that throws is logged, and a tween whose
// setter throws is stopped. Callbacks may kill or create tweens at any point; new tweens first
// run in the next frame. Tweens run in creation order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/frame_phase.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/clock.hpp"
#include "engine/tween/ease.hpp"

namespace engine {

class World;

namespace detail {
class TweenNode;
class TweenDriver;
}  // namespace detail

enum class TweenLoop {
    Restart,      // each loop starts over from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // each loop goes on from where the last one ended
};

enum class TweenRotate {
    Shortest,  // each Euler axis turns the shorter way (350 -> 10 passes through 0)
    Exact,     // each Euler axis turns through the values given (0 -> 720 is two full turns)
};

// The controls shared by tween and sequence handles. An empty or ended handle does nothing.
class TweenRef {
  public:
    TweenRef() = default;

    // Stops the tween. With `complete`, it first jumps to its end and calls on_complete.
    void kill(bool complete = false) const;
    // Jumps to the end (of the current loop, for an endless tween), calls on_complete, ends.
    void complete() const;
    void pause() const;
    void play() const;
    // Not yet ended, killed or died with its target. Paused tweens are active.
    bool is_active() const;
    bool is_playing() const;
    // Seconds played after the delay, over all loops so far.
    float elapsed() const;
    // Loops played to their end so far.
    int completed_loops() const;

  protected:
    explicit TweenRef(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    void apply_delay(float seconds);
    void apply_loops(int count, TweenLoop type);
    void apply_unscaled(bool unscaled);
    void apply_target(const Object& target);
    void apply_id(std::string id);
    void apply_on_start(std::function<void()> call);
    void apply_on_update(std::function<void()> call);
    void apply_on_step_complete(std::function<void()> call);
    void apply_on_complete(std::function<void()> call);

    std::weak_ptr<detail::TweenNode> node_;

  private:
    friend class SequenceHandle;
};

// The chaining setters, returning the handle's own type.
template <class Self>
class TweenOptions : public TweenRef {
  public:
    using TweenRef::TweenRef;

    Self& set_delay(float seconds) {
        apply_delay(seconds);
        return self();
    }
    Self& set_loops(int count, TweenLoop type = TweenLoop::Restart) {
        apply_loops(count, type);
        return self();
    }
    Self& set_unscaled(bool unscaled = true) {
        apply_unscaled(unscaled);
        return self();
    }
    Self& set_target(const Object& target) {
        apply_target(target);
        return self();
    }
    Self& set_id(std::string id) {
        apply_id(std::move(id));
        return self();
    }
    Self& on_start(std::function<void()> call) {
        apply_on_start(std::move(call));
        return self();
    }
    Self& on_update(std::function<void()> call) {
        apply_on_update(std::move(call));
        return self();
    }
    Self& on_step_complete(std::function<void()> call) {
        apply_on_step_complete(std::move(call));
        return self();
    }
    Self& on_complete(std::function<void()> call) {
        apply_on_complete(std::move(call));
        return self();
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenOptions<TweenHandle> {
  public:
    TweenHandle() = default;

    TweenHandle& set_ease(Ease ease);
    // The end value given is an offset from the start value.
    TweenHandle& set_relative(bool relative = true);
    // Starts at the value given and goes to the value the target has when the tween starts.
    TweenHandle& from(bool from = true);

  private:
    friend class TweenSystem;
    explicit TweenHandle(std::shared_ptr<detail::TweenNode> node) : TweenOptions(std::move(node)) {}
};

class SequenceHandle : public TweenOptions<SequenceHandle> {
  public:
    SequenceHandle() = default;

    SequenceHandle& append(const TweenRef& tween);
    SequenceHandle& join(const TweenRef& tween);
    SequenceHandle& insert(float at_seconds, const TweenRef& tween);
    SequenceHandle& prepend(const TweenRef& tween);
    SequenceHandle& append_interval(float seconds);
    SequenceHandle& prepend_interval(float seconds);
    SequenceHandle& append_callback(std::function<void()> call);
    SequenceHandle& insert_callback(float at_seconds, std::function<void()> call);
    // Seconds of one loop: the end of the last item.
    float duration() const;

  private:
    friend class TweenSystem;
    explicit SequenceHandle(std::shared_ptr<detail::TweenNode> node)
        : TweenOptions(std::move(node)) {}
    SequenceHandle& add(const TweenRef& tween, int where, Micros at);
};

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>;

// Runs every tween and sequence of a world in FramePhase::Tweens.
class TweenSystem final : public System {
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    static std::vector<FramePhase> phases() { return {FramePhase::Tweens}; }

    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;

    TweenHandle move(Transform& transform, const Vec3& to, float duration);
    TweenHandle move_local(Transform& transform, const Vec3& to, float duration);
    TweenHandle move_x(Transform& transform, float to, float duration);
    TweenHandle move_y(Transform& transform, float to, float duration);
    TweenHandle move_z(Transform& transform, float to, float duration);
    TweenHandle move_local_x(Transform& transform, float to, float duration);
    TweenHandle move_local_y(Transform& transform, float to, float duration);
    TweenHandle move_local_z(Transform& transform, float to, float duration);
    TweenHandle rotate(Transform& transform, const Quat& to, float duration);
    TweenHandle rotate(Transform& transform, const Vec3& euler_degrees, float duration,
                       TweenRotate mode = TweenRotate::Shortest);
    TweenHandle rotate_local(Transform& transform, const Quat& to, float duration);
    TweenHandle rotate_local(Transform& transform, const Vec3& euler_degrees, float duration,
                             TweenRotate mode = TweenRotate::Shortest);
    TweenHandle scale(Transform& transform, const Vec3& to, float duration);
    TweenHandle scale(Transform& transform, float to, float duration);
    // `jumps` arcs of height `power` on the way to `to` (world position).
    TweenHandle jump(Transform& transform, const Vec3& to, float power, int jumps, float duration);
    // About `vibrato` swings a second, each up to `strength` degrees per axis, dying away when
    // `fade_out`; `randomness` (0 to 180) is how far a swing may stray from the plain back and
    // forth.
    TweenHandle shake_rotation(Transform& transform, float duration, const Vec3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool fade_out = true);
    // Swings the scale out by `punch` and back, `vibrato` half swings that die away onto the
    // start scale; `elasticity` (0 to 1) is how far the swings go past the start scale.
    TweenHandle punch_scale(Transform& transform, const Vec3& punch, float duration,
                            int vibrato = 10, float elasticity = 1.0f);
    // An alpha of anything that has one; `target` is whose alpha it is (lifetime and kill key).
    TweenHandle fade(const Object& target, FloatGetter get, FloatSetter set, float to,
                     float duration);
    // The volume of a sound source, likewise.
    TweenHandle fade_volume(const Object& target, FloatGetter get, FloatSetter set, float to,
                            float duration);
    TweenHandle tween_float(float from, float to, float duration, FloatSetter set);
    TweenHandle tween_float(const Object& target, float from, float to, float duration,
                            FloatSetter set);
    template <class T>
    TweenHandle tween_to(std::type_identity_t<std::function<T()>> get,
                         std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        static_assert(kTweenable<T>, "tween_to animates float, Vec2, Vec3, Vec4 or Quat");
        return add_value(std::move(get), std::move(set), end, duration);
    }

    SequenceHandle sequence();

    // Kills the tweens whose target is `target` or, when it is a scene object, one of its
    // components. Returns how many (steps inside sequences included).
    int kill_tweens_of(const Object& target, bool complete = false);
    int kill_tweens_with_id(std::string_view id, bool complete = false);
    void kill_all(bool complete = false);
    bool is_tweening(const Object& target) const;
    // Tweens and sequences running on their own (steps of sequences are not counted).
    int active_count() const;
    // Reseeds the generator behind shake patterns (the same seed and order of creation give the
    // same shakes).
    void set_shake_seed(int seed);

    void run(FramePhase phase) override;
    void on_object_destroyed(Object& object) override;

  private:
    TweenHandle add_value(std::function<float()> get, std::function<void(float)> set, float end,
                          float duration);
    TweenHandle add_value(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                          float duration);
    TweenHandle add_value(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                          float duration);
    TweenHandle add_value(std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end,
                          float duration);
    TweenHandle add_value(std::function<Quat()> get, std::function<void(Quat)> set, Quat end,
                          float duration);
    TweenHandle add(std::unique_ptr<detail::TweenDriver> driver, float duration,
                    const Object* target);
    TweenHandle move_axis(Transform& transform, int axis, bool local, float to, float duration);
    void adopt(const std::shared_ptr<detail::TweenNode>& node);

    World& world_;
    std::vector<std::shared_ptr<detail::TweenNode>> nodes_;  // creation order
    int running_ = 0;
    int shake_seed_ = 0;
    std::uint32_t shakes_made_ = 0;
};

// The same as the TweenSystem members, on the tween system of World::current().
namespace tween {

TweenSystem& system();
TweenHandle move(Transform& transform, const Vec3& to, float duration);
TweenHandle move_local(Transform& transform, const Vec3& to, float duration);
TweenHandle move_x(Transform& transform, float to, float duration);
TweenHandle move_y(Transform& transform, float to, float duration);
TweenHandle move_z(Transform& transform, float to, float duration);
TweenHandle move_local_x(Transform& transform, float to, float duration);
TweenHandle move_local_y(Transform& transform, float to, float duration);
TweenHandle move_local_z(Transform& transform, float to, float duration);
TweenHandle rotate(Transform& transform, const Quat& to, float duration);
TweenHandle rotate(Transform& transform, const Vec3& euler_degrees, float duration,
                   TweenRotate mode = TweenRotate::Shortest);
TweenHandle rotate_local(Transform& transform, const Quat& to, float duration);
TweenHandle rotate_local(Transform& transform, const Vec3& euler_degrees, float duration,
                         TweenRotate mode = TweenRotate::Shortest);
TweenHandle scale(Transform& transform, const Vec3& to, float duration);
TweenHandle scale(Transform& transform, float to, float duration);
TweenHandle jump(Transform& transform, const Vec3& to, float power, int jumps, float duration);
TweenHandle shake_rotation(Transform& transform, float duration, const Vec3& strength,
                           int vibrato = 10, float randomness = 90.0f, bool fade_out = true);
TweenHandle punch_scale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);
TweenHandle fade(const Object& target, TweenSystem::FloatGetter get, TweenSystem::FloatSetter set,
                 float to, float duration);
TweenHandle fade_volume(const Object& target, TweenSystem::FloatGetter get,
                        TweenSystem::FloatSetter set, float to, float duration);
TweenHandle tween_float(float from, float to, float duration, TweenSystem::FloatSetter set);
TweenHandle tween_float(const Object& target, float from, float to, float duration,
                        TweenSystem::FloatSetter set);
template <class T>
TweenHandle tween_to(std::type_identity_t<std::function<T()>> get,
                     std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    return system().tween_to<T>(std::move(get), std::move(set), end, duration);
}
SequenceHandle sequence();
int kill_tweens_of(const Object& target, bool complete = false);
int kill_tweens_with_id(std::string_view id, bool complete = false);

}  // namespace tween
}  // namespace engine
