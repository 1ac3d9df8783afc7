/*
 * Passes each service event to the registered sinks, one of which may be the events file. Emit
 * stamps the time, builds the event and calls the sinks in the order they were added. The file
 * sink is held twice, in the sink list for writing and in g_file for its error text and removal,
 * so OpenEventsFile and CloseEventsFile change both together.
 */
#include "sdk/analytics/sdk_events.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/statics.hpp"
#include "engine/scene/world.hpp"

namespace {

engine::Static<std::vector<std::shared_ptr<SdkEventSink>>> g_sinks;
engine::Static<std::shared_ptr<EventsFileSink>> g_file;

}  // namespace

nlohmann::json SdkEvent::ToJson() const {
    return nlohmann::json{{"time", time}, {"service", service}, {"name", name}, {"fields", fields}};
}

void SdkEvents::Emit(std::string_view service, std::string name, nlohmann::json fields) {
    SdkEvent event;
    // Without a current world the time stays 0.
    if (engine::World::has_current()) {
        event.time = engine::micros_to_seconds(engine::World::current().time().real_time);
    }
    event.service = std::string(service);
    event.name = std::move(name);
    event.fields = std::move(fields);
    // A copy: a sink may add or remove sinks while writing.
    const auto sinks = g_sinks.get();
    // A sink removed during this loop still gets the current event, and one added starts with the
    // next.
    for (const auto& sink : sinks) {
        sink->Write(event);
    }
}

void SdkEvents::AddSink(std::shared_ptr<SdkEventSink> sink) {
    g_sinks->push_back(std::move(sink));
}

void SdkEvents::RemoveSink(const std::shared_ptr<SdkEventSink>& sink) {
    // Compares pointers and drops every match, so a sink added twice goes completely; an unknown
    // one changes nothing.
    std::erase(g_sinks.get(), sink);
}

std::shared_ptr<SdkEventRecorder> SdkEventRecorder::Install() {
    auto recorder = std::make_shared<SdkEventRecorder>();
    // The list shares ownership, so the recorder keeps receiving events even if the caller drops
    // its pointer.
    SdkEvents::AddSink(recorder);
    return recorder;
}

std::vector<std::string> SdkEventRecorder::Names(std::string_view service) const {
    std::vector<std::string> names;
    for (const auto& event : events) {
        if (event.service == service) {
            names.push_back(event.name);
        }
    }
    return names;
}

std::vector<std::string> SdkEventRecorder::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(events.size());
    for (const auto& event : events) {
        lines.push_back(event.service + " " + event.name);
    }
    return lines;
}

bool SdkEventRecorder::Has(std::string_view service, std::string_view name) const {
    return std::any_of(events.begin(), events.end(), [&](const SdkEvent& event) {
        return event.service == service && event.name == name;
    });
}

std::shared_ptr<EventsFileSink> EventsFileSink::Open(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out) {
        error = "cannot write the events file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    error.clear();
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<EventsFileSink>(new EventsFileSink(std::move(out), path));
}

void EventsFileSink::Write(const SdkEvent& event) {
    if (!error_.empty()) {
        return;
    }
    // An unindented dump escapes line breaks inside strings, so an event cannot spread over
    // several lines.
    out_ << event.ToJson().dump() << '\n';
    // Flushing also brings a write failure to light at this event instead of a later one.
    out_.flush();
    if (!out_) {
        error_ = "cannot write the events file " + path_ + ": " + std::strerror(errno);
    }
}

std::string OpenEventsFile(const std::string& path) {
    std::string error;
    auto sink = EventsFileSink::Open(path, error);
    if (sink == nullptr) {
        return error;
    }
    // The old file is closed only after the new one has opened, so a bad path leaves the current
    // file in use.
    CloseEventsFile();
    g_file = sink;
    SdkEvents::AddSink(sink);
    return {};
}

std::string EventsFileError() {
    return g_file.get() != nullptr ? g_file.get()->error() : std::string();
}

void CloseEventsFile() {
    if (g_file.get() != nullptr) {
        // Must precede the reset, because g_file supplies the pointer to remove.
        SdkEvents::RemoveSink(g_file.get());
        g_file = std::shared_ptr<EventsFileSink>();
    }
}
