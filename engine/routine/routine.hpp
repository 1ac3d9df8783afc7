#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/frame_phase.hpp"
#include "engine/time/clock.hpp"

namespace engine {

class Component;
class Object;
class World;
class RoutineScheduler;

namespace detail {
struct RoutineTask;
}

// Step routines: timed behaviour written as a C++20 coroutine that a component owns and the
// world resumes once per frame.
//
//   engine::Routine Launch::run() {
//       co_await engine::wait_seconds(0.5f);   // scaled game time
//       co_await engine::next_frame();
//       auto landed = [this] { return height_ <= 0.0f; };
//       co_await engine::wait_until(landed);
//       co_await fade_out();                    // another Routine: runs to its end first
//   }
//   ... engine::start_routine(*this, run());
//
// Writing routines (GCC 12 miscompiles some coroutine forms):
//   - A routine is a member function (or free function) returning engine::Routine, never a
//     lambda.
//   - No lambda inside a co_await expression: build the predicate of wait_until/wait_while as
//     a named variable first, as above.
//   - No conditional operator inside a co_await expression either (GCC 12 evaluates both
//     arms): choose the wait into a named RoutineWait first, then `co_await std::move(wait);`.
//   - Code after a co_await runs only while the owner lives: a routine ends when its owner is
//     disabled, its object goes inactive, or either is freed. A deferred destroy frees them at
//     the end of the frame, so until then the routine goes on. After destroying its own owner
//     at once (destroy_immediate) a routine must not touch `this` again; it ends at its next
//     co_await.
//
// When waits end, all in whole microseconds of the frame clocks:
//   next_frame()            the routines step of the next frame.
//   end_of_frame()          the end-of-frame step of this frame; of the next frame when
//                           awaited during or after this frame's end-of-frame step, or
//                           between frames.
//   wait_seconds(s)         the first routines step of a later frame whose game time is at
//                           least T + round(s * 1e6), T being the game time of the frame in
//                           which the wait began. A zero or negative wait acts as next_frame.
//   wait_seconds_realtime   the same in real (unscaled) time: it runs under time scale 0.
//   wait_until(p)           p is tested at once: if it already holds the routine goes on
//                           without suspending. Otherwise p is tested at each routines step
//                           from the next frame on, and the routine resumes at the first true.
//                           An exception from p ends the routine with a log line.
//   wait_while(p)           like wait_until(!p).
// Every wait but end_of_frame resumes no earlier than the next frame's routines step, so a
// routine started during a routines step does not run again in it. Due routines resume in the
// order they were started.
//
// An exception escaping a routine is logged and ends that routine only. Inside a chain of
// nested routines it first reaches the awaiting parent, which may catch it.

// Names a started routine; empty when a start was refused. Ids are never reused.
struct RoutineId {
    std::uint64_t value = 0;

    bool operator==(const RoutineId&) const = default;
    explicit operator bool() const { return value != 0; }
};

// What a routine waits for. Made by the functions below and consumed by co_await.
struct RoutineWait {
    enum class Kind : std::uint8_t { NextFrame, EndOfFrame, GameTime, RealTime, Until, While };
    Kind kind = Kind::NextFrame;
    Micros duration = 0;
    std::function<bool()> condition;
};

RoutineWait next_frame();
RoutineWait end_of_frame();
RoutineWait wait_seconds(float seconds);
RoutineWait wait_seconds_realtime(float seconds);
RoutineWait wait_until(std::function<bool()> condition);
RoutineWait wait_while(std::function<bool()> condition);

// The coroutine type of a routine. It only carries a routine that has not begun: starting it
// (start_routine) or awaiting it from another routine hands its frame to the scheduler, which
// alone resumes and frees it. A Routine dropped unstarted frees its frame unrun; awaiting one
// that was already handed over does nothing.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False once handed over (or moved from).
    bool pending() const { return static_cast<bool>(handle_); }

  private:
    friend class RoutineScheduler;

    struct WaitAwaiter {
        detail::RoutineTask* task;
        RoutineWait wait;
        bool await_ready();
        void await_suspend(Handle routine);
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        detail::RoutineTask* task;
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume();
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle routine) noexcept;
        void await_resume() const noexcept {}
    };

  public:
    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // A routine awaits only engine waits and other routines.
        WaitAwaiter await_transform(RoutineWait wait) { return WaitAwaiter{task, std::move(wait)}; }
        ChildAwaiter await_transform(Routine&& child) {
            return ChildAwaiter{task, std::exchange(child.handle_, {})};
        }
    };

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Reads as "run this routine to its end": `co_await engine::run(fade_out());` is the same as
// `co_await fade_out();`.
inline Routine run(Routine routine) {
    return routine;
}

// Starts `routine` on behalf of `owner`: it runs at once up to its first wait, then is resumed
// by the world's frames. Refused (with a log line, and an empty id) when the owner is not
// active and enabled. The routine ends when the owner is disabled, its object goes inactive or
// either is destroyed.
RoutineId start_routine(Component& owner, Routine routine);
// Ends the routine if `owner` started it and it still runs. Safe from inside any routine,
// itself included: a routine stopping itself runs on to its next co_await and no further.
void stop_routine(Component& owner, RoutineId id);
void stop_all_routines(Component& owner);
// In the current world.
bool is_running(RoutineId id);

// Owns and resumes every routine of a world. Runs in the routines and end-of-frame steps.
class RoutineScheduler final : public System {
  public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static std::vector<FramePhase> phases() {
        return {FramePhase::Routines, FramePhase::EndOfFrame};
    }

    RoutineId start(Component& owner, Routine routine);
    void stop(const Component& owner, RoutineId id);
    void stop_all(const Component& owner);
    bool is_running(RoutineId id) const;
    // Routines still running, of one owner or in all.
    std::size_t running_count(const Component& owner) const;
    std::size_t running_count() const;

    void run(FramePhase phase) override;
    void on_component_disabled(Component& component) override;
    void on_object_destroyed(Object& object) override;

  private:
    friend class Routine;
    using Task = detail::RoutineTask;

    // Records what the task waits for, measured from the current frame.
    void begin_wait(Task& task, RoutineWait wait);
    bool due(Task& task, FramePhase phase);
    void resume(Task& task);
    // Ends the task: at once, or when its running resume returns.
    void stop_task(Task& task);
    void finish(Task& task);
    void stop_owned_by(const Object& owner);
    Task* find(RoutineId id) const;

    World& world_;
    std::vector<std::unique_ptr<Task>> tasks_;  // start order, which is id order
    std::uint64_t next_id_ = 0;
    std::int64_t last_end_of_frame_ = -2;  // frame whose end-of-frame step ran last
    int depth_ = 0;                        // nested run() calls
};

}  // namespace engine
