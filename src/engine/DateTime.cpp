/*
 * Turns the clock's time or local calendar fields into seconds since 1970, and such seconds into a
 * UTC stamp.
 */
#include "DateTime.h"

#include <ctime>

#include "Clock.h"

DateTime::DateTime() : seconds(Clock::current().wallSeconds()) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, bool daylightSaving) {
    struct tm t = {};
    // struct tm counts years from 1900 and months from 0: December 2005 becomes 105 and 11.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = daylightSaving ? 1 : 0;
    seconds = static_cast<int64_t>(mktime(&t));
}

UString makeDateTimeStamp(const DateTime& time) {
    time_t t = static_cast<time_t>(time.seconds);
    struct tm utc = {};
    char buffer[256];
    buffer[0] = 0;
    if (gmtime_r(&t, &utc))
        strftime(buffer, sizeof buffer, "%Y-%m-%d %H.%M.%S", &utc);
    return UString(buffer);
}
