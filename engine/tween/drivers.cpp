/*
 * Supplies the drivers that turn a tween's eased progress into values written to a setter or a
 * Transform. Each driver follows the same order: capture() reads the current state and fixes the
 * start (and, where there is one, the end), then apply() may be called with any progress,
 * computing from those stored values rather than from the last written one. Whole loops extend
 * value, Euler and jump tweens past their end, while shakes and punches ignore them and return to
 * the captured state. The drivers on a Transform hold a plain pointer, so it must outlive them.
 */
#include "engine/tween/drivers.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/random.hpp"

namespace engine::detail {
namespace {

// --- value arithmetic: vectors add and lerp, rotations compose and slerp ---

template <class T>
T combine(const T& base, const T& offset) {
    return base + offset;
}
// The offset is on the right, so it turns about the axes of `base`. Normalising keeps rounding
// from building up in the length.
Quat combine(const Quat& base, const Quat& offset) {
    return glm::normalize(base * offset);
}

template <class T>
T interpolate(const T& a, const T& b, double amount) {
    return a + (b - a) * static_cast<float>(amount);
}
// slerp covers one pass; `change`, the turn from `a` to `b`, is then applied once more per whole
// loop. With a 90 degree change, eased 0.5 and one loop, the result is 45 + 90 = 135 degrees from
// `a`.
Quat interpolate(const Quat& a, const Quat& b, double eased, int whole_loops) {
    Quat q = glm::slerp(a, b, static_cast<float>(eased));
    if (whole_loops != 0) {
        const Quat change = glm::normalize(b * glm::inverse(a));
        q = glm::angleAxis(glm::angle(change) * static_cast<float>(whole_loops),
                           glm::axis(change)) *
            q;
    }
    return glm::normalize(q);
}
// Loops simply extrapolate the line: from 0 to 10 with eased 0.25 and 2 loops gives 2.25 * 10 =
// 22.5. Quat arguments pick the overload above, as a non-template function wins.
template <class T>
T interpolate(const T& a, const T& b, double eased, int whole_loops) {
    return interpolate(a, b, eased + whole_loops);
}

template <class T>
class ValueDriver final : public TweenDriver {
  public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), given_(end) {}

    // With a current value of 2 and a given value of 10, the tween runs 2 to 10; relative, 2 to
    // 12; from, 10 to 2; both, 12 to 2. Without a getter the given value also stands in for the
    // current one.
    void capture(bool relative, bool from) override {
        const T current = get_ ? get_() : given_;
        const T value = relative ? combine(current, given_) : given_;
        start_ = from ? value : current;
        end_ = from ? current : value;
    }
    void apply(double eased, int whole_loops) override {
        if (!set_) {
            return;
        }
        // The ends are written as stored, because start + (end - start) in floats need not give
        // exactly the end value.
        if (whole_loops == 0 && eased == 0.0) {
            set_(start_);
        } else if (whole_loops == 0 && eased == 1.0) {
            set_(end_);
        } else {
            set_(interpolate(start_, end_, eased, whole_loops));
        }
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T given_;
    T start_{};
    T end_{};
};

// The difference in (-180, 180]: the shorter way round.
float shortest_turn(float degrees) {
    // fmod keeps the sign and leaves a value within one turn, so a single correction is enough:
    // 350 becomes -10, -190 becomes 170, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

// Keeps each end twice: as Euler angles, which can express turns beyond 180 degrees for the steps
// between, and as a quaternion, so the exact ends do not pass through an angle conversion.
class EulerDriver final : public TweenDriver {
  public:
    EulerDriver(Transform& transform, const Vec3& degrees, bool local, TweenRotate mode)
        : transform_(&transform), given_(degrees), local_(local), mode_(mode) {}

    void capture(bool relative, bool from) override {
        const Quat current_rotation = read();
        const Vec3 current = euler_from_quat(current_rotation);
        const Vec3 value = relative ? current + given_ : given_;
        start_ = from ? value : current;
        end_ = from ? current : value;
        start_rotation_ = from ? quat_from_euler(value) : current_rotation;
        end_rotation_ = from ? current_rotation : quat_from_euler(value);
        // A relative turn is an amount to turn by, never folded.
        if (mode_ == TweenRotate::Shortest && !relative) {
            for (int axis = 0; axis < 3; ++axis) {
                // From 350 to 10 the difference of -340 folds to 20, so the end becomes 370.
                // `end_rotation_` needs no change, since whole turns added to an axis leave the
                // orientation the same.
                end_[axis] = start_[axis] + shortest_turn(end_[axis] - start_[axis]);
            }
        }
    }
    void apply(double eased, int whole_loops) override {
        if (whole_loops == 0 && eased == 0.0) {
            write(start_rotation_);
        } else if (whole_loops == 0 && eased == 1.0) {
            write(end_rotation_);
        } else {
            write(quat_from_euler(interpolate(start_, end_, eased + whole_loops)));
        }
    }

  private:
    // read() and write() must use the same space, or the captured start would not match what is
    // written back.
    Quat read() const { return local_ ? transform_->local_rotation() : transform_->rotation(); }
    void write(const Quat& q) {
        if (local_) {
            transform_->set_local_rotation(q);
        } else {
            transform_->set_rotation(q);
        }
    }

    Transform* transform_;
    Vec3 given_;
    bool local_;
    TweenRotate mode_;
    Vec3 start_{0.0f};
    Vec3 end_{0.0f};
    Quat start_rotation_{1, 0, 0, 0};
    Quat end_rotation_{1, 0, 0, 0};
};

class JumpDriver final : public TweenDriver {
  public:
    JumpDriver(Transform& transform, const Vec3& to, float power, int jumps)
        : transform_(&transform), given_(to), power_(power), jumps_(std::max(jumps, 1)) {}

    void capture(bool relative, bool from) override {
        const Vec3 current = transform_->position();
        const Vec3 value = relative ? current + given_ : given_;
        start_ = from ? value : current;
        end_ = from ? current : value;
    }
    void apply(double eased, int whole_loops) override {
        // Both ends write the stored position, so the object lands exactly on its target.
        if (whole_loops == 0 && (eased == 0.0 || eased == 1.0)) {
            transform_->set_position(eased == 0.0 ? start_ : end_);
            return;
        }
        Vec3 p = interpolate(start_, end_, eased + whole_loops);
        // Each jump is a parabola over its share of the way: 0 at both ends, `power` midway.
        const double along = std::clamp(eased, 0.0, 1.0) * jumps_;
        // `f` is the progress within the current jump. With 2 jumps, eased 0.25 gives along 0.5
        // and f 0.5, the full `power_`; eased 0.5 gives f 0, a landing. An overshooting ease is
        // clamped to a whole number of jumps, so it moves along the line without adding height.
        const double f = along - std::floor(along);
        p.y += static_cast<float>(power_ * 4.0 * f * (1.0 - f));
        transform_->set_position(p);
    }

  private:
    Transform* transform_;
    Vec3 given_;
    double power_;
    int jumps_;
    Vec3 start_{0.0f};
    Vec3 end_{0.0f};
};

class ShakeRotationDriver final : public TweenDriver {
  public:
    ShakeRotationDriver(Transform& transform, std::vector<Vec3> waypoints)
        : transform_(&transform), waypoints_(std::move(waypoints)) {}

    // A shake is always about the rotation the object has when it starts.
    void capture(bool /*relative*/, bool /*from*/) override {
        start_ = transform_->local_rotation();
    }
    void apply(double eased, int /*whole_loops*/) override {
        const auto segments = static_cast<double>(waypoints_.size() - 1);
        // Written as a negated comparison so that NaN also restores the start. The size test must
        // precede any use of `segments`, whose subtraction wraps around for an empty list.
        if (!(eased > 0.0) || eased >= 1.0 || waypoints_.size() < 2) {
            transform_->set_local_rotation(start_);
            return;
        }
        const double along = eased * segments;
        // With 5 waypoints and eased 0.6, along is 2.4: 0.4 of the way from point 2 to point 3.
        // The min keeps i + 1 inside the list if rounding brings `along` up to the last point.
        const auto i = std::min(static_cast<std::size_t>(along), waypoints_.size() - 2);
        const auto f = static_cast<float>(along - static_cast<double>(i));
        const Vec3 offset = glm::mix(waypoints_[i], waypoints_[i + 1], f);
        // Multiplied on the right, so the shake turns about the object's own axes.
        transform_->set_local_rotation(start_ * quat_from_euler(offset));
    }

  private:
    Transform* transform_;
    std::vector<Vec3> waypoints_;
    Quat start_{1, 0, 0, 0};
};

class PunchScaleDriver final : public TweenDriver {
  public:
    PunchScaleDriver(Transform& transform, const Vec3& punch, int vibrato, float elasticity)
        : transform_(&transform),
          punch_(punch),
          vibrato_(std::max(vibrato, 1)),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

    // Both flags are ignored: a punch swings around the current scale and ends there.
    void capture(bool /*relative*/, bool /*from*/) override { start_ = transform_->local_scale(); }
    void apply(double eased, int /*whole_loops*/) override {
        if (!(eased > 0.0) || eased >= 1.0) {
            transform_->set_local_scale(start_);
            return;
        }
        // Half swings out and back that die away; the swings past the start scale are
        // `elasticity` as wide as the ones out.
        double swing = std::sin(std::numbers::pi * vibrato_ * eased);
        if (swing < 0.0) {
            swing *= elasticity_;
        }
        // With vibrato 3, elasticity 0.5 and eased 0.5, the sine is -1, halved to -0.5, and the
        // fade of 0.5 leaves the scale a quarter of the punch below its start.
        transform_->set_local_scale(start_ + punch_ * static_cast<float>((1.0 - eased) * swing));
    }

  private:
    Transform* transform_;
    Vec3 punch_;
    int vibrato_;
    double elasticity_;
    Vec3 start_{1.0f};
};

}  // namespace

// The overloads keep the driver template private to this source; the value type in the two
// functions selects the instance. Nothing is read until capture().
std::unique_ptr<TweenDriver> value_driver(std::function<float()> get,
                                          std::function<void(float)> set, float end) {
    return std::make_unique<ValueDriver<float>>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenDriver> value_driver(std::function<Vec2()> get, std::function<void(Vec2)> set,
                                          Vec2 end) {
    return std::make_unique<ValueDriver<Vec2>>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenDriver> value_driver(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                          Vec3 end) {
    return std::make_unique<ValueDriver<Vec3>>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenDriver> value_driver(std::function<Vec4()> get, std::function<void(Vec4)> set,
                                          Vec4 end) {
    return std::make_unique<ValueDriver<Vec4>>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenDriver> value_driver(std::function<Quat()> get, std::function<void(Quat)> set,
                                          Quat end) {
    return std::make_unique<ValueDriver<Quat>>(std::move(get), std::move(set), end);
}

std::unique_ptr<TweenDriver> euler_driver(Transform& transform, const Vec3& degrees, bool local,
                                          TweenRotate mode) {
    return std::make_unique<EulerDriver>(transform, degrees, local, mode);
}

std::unique_ptr<TweenDriver> jump_driver(Transform& transform, const Vec3& to, float power,
                                         int jumps) {
    return std::make_unique<JumpDriver>(transform, to, power, jumps);
}

// Builds the offsets, in degrees per axis, that ShakeRotationDriver walks through. The first and
// last points stay zero, so the shake leaves and rejoins the start rotation without a jump.
std::vector<Vec3> shake_waypoints(float duration, const Vec3& strength, int vibrato,
                                  float randomness, bool fade_out, int seed) {
    // Vibrato is swings per second: 10 over 0.5 seconds gives 5 swings and 6 points. The minimum
    // of 2 leaves at least one point between the fixed ends, even for a zero duration.
    const int swings =
        std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
    // 0 keeps a plain back and forth; 1 (randomness 180) leaves each swing wholly random.
    const float wander = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    RandomGenerator random(seed);
    std::vector<Vec3> points(static_cast<std::size_t>(swings) + 1, Vec3(0.0f));
    for (int i = 1; i < swings; ++i) {
        // With 5 swings the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
        const float fade =
            fade_out ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
        const float side = i % 2 == 1 ? 1.0f : -1.0f;
        Vec3& point = points[static_cast<std::size_t>(i)];
        for (int axis = 0; axis < 3; ++axis) {
            // At randomness 90 half the swing is fixed and half random, so odd points fall between
            // 0 and 1 and even ones between -1 and 0. A number is drawn even when `wander` is 0,
            // so the count of draws depends only on the swings.
            const float swing = side * (1.0f - wander) + wander * random.range(-1.0f, 1.0f);
            point[axis] = strength[axis] * fade * swing;
        }
    }
    return points;
}

std::unique_ptr<TweenDriver> shake_rotation_driver(Transform& transform,
                                                   std::vector<Vec3> waypoints) {
    return std::make_unique<ShakeRotationDriver>(transform, std::move(waypoints));
}

std::unique_ptr<TweenDriver> punch_scale_driver(Transform& transform, const Vec3& punch,
                                                int vibrato, float elasticity) {
    return std::make_unique<PunchScaleDriver>(transform, punch, vibrato, elasticity);
}

}  // namespace engine::detail
