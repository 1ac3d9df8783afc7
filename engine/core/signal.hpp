#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"

namespace engine {

// A multicast callback. Subscribers are called in subscription order. Subscribing or
// unsubscribing while the signal is emitting is safe: a subscriber added during an emission is
// first called by the next one; one removed is not called again, even later in this emission.
template <class... Args>
class Signal {
  public:
    using Id = std::uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Id connect(std::function<void(Args...)> callback) { return add(std::move(callback), {}); }

    // A subscription that is skipped (and dropped) once `owner` has been destroyed.
    Id connect(const Object& owner, std::function<void(Args...)> callback) {
        return add(std::move(callback), Ref<const Object>(&owner));
    }

    void disconnect(Id id) {
        for (auto& slot : slots_) {
            if (slot.id == id) {
                slot.live = false;
            }
        }
        compact();
    }
    void disconnect_all() {
        for (auto& slot : slots_) {
            slot.live = false;
        }
        compact();
    }

    void emit(Args... args) {
        ++emitting_;
        // A subscriber that throws is logged and the others still run.
        struct EndOfEmit {
            Signal& signal;
            ~EndOfEmit() {
                --signal.emitting_;
                signal.compact();
            }
        } end_of_emit{*this};
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!slots_[i].live) {
                continue;
            }
            if (slots_[i].owned && !slots_[i].owner) {
                slots_[i].live = false;
                continue;
            }
            // A copy: the callback may add subscribers and so move the slots.
            auto callback = slots_[i].callback;
            try {
                callback(args...);
            } catch (const std::exception& e) {
                log::error(std::string("signal subscriber threw: ") + e.what());
            } catch (...) {
                log::error("signal subscriber threw");
            }
        }
    }
    void operator()(Args... args) { emit(args...); }

    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& slot : slots_) {
            n += slot.live ? 1 : 0;
        }
        return n;
    }
    bool empty() const { return size() == 0; }

  private:
    struct Slot {
        Id id;
        std::function<void(Args...)> callback;
        Ref<const Object> owner;
        bool owned = false;
        bool live = true;
    };

    Id add(std::function<void(Args...)> callback, Ref<const Object> owner) {
        const Id id = ++next_id_;
        const bool owned = owner.id().slot != 0;
        slots_.push_back(Slot{id, std::move(callback), owner, owned, true});
        return id;
    }

    void compact() {
        if (emitting_ > 0) {
            return;
        }
        std::erase_if(slots_, [](const Slot& slot) { return !slot.live; });
    }

    std::vector<Slot> slots_;
    Id next_id_ = 0;
    int emitting_ = 0;
};

}  // namespace engine
