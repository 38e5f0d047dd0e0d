/*
 * Collects form parts into one growing byte buffer, sends it from a detached thread and turns the
 * HTTP result into an end state with either reply lines or an error text. Parts go in before
 * start(), which closes the body and hands the job to run(); poll() then reports how it ended. The
 * state word is the one thing both threads write while the job runs, and it also settles which of
 * them deletes the job.
 */
#include "online/WebFormUpload.h"

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "online/HttpClient.h"

namespace {

// Two hyphens longer than the boundary named in CONTENT_TYPE, as multipart requires; the two must
// change together, along with the closing line in start().
const char* const DELIMITER = "\r\n-----------------------------7d33992b80330";
const char* const CONTENT_TYPE = "Content-Type: multipart/form-data; boundary=---------------------------7d33992b80330";

void appendText(WebFormUpload& job, const char* text) {
    job.appendBytes(reinterpret_cast<const uint8_t*>(text), int32_t(strlen(text)));
}

bool safeInHeader(const UString& text) { return text.find_first_of("\r\n\"") == UString::npos; }

} // namespace

// One pass over the text: each line is copied once, whatever the number of lines.
std::vector<UString> WebFormUpload::splitLines(const UString& text) {
    std::vector<UString> lines;
    const char* data = text.c_str();
    const size_t size = text.size();
    size_t start = 0;
    while (start < size) {
        const void* found = memchr(data + start, '\n', size - start);
        const size_t lf = found ? size_t(static_cast<const char*>(found) - data) : size;
        size_t end = lf;
        // For "a\r\nb", lf is 2 and end drops to 1, giving "a"; the rest has no line feed and
        // gives "b". The end > start test keeps an empty line from looking at the byte before it.
        if (found && end > start && data[end - 1] == '\r')
            --end;
        lines.emplace_back(data + start, end - start);
        start = lf + 1;
    }
    return lines;
}

namespace {} // namespace

WebFormUpload::WebFormUpload(const UString& host, const UString& path) : host(host), path(path) {}

WebFormUpload::~WebFormUpload() { delete[] body; }

bool WebFormUpload::addPart(const UString& name, const UString& filename, const uint8_t* data, int32_t length) {
    if (!safeInHeader(name) || !safeInHeader(filename))
        return false;
    appendText(*this, DELIMITER);
    appendText(*this, "\r\nContent-Disposition: form-data; name=\"");
    appendText(*this, name.c_str());
    appendText(*this, "\"");
    if (!filename.empty()) {
        appendText(*this, "; filename=\"");
        appendText(*this, filename.c_str());
        appendText(*this, "\"\r\nContent-Type: application/octet-stream");
    }
    appendText(*this, "\r\n\r\n");
    appendBytes(data, length);
    return true;
}

void WebFormUpload::appendBytes(const uint8_t* data, int32_t length) {
    if (length <= 0)
        return;
    // The bytes are copied, so the caller may release its own once this returns.
    uint8_t* grown = new uint8_t[size_t(bodyLength) + size_t(length)];
    if (body)
        memcpy(grown, body, size_t(bodyLength));
    memcpy(grown + bodyLength, data, size_t(length));
    delete[] body;
    body = grown;
    bodyLength += length;
}

void WebFormUpload::start() {
    // A job without parts has no body to close, and run() then sends a GET.
    if (body)
        appendText(*this, "\r\n-----------------------------7d33992b80330--\r\n");
    if (host.empty()) {
        errorText = "Web server address not configured";
        state.store(Failed, std::memory_order_release);
        return;
    }
    // Stored before the thread exists; afterwards it could overwrite the end state of a worker
    // that had already finished.
    state.store(Running, std::memory_order_release);
    try {
        std::thread([this] { run(); }).detach();
    } catch (const std::system_error& e) {
        errorText = formatString("Error creating thread (result=%d)", e.code().value());
        state.store(Failed, std::memory_order_release);
    }
}

int WebFormUpload::poll() {
    int s = state.load(std::memory_order_acquire) & STATE_MASK;
    if (s == Failed || s == Succeeded)
        state.store(Idle, std::memory_order_relaxed);
    return s;
}

void WebFormUpload::discard(WebFormUpload* job) {
    if (!job)
        return;
    // Still running: the mark hands the job to its worker, which deletes it when it ends.
    int32_t before = job->state.fetch_or(ABANDONED, std::memory_order_acq_rel);
    // If the worker published first, the old state is an end state and the job is deleted here;
    // otherwise finish() sees 0x101 and the worker deletes it.
    if ((before & STATE_MASK) != Running)
        delete job;
}

bool WebFormUpload::finish(int32_t endState) {
    return (state.exchange(endState, std::memory_order_acq_rel) & ABANDONED) != 0;
}

// The state is Running from start(); the worker never writes it before its end, so the
// abandoned mark cannot be lost.
void WebFormUpload::run() {
    UString url = host + path;
    http_result result;
    if (body) {
        http_payload payload;
        payload.extraHeaders = CONTENT_TYPE;
        payload.body = body;
        payload.bodyLength = uint32_t(bodyLength);
        // The flag holds back the url-encoded Content-Type line, since the payload carries the
        // multipart one.
        result = http_request(url.c_str(), &payload, HTTP_POST, HTTP_NO_FORM_TYPE);
    } else {
        result = http_request(url.c_str(), nullptr, HTTP_GET, 0);
    }
    int finalState = Failed;
    if (result.errorNumber != 0) {
        errorText =
            formatString("Request failed (error %d:%s)", result.errorNumber, result.errorText ? result.errorText : "");
    } else {
        // An empty code reads as 0 and so falls through to the no-status branch.
        int code = atoi(result.statusCode);
        if (code >= 200 && code <= 299) {
            if (result.length >= 1 && result.data) {
                reply = UString(result.data);
                replyLines = splitLines(reply);
            }
            finalState = Succeeded;
        } else if (!result.statusCode[0]) {
            // A whole header whose first line holds no status.
            errorText = "The server's reply has no HTTP status";
        } else {
            errorText = formatString("Failed with HTTP status code %s (%s)", result.statusCode, result.statusText);
        }
    }
    free(result.data);
    free(result.header);
    // When finish() returns false the screen may already have deleted the job, so no member may be
    // touched afterwards.
    if (finish(finalState))
        delete this;
}
