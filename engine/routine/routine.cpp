/*
 * Runs coroutines step by step along with the world's frames. start moves the coroutine frame out
 * of a Routine into a task and resumes it at once. An awaited wait reaches begin_wait, which
 * stores what the task waits for; an awaited child Routine joins the task's chain and runs in the
 * same step. run later asks due about each task and resumes the innermost frame. Stopping a task
 * that is executing only sets a flag; finish frees the frames once control is back, and run erases
 * dead tasks afterwards.
 */
#include "engine/routine/routine.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace detail {

// One started routine: the chain of coroutine frames it is running (the started routine
// first, the innermost awaited child last) and what the innermost one waits for.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id;
    const Object* owner = nullptr;  // identity, for the lifetime hooks
    Ref<Component> owner_ref;       // for naming the owner in log lines
    std::vector<Routine::Handle> frames;

    RoutineWait::Kind wait = RoutineWait::Kind::NextFrame;
    std::int64_t wait_frame = 0;  // the frame the wait began in (end of frame: the target)
    Micros due = 0;
    std::function<bool()> condition;

    bool running = false;   // inside a resume: its frames must not be freed yet
    bool stopped = false;   // ended from outside (or by itself); freed once not running
    bool finished = false;  // the started routine returned or threw
    bool dead = false;      // frames freed
};

}  // namespace detail

namespace {

RoutineWait make_wait(RoutineWait::Kind kind, Micros duration = 0,
                      std::function<bool()> condition = {}) {
    RoutineWait wait;
    wait.kind = kind;
    wait.duration = duration;
    wait.condition = std::move(condition);
    return wait;
}

void log_exception(const detail::RoutineTask& task, std::string_view where,
                   const std::exception_ptr& exception) {
    const Component* owner = task.owner_ref.get();
    const std::string what =
        std::string(where) + " " + std::to_string(task.id.value) + " of " +
        (owner != nullptr ? owner->game_object().name() : "a destroyed object");
    // Thrown again inside guarded so that it is treated like an exception from a direct call,
    // under a name such as "routine 3 of Door".
    World::guarded(what, [&] { std::rethrow_exception(exception); });
}

}  // namespace

// --- waits ---------------------------------------------------------------------------------------

RoutineWait next_frame() {
    return make_wait(RoutineWait::Kind::NextFrame);
}
RoutineWait end_of_frame() {
    return make_wait(RoutineWait::Kind::EndOfFrame);
}
RoutineWait wait_seconds(float seconds) {
    return make_wait(RoutineWait::Kind::GameTime, seconds_to_micros(seconds));
}
RoutineWait wait_seconds_realtime(float seconds) {
    return make_wait(RoutineWait::Kind::RealTime, seconds_to_micros(seconds));
}
RoutineWait wait_until(std::function<bool()> condition) {
    return make_wait(RoutineWait::Kind::Until, 0, std::move(condition));
}
RoutineWait wait_while(std::function<bool()> condition) {
    return make_wait(RoutineWait::Kind::While, 0, std::move(condition));
}

// --- the coroutine type --------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // start empties the handle it takes, so this frees the frame of a routine that was refused or
    // not started.
    if (handle_) {
        handle_.destroy();
    }
}

bool Routine::WaitAwaiter::await_ready() {
    if (task->stopped) {
        return false;  // suspend, to be freed
    }
    const bool until = wait.kind == RoutineWait::Kind::Until;
    if (until || wait.kind == RoutineWait::Kind::While) {
        if (!wait.condition) {
            throw std::invalid_argument(until ? "wait_until without a condition"
                                              : "wait_while without a condition");
        }
        // True goes on without suspending: for wait_until when the condition holds, for wait_while
        // when it is false (false == false). A condition that throws here throws inside the
        // routine, which may catch it.
        return wait.condition() == until;
    }
    return false;
}

void Routine::WaitAwaiter::await_suspend(Handle /*routine*/) {
    // A stopped task records no wait; control returns to resume, which frees it.
    if (!task->stopped) {
        task->scheduler->begin_wait(*task, std::move(wait));
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle /*parent*/) {
    // The chain owns the child from here on, even if it never runs.
    child.promise().task = task;
    task->frames.push_back(child);
    if (task->stopped) {
        return std::noop_coroutine();
    }
    // Returning the handle starts the child directly, in the same step, without a nested resume
    // call.
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (!child) {
        return;  // a Routine already handed over: nothing to run
    }
    // The child has reached its end and left the chain; free it and pass on its exception.
    const Handle done = std::exchange(child, {});
    // The exception lives in the promise, inside the frame, so it is taken out before destroy
    // frees both.
    std::exception_ptr exception = std::move(done.promise().exception);
    done.destroy();
    if (exception) {
        std::rethrow_exception(exception);
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle routine) noexcept {
    detail::RoutineTask& task = *routine.promise().task;
    if (task.frames.size() > 1 && !task.stopped) {
        // A child ended: its parent goes on at once, in the same step.
        task.frames.pop_back();
        return task.frames.back();
    }
    // The ended frame stays in the chain, even if it is the child of a stopped task: finish reads
    // its exception there and frees it.
    task.finished = true;
    return std::noop_coroutine();
}

// --- starting and stopping -----------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        if (!task->running) {
            finish(*task);
        }
    }
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine.handle_) {
        log::warning("start_routine: the routine was already started on " +
                     owner.game_object().name());
        return {};
    }
    if (owner.game_object().is_template() || !owner.is_active_and_enabled()) {
        log::warning("start_routine: " + owner.game_object().name() +
                     " is inactive or the component is disabled; the routine does not start");
        return {};
    }
    auto owned = std::make_unique<Task>();
    Task& task = *owned;
    task.scheduler = this;
    // Ids grow and tasks are appended, which keeps tasks_ sorted by id for the binary search in
    // find.
    task.id = RoutineId{++next_id_};
    task.owner = &owner;
    task.owner_ref = Ref<Component>(&owner);
    const Routine::Handle handle = std::exchange(routine.handle_, {});
    handle.promise().task = &task;
    task.frames.push_back(handle);
    // Listed before it runs, so code inside the first step can already stop it through its owner.
    // The task itself stays put when tasks_ grows, as the vector holds just a pointer to it.
    tasks_.push_back(std::move(owned));
    // Runs up to the first wait before start returns, so a routine that does not suspend has
    // already ended when the caller gets its id.
    resume(task);
    return task.id;
}

void RoutineScheduler::stop(const Component& owner, RoutineId id) {
    // The id of another component's routine is ignored.
    if (Task* task = find(id); task != nullptr && task->owner == &owner) {
        stop_task(*task);
    }
}

void RoutineScheduler::stop_all(const Component& owner) {
    stop_owned_by(owner);
}

void RoutineScheduler::stop_owned_by(const Object& owner) {
    // By index: freeing a frame runs destructors of its locals, which may start routines.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        // The size is read anew on each turn, so routines started meanwhile for this owner are
        // stopped as well.
        Task& task = *tasks_[i];
        if (task.owner == &owner && !task.dead) {
            stop_task(task);
        }
    }
}

void RoutineScheduler::stop_task(Task& task) {
    task.stopped = true;
    // A running task may be the caller itself, whose frame cannot be freed under it; resume or due
    // finishes it after control comes back.
    if (!task.running) {
        finish(task);
    }
}

void RoutineScheduler::finish(Task& task) {
    if (task.dead) {
        return;
    }
    // Set before anything is destroyed, since destructors of the locals may stop this task again
    // and must find it ended.
    task.dead = true;
    std::exception_ptr exception;
    if (!task.frames.empty() && task.frames.back().done()) {
        // An unhandled exception sits in the promise of the innermost frame and would go with it,
        // so it is saved now and logged after the frames are freed.
        exception = std::move(task.frames.back().promise().exception);
    }
    auto frames = std::move(task.frames);
    task.frames.clear();
    task.condition = nullptr;
    // Innermost first, as a call stack unwinds.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        it->destroy();
    }
    if (exception) {
        log_exception(task, "routine", exception);
    }
}

RoutineScheduler::Task* RoutineScheduler::find(RoutineId id) const {
    auto it = std::lower_bound(
        tasks_.begin(), tasks_.end(), id.value,
        [](const auto& task, std::uint64_t value) { return task->id.value < value; });
    return it != tasks_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool RoutineScheduler::is_running(RoutineId id) const {
    const Task* task = find(id);
    // A stopped routine counts as ended even while its current step is still executing.
    return task != nullptr && !task->dead && !task->stopped && !task->finished;
}

std::size_t RoutineScheduler::running_count(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        return t->owner == &owner && !t->dead && !t->stopped && !t->finished;
    }));
}

std::size_t RoutineScheduler::running_count() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
        return !t->dead && !t->stopped && !t->finished;
    }));
}

void RoutineScheduler::on_component_disabled(Component& component) {
    stop_owned_by(component);
}

void RoutineScheduler::on_object_destroyed(Object& object) {
    stop_owned_by(object);
}

// --- frames --------------------------------------------------------------------------------------

void RoutineScheduler::begin_wait(Task& task, RoutineWait wait) {
    const FrameTime& now = world_.time();
    task.wait = wait.kind;
    task.wait_frame = now.frame;
    task.condition = std::move(wait.condition);
    switch (wait.kind) {
        case RoutineWait::Kind::GameTime:
            // Stored as an absolute time: half a second begun at 2,000,000 is due at 2,500,000.
            // RealTime does the same on the real clock.
            task.due = now.time + wait.duration;
            break;
        case RoutineWait::Kind::RealTime:
            task.due = now.real_time + wait.duration;
            break;
        // Until run has recorded the end of frame 7, a wait begun inside that frame targets 7;
        // afterwards it targets 8.
        case RoutineWait::Kind::EndOfFrame:
            // This frame's end, unless it has passed or no frame is running.
            task.wait_frame =
                world_.in_frame() && last_end_of_frame_ != now.frame ? now.frame : now.frame + 1;
            break;
        default:
            break;
    }
}

bool RoutineScheduler::due(Task& task, FramePhase phase) {
    const FrameTime& now = world_.time();
    // End-of-frame waits end in this phase alone, and the other kinds in the remaining phases.
    if (phase == FramePhase::EndOfFrame) {
        return task.wait == RoutineWait::Kind::EndOfFrame && now.frame >= task.wait_frame;
    }
    // Other waits outlast the frame they began in: begun in frame 7, even wait_seconds(0) lasts
    // until frame 8.
    if (task.wait == RoutineWait::Kind::EndOfFrame || now.frame <= task.wait_frame) {
        return false;
    }
    switch (task.wait) {
        case RoutineWait::Kind::GameTime:
            return now.time >= task.due;
        case RoutineWait::Kind::RealTime:
            return now.real_time >= task.due;
        case RoutineWait::Kind::Until:
        case RoutineWait::Kind::While: {
            // The condition is the routine's own code: it runs as part of it.
            task.running = true;
            bool holds = false;
            try {
                holds = task.condition() == (task.wait == RoutineWait::Kind::Until);
            } catch (...) {
                // A throw here ends the routine without passing through its own handlers, unlike
                // one from the first check in await_ready.
                log_exception(task, "condition of routine", std::current_exception());
                task.stopped = true;
            }
            task.running = false;
            // The condition may have stopped its own routine; as running was set, stop_task left
            // the freeing to this point.
            if (task.stopped) {
                finish(task);
                return false;
            }
            return holds;
        }
        default:
            return true;
    }
}

void RoutineScheduler::resume(Task& task) {
    task.running = true;
    // Drops the old condition, with whatever it captured, before the routine goes on.
    task.condition = nullptr;
    task.frames.back().resume();
    task.running = false;
    if (task.finished || task.stopped) {
        finish(task);
    }
}

void RoutineScheduler::run(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) {
        // Recorded before the routines run, so one that waits for the end of frame again from here
        // gets the next frame's.
        last_end_of_frame_ = world_.time().frame;
    }
    ++depth_;
    // Routines started during this step are not visited: they wait for a later frame.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *tasks_[i];
        if (!task.dead && !task.running && !task.stopped && due(task, phase)) {
            resume(task);
        }
    }
    --depth_;
    // A routine can lead to another run inside this one. The outer loop relies on its indices and
    // Task references, so dead tasks are erased when the outermost run ends.
    if (depth_ == 0) {
        std::erase_if(tasks_, [](const auto& task) { return task->dead; });
    }
}

// --- free functions ------------------------------------------------------------------------------

RoutineId start_routine(Component& owner, Routine routine) {
    return owner.world().system<RoutineScheduler>().start(owner, std::move(routine));
}

void stop_routine(Component& owner, RoutineId id) {
    // Without a scheduler there are no routines in this world, so there is nothing to stop.
    if (auto* scheduler = owner.world().find_system<RoutineScheduler>()) {
        scheduler->stop(owner, id);
    }
}

void stop_all_routines(Component& owner) {
    if (auto* scheduler = owner.world().find_system<RoutineScheduler>()) {
        scheduler->stop_all(owner);
    }
}

bool is_running(RoutineId id) {
    // May be asked while no world is current; no routine counts as running then.
    if (!World::has_current()) {
        return false;
    }
    const auto* scheduler = World::current().find_system<RoutineScheduler>();
    return scheduler != nullptr && scheduler->is_running(id);
}

// --- Component's routine members -------------------------------------------------------------

RoutineId Component::start_routine(Routine routine) {
    return engine::start_routine(*this, std::move(routine));
}

void Component::stop_routine(RoutineId id) {
    engine::stop_routine(*this, id);
}

void Component::stop_all_routines() {
    engine::stop_all_routines(*this);
}

}  // namespace engine
