#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The events that reach the outside services, as the service stand-ins receive them. Every
// stand-in hands each event it receives to the sinks here, so that a test can watch the wire and
// the program can write it to a file.

// Service names as the events record them.
inline constexpr std::string_view kGameAnalyticsService = "game_analytics";
inline constexpr std::string_view kAppAnalyticsService = "app_analytics";
inline constexpr std::string_view kAttributionService = "attribution";
inline constexpr std::string_view kRevenueService = "revenue";
inline constexpr std::string_view kAppTrackerService = "app_tracker";

struct SdkEvent {
    double time = 0.0;  // seconds of real time since the run began
    std::string service;
    std::string name;
    nlohmann::json fields = nlohmann::json::object();

    // {"time": ..., "service": ..., "name": ..., "fields": {...}}
    nlohmann::json ToJson() const;
};

class SdkEventSink {
  public:
    virtual ~SdkEventSink() = default;
    virtual void Write(const SdkEvent& event) = 0;
};

class SdkEvents {
  public:
    // Stamps the event with the current world's real time and hands it to every sink.
    static void Emit(std::string_view service, std::string name,
                     nlohmann::json fields = nlohmann::json::object());

    static void AddSink(std::shared_ptr<SdkEventSink> sink);
    static void RemoveSink(const std::shared_ptr<SdkEventSink>& sink);
};

// Keeps every event, for tests.
class SdkEventRecorder final : public SdkEventSink {
  public:
    // A recorder installed as a sink (the sinks are game statics: a new test host drops it).
    static std::shared_ptr<SdkEventRecorder> Install();

    void Write(const SdkEvent& event) override { events.push_back(event); }

    // The names one service received, oldest first.
    std::vector<std::string> Names(std::string_view service) const;
    // Every event as "service name", oldest first.
    std::vector<std::string> Lines() const;
    bool Has(std::string_view service, std::string_view name) const;
    void Clear() { events.clear(); }

    std::vector<SdkEvent> events;
};

// Writes each event as one JSON line, flushed at once so that a run that ends abruptly still
// leaves every line it sent.
class EventsFileSink final : public SdkEventSink {
  public:
    // The sink, or nullptr with `error` set when the file cannot be opened for writing.
    static std::shared_ptr<EventsFileSink> Open(const std::string& path, std::string& error);

    // A write that fails (a full disk) stops the sink: it keeps the first error and writes
    // nothing more.
    void Write(const SdkEvent& event) override;
    // Why the file stopped taking events; empty while every write has gone through.
    const std::string& error() const { return error_; }

  private:
    EventsFileSink(std::ofstream out, std::string path)
        : out_(std::move(out)), path_(std::move(path)) {}
    std::ofstream out_;
    std::string path_;
    std::string error_;
};

// Starts writing every analytics, attribution and revenue event to `path` (replacing the
// file). Answers "" on success, else one line saying why the file cannot be written.
std::string OpenEventsFile(const std::string& path);
// Why the open events file stopped taking events; empty when it takes them (or none is open).
std::string EventsFileError();
// Stops writing to the events file, if one is open.
void CloseEventsFile();
