#pragma once
// A small, self-contained HTTP/1.0 client: one blocking call sends one GET, HEAD or POST,
// reads the whole reply until the server closes the connection (or resets it once a whole
// answer is in: that answer counts), splits off the header and
// returns the body, the status and any error in a result record. A GET of a "file://" URL is
// answered from the file system (a file's bytes, or an HTML page listing a folder).
//
// The client keeps no state between calls and knows nothing of the engine, so it may run on
// any thread (the uploads run it on worker threads, sometimes two at once): the host lookup
// is reentrant, diagnostics go to the standard error stream, never to the engine's log, and
// the only value written outside the call's own memory is the payload's socket number.
//
// Limits that keep a bad peer or setting from hanging or flooding the caller: connecting may
// take 10 s, the server may stay silent for 30 s while the request is sent and the reply read,
// and the whole reply must be in within 120 s of the end of sending (all settable; sending a
// large body over a slow line takes as long as its bytes keep going);
// a reply holds at most 1 MiB and its header at most 16 KiB; the request text may grow only to
// the URL's length plus 16 KiB; a proxy whose host is over 255 characters or that carries a
// user name and password is refused. Each of these ends the request with an error number and
// a fixed error text, as does a connection closed before any reply came, before the blank line
// that ends the reply's header, or before the body that the reply's Content-Length announces (a
// reply is never taken for whole when it is not).
// The status code and text hold printable characters only: any other byte of the server's
// status line reads as '?'.
#include <cstdint>

enum {
    HTTP_GET = 2,
    HTTP_HEAD = 3,
    HTTP_POST = 4,
};

enum {
    HTTP_KEEP_HEADER = 1, // return a copy of the reply header
    HTTP_NO_FORM_TYPE = 2, // a POST carries no url-encoded Content-Type line
    HTTP_NO_PROXY = 4, // ignore the http_proxy environment variable
};

enum {
    HTTP_SCHEME_SIZE = 50,
    HTTP_HOST_SIZE = 1024,
    HTTP_MAX_URL = 8192, // a longer URL is cut to this many characters
    HTTP_MAX_REPLY = 1 << 20,
    HTTP_MAX_HEADER = 16 << 10,
    HTTP_MAX_PROXY_HOST = 255,
};

// What the caller sends with a request.
struct http_payload {
    const char* extraHeaders = nullptr; // header lines without their final line end; may be null
    const uint8_t* body = nullptr; // the POST body
    uint32_t bodyLength = 0;
    int32_t socket = -1; // written by the client as soon as the socket exists
};

struct http_result {
    // The body (for HEAD: the header), NUL-terminated, allocated with malloc; the caller frees
    // it with free(). Null when there is none.
    char* data = nullptr;
    int32_t length = 0; // bytes in data, the NUL not counted
    // With HTTP_KEEP_HEADER: a malloc'd NUL-terminated copy of the header with its blank line.
    char* header = nullptr;
    int32_t errorNumber = 0; // the system error number of the failing step; 0 when none
    const char* errorText = nullptr; // static text for errorNumber or a fixed message
    char statusCode[4] = {}; // three characters and a NUL; empty when no status line was read
    char statusText[32] = {}; // at most 31 printable characters; empty when none
};

// Sets the result's error: the number with its system text, or with the fixed text given.
void http_set_error(http_result& r, int number, const char* text = nullptr);

// Sends the request and reads the reply. The payload may be null except for a POST.
http_result http_request(const char* url, http_payload* payload, int method, int flags);

// Splits a URL of the form [scheme "://"] host [":" port] [path]: the scheme ("http" when
// there is none) into a 50-byte buffer, the host into a 1,024-byte buffer (both cut to fit)
// and the port (80 when none is given, 0 when it is no number); returns a malloc'd copy of the
// path ("/" when there is none), which the caller frees, or null when memory runs out.
char* http_parse_url(const char* url, char* scheme, char* host, int* port);

// The result of a GET of a "file://" URL: a regular file's bytes, or an HTML index page of a
// folder; an empty result for any other kind of path.
http_result http_fetch_local(const char* url);

// The position just after the blank line that ends the header (a line feed followed by a line
// feed, or by a carriage return and a line feed), or null when there is none.
const char* http_find_body(const char* data, int32_t length);

// The value of the header line that starts with name (compared without case; give it with its
// colon, as "Content-Type:"), copied with a NUL into destination when it fits into capacity
// minus one; returns destination, or null when no line matches. A length of 0 or less means
// the header's text length.
char* http_header_value(const char* header, int32_t length, const char* name, char* destination, int32_t capacity);

// The time limits in milliseconds for connecting, for silence while reading or writing, and
// for the reply from the end of sending to its end (a server that sends a byte now and then is
// never silent for long); 10,000, 30,000 and 120,000 unless set. The whole-reply limit runs on
// the process's clock (engine/Clock.h).
// They apply to requests started afterwards.
void http_set_timeouts(int connectMilliseconds, int readMilliseconds, int totalMilliseconds = 120000);
