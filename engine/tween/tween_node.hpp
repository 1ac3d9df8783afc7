#pragma once

// The tween system's own classes behind the handles of tween.hpp.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/time/clock.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace engine::detail {

// What a tween animates.
class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    // Reads the start value when the tween starts and works out the end value.
    virtual void capture(bool relative, bool from) = 0;
    // Writes the value at the eased fraction `eased` of a loop (outside [0, 1] for overshooting
    // eases); an incremental loop adds `whole_loops` times the change of one loop. An eased
    // fraction of exactly 0 or 1 (with no whole loops) gives exactly the start or end value.
    virtual void apply(double eased, int whole_loops) = 0;
};

// A tween or a sequence: a playhead over an optional delay and a number of loops.
class TweenNode : public std::enable_shared_from_this<TweenNode> {
  public:
    virtual ~TweenNode() = default;

    // --- settings ---
    Micros delay = 0;
    int loops = 1;  // -1: endless
    TweenLoop loop_type = TweenLoop::Restart;
    bool unscaled = false;
    bool paused = false;
    Ref<const Object> target;               // kill-by-target key
    std::vector<Ref<const Object>> guards;  // the tween dies when one of these is gone
    std::string id;
    std::function<void()> on_start;
    std::function<void()> on_update;
    std::function<void()> on_step_complete;
    std::function<void()> on_complete;

    // --- state ---
    std::int64_t created_frame = 0;
    Micros position = 0;  // playhead, delay included
    bool started = false;
    bool complete_fired = false;  // on_complete has run (in this pass of the parent sequence)
    bool killed = false;
    int steps_fired = 0;
    std::weak_ptr<TweenNode> parent;  // the sequence that owns this node
    bool in_sequence = false;

    // Microseconds of one loop.
    virtual Micros loop_duration() const = 0;
    // Loops to play, -1 for endless; a tween with nothing to play plays once.
    int loop_count() const;
    // Delay and every loop; one loop for an endless node.
    Micros span() const;
    bool guards_alive() const;
    // Alive, and not yet at its end (for a node on its own).
    bool is_active() const;
    bool is_playing() const;

    // Moves the playhead to `p`. Start, step and completion callbacks run only when `forward`
    // (a rewind by the parent sequence calls nothing but on_update).
    void go_to(Micros p, bool forward);
    // Jumps to the end (of the current loop when endless) and calls on_complete.
    void finish();
    // Back to the start of a pass of the parent sequence: callbacks may run again, and with
    // `recapture` the node reads its start value again when reached.
    virtual void reset_pass(bool recapture);
    virtual void for_each_child(const std::function<void(TweenNode&)>& /*visit*/) {}
    virtual bool is_sequence() const { return false; }

  protected:
    // The first start: read the start values. False when that failed (the node is killed).
    virtual bool capture() = 0;
    // Shows the state at `in_loop` microseconds into loop `loop`.
    virtual void render(int loop, Micros in_loop, bool forward, std::uint64_t epoch) = 0;
    // A callback killed this node or moved its playhead again while it was running.
    bool interrupted(std::uint64_t since) const { return killed || epoch_ != since; }
    // Runs a user callback; true when this node carries on afterwards.
    bool call(const char* what, const std::function<void()>& callback, std::uint64_t since);

    std::uint64_t epoch_ = 0;
};

// A single tween: a driver along an ease.
class Tweener final : public TweenNode {
  public:
    Tweener(std::unique_ptr<TweenDriver> driver, Micros duration)
        : driver_(std::move(driver)), duration_(duration) {}

    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool from = false;

    Micros loop_duration() const override { return duration_; }

  protected:
    bool capture() override;
    void render(int loop, Micros in_loop, bool forward, std::uint64_t epoch) override;

  private:
    std::unique_ptr<TweenDriver> driver_;
    Micros duration_;
};

// Steps on a timeline: tweens (and sequences) at start times, and callbacks.
class SequenceNode final : public TweenNode {
  public:
    enum class Place { Append, Join, Insert, Prepend };

    Micros loop_duration() const override { return duration_; }
    bool is_sequence() const override { return true; }

    // False (with a log line) when the step cannot join this sequence.
    bool add(const std::shared_ptr<TweenNode>& step, Place place, Micros at);
    bool add_callback(std::function<void()> call, Micros at, bool append);
    bool add_interval(Micros length, bool prepend);

    void reset_pass(bool recapture) override;
    void for_each_child(const std::function<void(TweenNode&)>& visit) override;

  protected:
    bool capture() override { return true; }
    void render(int loop, Micros in_loop, bool forward, std::uint64_t epoch) override;

  private:
    struct Item {
        Micros start = 0;
        Micros span = 0;
        std::int64_t order = 0;
        std::shared_ptr<TweenNode> node;  // null for a callback
        std::function<void()> callback;
        bool fired = false;  // the callback ran in this pass
    };

    bool can_change() const;
    void place(Item item, Place where);
    // Plays loop `loop` of the sequence up to `to` microseconds into it.
    bool play(int loop, Micros to, bool forward, std::uint64_t epoch);
    bool rewind_all(std::uint64_t epoch);

    std::vector<Item> items_;  // by start time, then order of adding
    Micros duration_ = 0;
    Micros last_start_ = 0;
    std::int64_t next_order_ = 0;
    std::int64_t first_order_ = 0;
    int last_loop_ = 0;
    Micros last_in_loop_ = 0;
};

}  // namespace engine::detail
