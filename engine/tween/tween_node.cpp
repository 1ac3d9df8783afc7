/*
 * Drives the playback of tweens and sequences from a position in microseconds, counted from the
 * start of the node's delay. go_to() handles delay, start, loop arithmetic and callbacks for both
 * kinds of node, and hands the drawing of one loop position to render(). A Tweener eases that
 * position and passes it to its driver, while a SequenceNode moves a playhead and calls go_to() on
 * its steps. User code can re-enter a node during these calls, so each go_to() takes a new epoch,
 * and the work after a callback or setter goes on only while interrupted() is false for it.
 */
#include "engine/tween/tween_node.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace engine::detail {

// --- TweenNode --------------------------------------------------------------------------------

int TweenNode::loop_count() const {
    // A node with nothing to play plays once: endless loops of it would never end.
    if (loop_duration() <= 0) {
        return 1;
    }
    // A count of 0 plays once; any negative count means endless.
    return loops < 0 ? -1 : std::max(loops, 1);
}

// Delay plus all loops, with an endless tween counted as one loop. A delay of 200000, a loop of
// 500000 and 3 loops give 1700000.
Micros TweenNode::span() const {
    const int n = loop_count();
    return delay + loop_duration() * (n < 0 ? 1 : n);
}

bool TweenNode::guards_alive() const {
    return std::all_of(guards.begin(), guards.end(),
                       [](const Ref<const Object>& guard) { return guard.get() != nullptr; });
}

bool TweenNode::is_active() const {
    if (killed || !guards_alive()) {
        return false;
    }
    // A step that has completed stays active as long as its sequence, because a later loop of the
    // sequence may play it again.
    if (in_sequence) {
        const auto owner = parent.lock();
        return owner != nullptr && owner->is_active();
    }
    return !complete_fired;
}

bool TweenNode::is_playing() const {
    if (!is_active() || paused) {
        return false;
    }
    const auto owner = parent.lock();
    return owner == nullptr || owner->is_playing();
}

// False tells the caller to stop at once: the callback has overtaken the go_to() that took the
// epoch `since`.
bool TweenNode::call(const char* what, const std::function<void()>& callback, std::uint64_t since) {
    if (callback) {
        // A copy: the callback may replace itself through its handle.
        const std::function<void()> copy = callback;
        World::guarded(what, copy);
    }
    return !interrupted(since);
}

// With `forward` false the node only renders and calls on_update: it can't start, and neither loop
// nor completion callbacks fire.
void TweenNode::go_to(Micros p, bool forward) {
    if (killed) {
        return;
    }
    if (!guards_alive()) {
        killed = true;
        return;
    }
    const std::uint64_t epoch = ++epoch_;
    position = p;
    if (!started) {
        if (!forward || p < delay) {
            return;
        }
        // Set before capture() and on_start, so that a callback moving this node again doesn't
        // start it a second time.
        started = true;
        if (!capture()) {
            killed = true;
            return;
        }
        if (!call("tween on_start", on_start, epoch)) {
            return;
        }
    }

    const Micros d = loop_duration();
    const int n = loop_count();
    const Micros local = std::max<Micros>(p - delay, 0);
    // loop_count() is 1 whenever d is 0, so the division below always has d > 0.
    const bool at_end = n > 0 && local >= d * n;
    // The exact end belongs to the last loop, not to a new one. With d = 500000 and n = 2, a local
    // time of 1000000 gives loop 1 at 500000, where plain division would give loop 2 at 0 and show
    // the start value. A local time of 700000 gives loop 1 at 200000.
    const int loop = at_end ? n - 1 : static_cast<int>(local / d);
    const Micros in_loop = at_end ? d : local % d;

    render(loop, in_loop, forward, epoch);
    if (interrupted(epoch) || !call("tween on_update", on_update, epoch) || !forward) {
        return;
    }
    const int done = at_end ? n : loop;
    // One long frame may pass several loops; on_step_complete then fires once for each, after a
    // single render. Counting before the call keeps a re-entrant callback from repeating a loop.
    while (steps_fired < done) {
        ++steps_fired;
        if (!call("tween on_step_complete", on_step_complete, epoch)) {
            return;
        }
    }
    if (at_end && !complete_fired) {
        complete_fired = true;
        call("tween on_complete", on_complete, epoch);
    }
}

void TweenNode::finish() {
    if (killed || (complete_fired && !in_sequence)) {
        return;
    }
    if (!guards_alive()) {
        killed = true;
        return;
    }
    if (loop_count() < 0) {
        // An endless tween completes at the end of the loop it is in.
        const Micros local = std::max<Micros>(position - delay, 0);
        // With no delay, a loop of 0.5 s and a position of 1.2 s, this gives 2 + 1 = 3 loops, so
        // the jump lands at 1.5 s. The division is valid because loop_count() is negative only
        // when the loop has a length.
        loops = static_cast<int>(local / loop_duration()) + 1;
    }
    go_to(span(), true);
}

// Without `recapture` the node keeps its start value and won't call on_start again. With it, the
// next pass counts the delay again and reads a new start value.
void TweenNode::reset_pass(bool recapture) {
    complete_fired = false;
    steps_fired = 0;
    if (recapture) {
        started = false;
        position = 0;
    }
}

// --- Tweener ----------------------------------------------------------------------------------

bool Tweener::capture() {
    // Stays false when the driver throws inside the guarded call, which makes go_to() kill the
    // tween before anything is rendered.
    bool ok = false;
    World::guarded("tween start value", [&] {
        driver_->capture(relative, from);
        ok = true;
    });
    return ok;
}

void Tweener::render(int loop, Micros in_loop, bool /*forward*/, std::uint64_t /*epoch*/) {
    double fraction =
        duration_ > 0 ? static_cast<double>(in_loop) / static_cast<double>(duration_) : 1.0;
    // Time is mirrored before easing, so an odd loop retraces the same curve: a quarter of the way
    // in, it shows the eased value for 0.75.
    if (loop_type == TweenLoop::Yoyo && loop % 2 == 1) {
        fraction = 1.0 - fraction;
    }
    struct Step {
        TweenDriver* driver;
        double eased;
        int whole_loops;
        bool ok;
    } next{driver_.get(), ease_value(ease, fraction),
           loop_type == TweenLoop::Incremental ? loop : 0, false};
    // One pointer captured: the call fits in std::function's own storage, with no allocation
    // per tween and frame.
    World::guarded("tween setter", [step = &next] {
        step->driver->apply(step->eased, step->whole_loops);
        step->ok = true;
    });
    if (!next.ok) {
        // A setter that throws would throw every frame: stop here.
        killed = true;
    }
}

// --- SequenceNode -----------------------------------------------------------------------------

bool SequenceNode::can_change() const {
    // A sequence inside another one is closed to changes because the outer item copied its span
    // when it was added.
    if (started || in_sequence || killed) {
        log::error(
            "sequence: steps can only be added before it starts and before it is put "
            "into another sequence");
        return false;
    }
    return true;
}

bool SequenceNode::add(const std::shared_ptr<TweenNode>& step, Place where, Micros at) {
    if (!can_change()) {
        return false;
    }
    if (step == nullptr || step.get() == this || step->started || step->in_sequence ||
        step->killed || step->complete_fired) {
        log::error(
            "sequence: a step must be a tween that has not started and is in no other "
            "sequence");
        return false;
    }
    if (step->loops < 0) {
        log::warning("sequence: an endless tween inside a sequence plays once");
        step->loops = 1;
    }
    // The item holds the step, while the link back to the sequence is weak, so the two don't keep
    // each other alive.
    step->in_sequence = true;
    step->parent = weak_from_this();
    Item item;
    item.span = step->span();
    item.node = step;
    switch (where) {
        case Place::Append:
            item.start = duration_;
            break;
        case Place::Join:
            // Joins the start of the last placed item, not its end: after appending steps of 1 s
            // and 0.5 s, a joined step starts at 1 s.
            item.start = last_start_;
            break;
        case Place::Insert:
            item.start = std::max<Micros>(at, 0);
            break;
        case Place::Prepend:
            item.start = 0;
            break;
    }
    place(std::move(item), where);
    return true;
}

bool SequenceNode::add_callback(std::function<void()> call, Micros at, bool append) {
    if (!can_change()) {
        return false;
    }
    Item item;
    item.start = append ? duration_ : std::max<Micros>(at, 0);
    item.callback = std::move(call);
    place(std::move(item), append ? Place::Append : Place::Insert);
    return true;
}

// An interval makes no item; it only lengthens the loop and shifts what follows. A join right
// after an appended interval starts together with that interval.
bool SequenceNode::add_interval(Micros length, bool prepend) {
    if (!can_change()) {
        return false;
    }
    length = std::max<Micros>(length, 0);
    if (prepend) {
        for (Item& item : items_) {
            item.start += length;
        }
        last_start_ = 0;
    } else {
        last_start_ = duration_;
    }
    duration_ += length;
    return true;
}

void SequenceNode::place(Item item, Place where) {
    if (where == Place::Prepend) {
        for (Item& other : items_) {
            other.start += item.span;
        }
        duration_ += item.span;
        // Falling numbers put each prepended item ahead of others that start at 0, even when its
        // span is 0 and shifts nothing.
        item.order = --first_order_;
    } else {
        item.order = next_order_++;
        // An item placed inside the present length leaves it unchanged: 1 s inserted at 0.5 s into
        // a 2 s sequence still gives 2 s.
        duration_ = std::max(duration_, item.start + item.span);
    }
    last_start_ = item.start;
    items_.push_back(std::move(item));
    // play() relies on this order to stop at the first item that starts later. The unique order
    // number settles equal starts.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.start != b.start ? a.start < b.start : a.order < b.order;
    });
}

void SequenceNode::reset_pass(bool recapture) {
    TweenNode::reset_pass(recapture);
    for (Item& item : items_) {
        item.fired = false;
        if (item.node != nullptr) {
            item.node->reset_pass(recapture);
        }
    }
    if (recapture) {
        last_loop_ = 0;
        last_in_loop_ = 0;
    }
}

void SequenceNode::for_each_child(const std::function<void(TweenNode&)>& visit) {
    for (Item& item : items_) {
        if (item.node != nullptr) {
            visit(*item.node);
        }
    }
}

// Goes from the latest step to the earliest, so that where several steps animate one value, the
// earliest step's start value is written last.
bool SequenceNode::rewind_all(std::uint64_t epoch) {
    for (std::size_t i = items_.size(); i-- > 0;) {
        TweenNode* child = items_[i].node.get();
        if (child != nullptr && child->started && !child->killed && child->position != 0) {
            child->go_to(0, false);
            if (interrupted(epoch)) {
                return false;
            }
        }
    }
    return true;
}

bool SequenceNode::play(int loop, Micros to, bool forward, std::uint64_t epoch) {
    const bool reversed = loop_type == TweenLoop::Yoyo && loop % 2 == 1;
    const Micros from = last_in_loop_;
    // Noted first, so that a callback that moves this sequence again goes on from here.
    last_loop_ = loop;
    last_in_loop_ = to;
    // `to` runs along the loop, `at` along the steps' timeline. In a reversed loop of 2 s, a `to`
    // of 0.5 s means `at` is 1.5 s.
    const Micros at = reversed ? duration_ - to : to;
    // True when the steps' timeline moves towards later times, which includes rewinding through a
    // reversed loop.
    const bool onward = reversed ? to < from : to >= from;

    if (onward) {
        // Callbacks and starts only on a forward pass of a playhead moving forward.
        const bool calls = forward && !reversed;
        for (Item& item : items_) {
            if (item.start > at) {
                break;
            }
            if (item.node == nullptr) {
                if (calls && !item.fired) {
                    item.fired = true;
                    if (!call("sequence callback", item.callback, epoch)) {
                        return false;
                    }
                }
                continue;
            }
            TweenNode& child = *item.node;
            // The cap lands a step exactly on its end when a frame jumps past it: start 1 s, span
            // 0.5 s, at 1.8 s gives 0.5 s. A step not yet started is due even at 0, since go_to()
            // has to start it.
            const Micros p = std::min(at - item.start, item.span);
            // A step of no length stays at 0 after a rewind but must still complete each pass.
            const bool due = !child.started || p != child.position ||
                             (calls && p == item.span && !child.complete_fired);
            if (!child.killed && due) {
                child.go_to(p, calls);
                if (interrupted(epoch)) {
                    return false;
                }
            }
        }
        return true;
    }
    // Backwards: the latest steps first, so that the earliest has the last word on a value
    // that several steps animate.
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        TweenNode* child = item.node.get();
        if (child == nullptr || child->killed || !child->started) {
            continue;
        }
        // Steps lying wholly after the playhead return to 0, and those wholly before it stay at
        // their end.
        const Micros p = std::clamp<Micros>(at - item.start, 0, item.span);
        if (p != child->position) {
            child->go_to(p, false);
            if (interrupted(epoch)) {
                return false;
            }
        }
    }
    return true;
}

void SequenceNode::render(int loop, Micros in_loop, bool forward, std::uint64_t epoch) {
    const bool onward = loop > last_loop_ || (loop == last_loop_ && in_loop >= last_in_loop_);
    if (onward) {
        // Each loop passed is played to its end before the next begins, so no step or callback is
        // skipped. Going from 0.9 s to 1.2 s with a 1 s loop plays loop 0 to 1 s, resets the
        // steps, then plays loop 1 to 0.2 s.
        while (last_loop_ < loop) {
            if (!play(last_loop_, duration_, forward, epoch)) {
                return;
            }
            if (loop_type == TweenLoop::Restart && !rewind_all(epoch)) {
                return;
            }
            for (Item& item : items_) {
                item.fired = false;
                if (item.node != nullptr) {
                    item.node->reset_pass(loop_type == TweenLoop::Incremental);
                }
            }
            ++last_loop_;
            last_in_loop_ = 0;
        }
        play(loop, in_loop, forward, epoch);
        return;
    }
    // Only a rewind by an enclosing sequence moves the playhead back.
    while (last_loop_ > loop) {
        if (!play(last_loop_, 0, false, epoch)) {
            return;
        }
        --last_loop_;
        last_in_loop_ = duration_;
    }
    play(loop, in_loop, false, epoch);
}

}  // namespace engine::detail
