#pragma once
// One HTTP form submission to the web server: a screen names the server and a path, adds
// named parts (plain values or files) and starts the job; the request then runs on a worker
// thread of its own while the screen keeps drawing, and the screen polls the job once per
// frame. The body is multipart/form-data with a fixed boundary.
//
// Hand-over between the threads: the worker writes errorText, reply and replyLines, then
// publishes the end state with release ordering; the main thread reads them only after poll
// (acquire) has returned that state. The worker touches nothing but the job and the HTTP
// client, and its last touch of the job is the one atomic exchange that publishes the end
// state, so a job whose end was reported may be deleted at once. A screen that goes away while
// the job runs hands it to discard(), which marks the state word abandoned: whichever of the
// screen and the worker comes second deletes the job, so nothing waits for the worker and
// nothing is leaked.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/UString.h"

class WebFormUpload {
public:
    enum State { Idle = 0, Running = 1, Failed = 2, Succeeded = 3 };

    // The host as "name" or "name:port" (no scheme); the path starts with "/".
    WebFormUpload(const UString& host, const UString& path);
    virtual ~WebFormUpload();
    WebFormUpload(const WebFormUpload&) = delete;
    WebFormUpload& operator=(const WebFormUpload&) = delete;

    // Appends one part: a plain value with an empty filename, else a file part. A name or
    // filename holding a carriage return, a line feed or a double quote would break the part's
    // header; such a part is refused (false) and nothing is appended.
    bool addPart(const UString& name, const UString& filename, const uint8_t* data, int32_t length);
    // Appends raw bytes to the body.
    void appendBytes(const uint8_t* data, int32_t length);
    // Closes the body and starts the worker. With no host the job fails at once with
    // "Web server address not configured", before any connection.
    void start();
    // The state; an end state (Failed or Succeeded) is reported once and then reads Idle.
    int poll();
    // Deletes the job now, or, while its worker still runs, leaves the deletion to the worker.
    // A job that is not running may also simply be deleted.
    static void discard(WebFormUpload* job);

    // The worker's work; start runs it on the new thread.
    void run();

    // The reply's lines in order: each ends at a line feed, which goes with a carriage return
    // just before it; a last piece without a line feed is a line too.
    static std::vector<UString> splitLines(const UString& text);

    UString errorText;
    UString reply;
    std::vector<UString> replyLines;
    // The state, and the abandoned mark while a discarded job's worker still runs.
    std::atomic<int32_t> state{Idle};
    UString host;
    UString path;
    uint8_t* body = nullptr;
    int32_t bodyLength = 0;

    static constexpr const char* BOUNDARY = "---------------------------7d33992b80330";

    static constexpr int32_t ABANDONED = 0x100;
    static constexpr int32_t STATE_MASK = 0xff;

private:
    // Publishes the worker's end state; the worker's last touch of a job it does not own.
    // Returns whether the job was abandoned, so that the worker deletes it.
    bool finish(int32_t endState);
};
