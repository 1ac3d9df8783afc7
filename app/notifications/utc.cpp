#include "app/notifications/utc.hpp"

#include "engine/scene/world.hpp"

namespace {

constexpr std::int64_t kEightHours = 8 * 3600;

// The epoch as a local date-time.
engine::DateTime LocalEpoch() {
    return engine::to_local(0);
}

// The instant whose universal-time fields are those of `time`: differences between such
// instants are differences of wall-clock readings, whatever zone each reading was taken in.
engine::Micros WallClockFields(engine::DateTime time) {
    time.kind = engine::DateTimeKind::Utc;
    return engine::from_date_time(time);
}

}  // namespace

std::int64_t UTC::ConvertDateTimeInt(const engine::DateTime& time) {
    const engine::Micros difference = WallClockFields(time) - WallClockFields(LocalEpoch());
    return difference / engine::kMicrosPerSecond;
}

engine::DateTime UTC::ConvertIntDatetime(std::int64_t seconds) {
    return LocalEpoch().add_seconds(seconds + kEightHours);
}

engine::DateTime UTC::GetEastEighthDistrictDateTime() {
    const engine::DateTime now = engine::to_utc(engine::World::current().wall_clock_utc());
    return ConvertIntDatetime(ConvertDateTimeInt(now));
}
