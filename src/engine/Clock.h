#pragma once
// The process's source of time: a millisecond tick counter, a sleep and the calendar time. The
// engine's time keeper builds game time on it, and the audio device, the network transport and
// the HTTP client's whole-reply limit read time through the time keeper or straight from this
// clock; dates (DateTime) come from it too. A test installs its own clock once to drive all of
// them without waiting.
#include <cstdint>

class Clock {
public:
    virtual ~Clock();

    // Milliseconds since an arbitrary origin; the counter wraps after about 49 days.
    virtual uint32_t now() const = 0;
    virtual void sleep(uint32_t milliseconds) = 0;
    // Whole seconds since 1970-01-01 00:00:00 UTC: the system's unless the clock keeps its own.
    virtual int64_t wallSeconds() const;

    // The installed clock, else the platform's.
    static Clock& current();
    // Makes a clock the process's clock until another is installed; null gives the platform's
    // back. The caller keeps ownership and uninstalls it before it goes.
    static void install(Clock* clock);
};
