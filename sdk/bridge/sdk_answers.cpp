#include "sdk/bridge/sdk_answers.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

void SdkAnswers::later(engine::Micros latency, std::function<void()> answer) {
    if (latency <= 0) {
        world_.post(std::move(answer));
        return;
    }
    held_.push_back({world_.time().real_time + latency, next_sequence_++, std::move(answer)});
}

void SdkAnswers::run(engine::FramePhase /*phase*/) {
    const engine::Micros now = world_.time().real_time;
    std::vector<Held> due;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Held& a, const Held& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (auto& held : due) {
        world_.post(std::move(held.answer));
    }
}

void AnswerLater(double latency_seconds, std::function<void()> answer) {
    if (!engine::World::has_current()) {
        engine::log::warning("service answer dropped: no world is running");
        return;
    }
    engine::World& world = engine::World::current();
    world.system<SdkAnswers>().later(engine::seconds_to_micros(latency_seconds), std::move(answer));
}
