/*
 * Sends a failed check down one of two routes, depending on the thread. error and check both end
 * in fail, which is fatal at once unless a CallbackScope has marked the thread; there it fills the
 * single record instead. The state moves from Empty through Writing to Ready, and reportPending
 * reads the record only when it is Ready.
 */
#include "audio/AudioFault.h"

#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/Log.h"

namespace {

// One fault at most is kept: the first one is the one worth reporting. The record is written
// by the audio thread before `state` becomes Ready and read by the main thread after it.
enum State { Empty, Writing, Ready };

struct Record {
    bool bAssertion = false;
    char function[64] = {};
    const char* file = "";
    int line = 0;
    char message[512] = {};
    char statement[256] = {};
};

std::atomic<int> state{Empty};
Record record;
// One flag per thread, so a scope open on the audio thread leaves the main thread's checks fatal.
thread_local bool bCallbackThread = false;

void copyText(char* destination, size_t size, const char* text) { snprintf(destination, size, "%s", text ? text : ""); }

} // namespace

void AudioFault::error(const char* function, const char* file, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    fail(function, file, line, nullptr, format, args);
    va_end(args);
}

void AudioFault::check(const char* function, const char* file, int line, const char* statement, const char* format,
                       ...) {
    va_list args;
    va_start(args, format);
    fail(function, file, line, statement, format, args);
    va_end(args);
}

void AudioFault::fail(const char* function, const char* file, int line, const char* statement, const char* format,
                      va_list args) {
    if (!bCallbackThread) {
        UString message;
        vformatString(message, format, args);
        if (statement)
            qelFatalAssert(function, file, line, message.c_str(), statement);
        qelFatal(function, file, line, message);
    }
    int expected = Empty;
    // Only the caller that moves the state away from Empty may write the record; later faults are
    // dropped.
    if (!state.compare_exchange_strong(expected, Writing))
        return;
    record.bAssertion = statement != nullptr;
    copyText(record.function, sizeof record.function, function);
    // Only the pointer is kept, so the name must outlive the record, as a __FILE__ literal does.
    record.file = file;
    record.line = line;
    vsnprintf(record.message, sizeof record.message, format, args);
    copyText(record.statement, sizeof record.statement, statement);
    // Must come last: this store makes the fields above visible to the thread that sees Ready.
    state.store(Ready);
}

// Already true while the record is being written, so the mixer falls silent without waiting for
// the texts.
bool AudioFault::pending() { return state.load() != Empty; }

void AudioFault::reportPending() {
    // The audio thread may still be copying the texts of the record.
    while (state.load() == Writing)
        std::this_thread::yield();
    if (state.load() != Ready)
        return;
    if (record.bAssertion)
        qelFatalAssert(record.function, record.file, record.line, record.message, record.statement);
    qelFatal(record.function, record.file, record.line, record.message);
}

void AudioFault::clear() { state.store(Empty); }

AudioFault::CallbackScope::CallbackScope() : previous(bCallbackThread) { bCallbackThread = true; }
// Restoring the earlier value keeps the mark in place when scopes nest.
AudioFault::CallbackScope::~CallbackScope() { bCallbackThread = previous; }

bool AudioFault::onCallbackThread() { return bCallbackThread; }
