/*
 * Declares the logging interface: the four level helpers forward to write(), which passes a Record
 * to each registered sink. Sinks are held by shared_ptr, so a caller can keep its own pointer to
 * read a Recorder or to remove the sink later.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

// Order matters: write() compares levels with <, so they must rise in severity.
enum class Level { Debug, Info, Warning, Error };

struct Record {
    Level level;
    std::string message;
};

class Sink {
  public:
    virtual ~Sink() = default;
    virtual void write(const Record& record) = 0;
};

// Writes each record as one line to standard error.
class ConsoleSink final : public Sink {
  public:
    void write(const Record& record) override;
};

// Keeps every record, for tests.
class Recorder final : public Sink {
  public:
    void write(const Record& record) override { records.push_back(record); }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { records.clear(); }

    std::vector<Record> records;
};

void add_sink(std::shared_ptr<Sink> sink);
void remove_sink(const std::shared_ptr<Sink>& sink);
// Also removes the initial console sink, so records go nowhere until another is added.
void clear_sinks();
// The level itself still passes: Warning lets Warning and Error through.
void set_min_level(Level level);
Level min_level();

void write(Level level, std::string_view message);
inline void debug(std::string_view message) {
    write(Level::Debug, message);
}
inline void info(std::string_view message) {
    write(Level::Info, message);
}
inline void warning(std::string_view message) {
    write(Level::Warning, message);
}
inline void error(std::string_view message) {
    write(Level::Error, message);
}

std::string_view level_name(Level level);

}  // namespace engine::log
