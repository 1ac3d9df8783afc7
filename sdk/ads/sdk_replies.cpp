/*
 * Holds delayed callbacks and hands the due ones to the world's main-thread queue: After adds to
 * the list, and run moves out what is ready.
 */
#include "sdk/ads/sdk_replies.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"

SdkReplies& SdkReplies::Get() {
    return engine::World::current().system<SdkReplies>();
}

void SdkReplies::After(double seconds, std::function<void()> reply) {
    // A negative delay counts as zero, yet such a reply still waits for a later frame.
    const engine::Micros delay = std::max<engine::Micros>(engine::seconds_to_micros(seconds), 0);
    replies_.push_back(Reply{world_.time().real_time + delay, world_.time().frame, next_sequence_++,
                             std::move(reply)});
}

void SdkReplies::run(engine::FramePhase /*phase*/) {
    const engine::Micros now = world_.time().real_time;
    const std::int64_t frame = world_.time().frame;
    std::vector<Reply> due;
    std::vector<Reply> later;
    for (Reply& reply : replies_) {
        (reply.due <= now && reply.frame < frame ? due : later).push_back(std::move(reply));
    }
    // The loop has moved from every element, so the list must be replaced.
    replies_ = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const Reply& a, const Reply& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Reply& reply : due) {
        world_.post(std::move(reply.call));
    }
}
