#pragma once
// A point in time: whole seconds since 1970-01-01 00:00:00 UTC.
#include <cstdint>

#include "UString.h"

class DateTime {
public:
    int64_t seconds = 0;

    // The current time on the process's clock (engine/Clock.h).
    DateTime();
    explicit DateTime(int64_t rawSeconds) : seconds(rawSeconds) {}
    // Calendar fields as local time (mktime); month 1 to 12, day 1 to 31.
    DateTime(int year, int month, int day, int hour, int minute, int second, bool daylightSaving);
};

// The time in UTC as "YYYY-MM-DD HH.MM.SS": full stops in the time so it can stand in a file
// name.
UString makeDateTimeStamp(const DateTime& time);
