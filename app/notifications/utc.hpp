#pragma once

#include <cstdint>

#include "engine/time/date_time.hpp"

// Conversions between date-times and whole seconds since 1970-01-01 00:00, the epoch taken as
// universal time and shown in local time.
class UTC {
  public:
    static std::int64_t ConvertDateTimeInt(const engine::DateTime& time);
    // The local epoch plus `seconds` plus eight hours.
    static engine::DateTime ConvertIntDatetime(std::int64_t seconds);
    // The current universal time plus eight hours, in whole seconds.
    static engine::DateTime GetEastEighthDistrictDateTime();
};

class DateTimeHelper {};
