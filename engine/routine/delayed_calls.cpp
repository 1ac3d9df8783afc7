/*
 * Queues calls of a component's methods by name and makes them once game time reaches their due
 * time. The Component members at the end convert seconds and pass on to the world's DelayedCalls.
 * schedule adds an entry, the cancel functions only mark entries, and run makes the due calls and
 * erases the marked entries at its end.
 */
#include "engine/routine/delayed_calls.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace engine {

void DelayedCalls::schedule(Component& owner, std::string_view method, Micros delay,
                            Micros repeat_every) {
    if (!owner.has_method(method)) {
        report_missing_method("invoke: no method \"" + std::string(method) + "\" on " +
                              owner.game_object().name());
        return;
    }
    // A negative delay counts as 0. The due time is absolute, so the call waits for the first run
    // at or after it.
    calls_.push_back(Call{Ref<Component>(&owner), std::string(method),
                          world_.time().time + std::max<Micros>(delay, 0), repeat_every,
                          next_sequence_++});
}

void DelayedCalls::cancel(const Component& owner, std::string_view method) {
    for (auto& call : calls_) {
        if (call.owner.get() == &owner && call.method == method) {
            call.cancelled = true;
        }
    }
}

void DelayedCalls::cancel_all(const Component& owner) {
    for (auto& call : calls_) {
        if (call.owner.get() == &owner) {
            call.cancelled = true;
        }
    }
}

bool DelayedCalls::is_pending(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.owner.get() == &owner && call.method == method;
    });
}

bool DelayedCalls::is_pending(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.owner.get() == &owner;
    });
}

void DelayedCalls::run(FramePhase /*phase*/) {
    const Micros now = world_.time().time;
    // The calls due now, earliest first; calls scheduled while running wait for a later frame.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (!calls_[i].cancelled && calls_[i].due <= now) {
            due.push_back(i);
        }
    }
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                              : calls_[a].sequence < calls_[b].sequence;
    });
    std::vector<std::uint64_t> sequences;
    for (std::size_t i : due) {
        // Called methods may schedule more calls and so move the elements of calls_; a sequence
        // number still finds its entry where an iterator or reference would dangle.
        sequences.push_back(calls_[i].sequence);
    }
    for (std::uint64_t sequence : sequences) {
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [&](const Call& c) { return c.sequence == sequence; });
        if (it == calls_.end() || it->cancelled) {
            continue;
        }
        Component* owner = it->owner.get();
        if (owner == nullptr || owner->is_destroy_pending()) {
            it->cancelled = true;
            continue;
        }
        // Copied because the called method may schedule and move the entry this string lives in.
        const std::string method = it->method;
        // The entry is brought up to date before the call, so the method can cancel its own
        // repeats or schedule itself anew. The next due time counts from the last one, not from
        // now: due at 100 and repeating every 50, a run at 260 makes one call and sets 150, and
        // the following runs catch up one call each.
        if (it->repeat_every > 0) {
            it->due += it->repeat_every;
        } else {
            it->cancelled = true;
        }
        World::guarded("delayed call " + method, [&] { owner->call_method(method); });
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled || !call.owner; });
}

void DelayedCalls::on_object_destroyed(Object& object) {
    for (auto& call : calls_) {
        if (call.owner.get() == &object) {
            call.cancelled = true;
        }
    }
}

// --- Component's delayed-call members ----------------------------------------------------------

void Component::invoke(std::string_view method, float delay_seconds) {
    world().system<DelayedCalls>().schedule(*this, method, seconds_to_micros(delay_seconds), 0);
}

void Component::invoke_repeating(std::string_view method, float delay_seconds, float rate_seconds) {
    // At least 1, as 0 means a single call; a rate of 0 or less thus repeats once a run while game
    // time advances.
    world().system<DelayedCalls>().schedule(*this, method, seconds_to_micros(delay_seconds),
                                            std::max<Micros>(seconds_to_micros(rate_seconds), 1));
}

void Component::cancel_invoke(std::string_view method) {
    // Without a DelayedCalls system nothing can be pending, so there is nothing to cancel.
    if (auto* calls = world().find_system<DelayedCalls>()) {
        calls->cancel(*this, method);
    }
}

void Component::cancel_invoke() {
    if (auto* calls = world().find_system<DelayedCalls>()) {
        calls->cancel_all(*this);
    }
}

bool Component::is_invoking(std::string_view method) const {
    auto* calls = world().find_system<DelayedCalls>();
    return calls != nullptr && calls->is_pending(*this, method);
}

bool Component::is_invoking() const {
    auto* calls = world().find_system<DelayedCalls>();
    return calls != nullptr && calls->is_pending(*this);
}

}  // namespace engine
