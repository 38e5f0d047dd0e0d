#pragma once
// Failed checks on the audio callback thread. The fatal path (crash files, exit) must not run
// on SDL's audio thread, which holds the audio lock and must not allocate: a check that fails
// there is recorded here, the callback goes silent, and the main thread reports the same message
// through the fatal path at its next frame. On the main thread a failed check is fatal at once.
#include "engine/UString.h"

class AudioFault {
public:
    // A failed check with the error form ("Error: <message> Function: ..."). Never returns on
    // the main thread; on the audio thread it records the fault and returns.
    static void error(const char* function, const char* file, int line, const char* format, ...) U3_PRINTF(4, 5);
    // A failed check with the assertion form: the message, then the failed statement.
    static void check(const char* function, const char* file, int line, const char* statement, const char* format, ...)
        U3_PRINTF(5, 6);

    // Whether a fault from the audio thread waits to be reported.
    static bool pending();
    // On the main thread: enters the fatal path with the recorded fault, if there is one.
    static void reportPending();
    // Forgets a recorded fault (tests).
    static void clear();

private:
    static void fail(const char* function, const char* file, int line, const char* statement, const char* format,
                     va_list args) U3_PRINTF(5, 0);

public:
    // Marks the current thread as the audio thread while the object lives.
    class CallbackScope {
    public:
        CallbackScope();
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        bool previous;
    };
    static bool onCallbackThread();
};

// Asserts expr; on the audio thread a failure is recorded and the statement after the macro
// decides how the caller backs out (it runs only when the check failed).
#define AUDIO_CHECK(expr)                                                                                              \
    if (!(expr) && (::AudioFault::check(__func__, __FILE__, __LINE__, #expr, "Assertion failed."), true))
