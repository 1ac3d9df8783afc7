/*
 * Hands log records to a process-wide list of sinks, which starts with one console sink, and drops
 * those below the minimum level. The list and the level live in one State object reached through
 * state(). Delivery happens inside write(), in the order the sinks were added.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine::log {
namespace {

struct State {
    std::vector<std::shared_ptr<Sink>> sinks{std::make_shared<ConsoleSink>()};
    Level min_level = Level::Info;
};

State& state() {
    // Built on first use, so code that logs while statics are being set up finds it ready.
    static State s;
    return s;
}

}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

void ConsoleSink::write(const Record& record) {
    // A string_view need not end in a null character, so its length is passed too.
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level_name(record.level).size()),
                 level_name(record.level).data(), record.message.c_str());
}

bool Recorder::contains(std::string_view text) const {
    return count(text) > 0;
}

// Counts records, not occurrences: a message holding the text twice adds one.
std::size_t Recorder::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(),
                      [&](const Record& r) { return r.message.find(text) != std::string::npos; }));
}

void add_sink(std::shared_ptr<Sink> sink) {
    state().sinks.push_back(std::move(sink));
}

void remove_sink(const std::shared_ptr<Sink>& sink) {
    auto& sinks = state().sinks;
    // Compares pointers and removes every match, so a sink added twice goes in one call.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void clear_sinks() {
    state().sinks.clear();
}
void set_min_level(Level level) {
    state().min_level = level;
}
Level min_level() {
    return state().min_level;
}

void write(Level level, std::string_view message) {
    if (level < state().min_level) {
        return;
    }
    Record record{level, std::string(message)};
    // A copy, so that a sink may add or remove sinks while writing.
    auto sinks = state().sinks;
    // The copied pointers keep a sink removed during the loop alive, and it still gets this
    // record.
    for (auto& sink : sinks) {
        sink->write(record);
    }
}

}  // namespace engine::log
