#include "online/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/Clock.h"

namespace {

std::atomic<int> connectTimeoutMs{10000};
std::atomic<int> readTimeoutMs{30000};
std::atomic<int> totalTimeoutMs{120000};

const char* const USER_AGENT_LINE = "User-Agent: hget/1.2\r\n";
const char* const TRAILER_LINES = "Pragma: no-cache\r\nAccept: */*\r\n\r\n";
const size_t READ_CHUNK = 8192;
const size_t REPLY_STEP = 65536;
// Room for the request line, the Host line and the fixed lines beyond the URL; a request text
// that would grow past the URL's length plus this is refused.
const size_t REQUEST_EXTRA = 16384;

// Waits until the socket is ready for the events; false with errno set on a failure or
// ETIMEDOUT when the time ran out.
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    for (;;) {
        int n = poll(&p, 1, timeoutMs);
        if (n > 0)
            return true;
        if (n == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR)
            return false;
    }
}

// The limits of one part of a request: how long the peer may stay silent, and how long after
// its start (on the process's clock) that part must be over, however steadily the peer keeps it
// going (NO_DEADLINE: no such limit).
struct Limits {
    static constexpr int64_t NO_DEADLINE = INT64_MAX;
    int silenceMs;
    int64_t totalMs = NO_DEADLINE;
    uint32_t startMs = 0;

    // Waits as waitFor does, but never past the deadline; byDeadline tells which limit ended
    // a wait that timed out.
    bool wait(int fd, short events, bool& byDeadline) const {
        if (totalMs == NO_DEADLINE) {
            byDeadline = false;
            return waitFor(fd, events, silenceMs);
        }
        // The clock's counter wraps; the time gone is its difference all the same.
        const int64_t left = totalMs - int64_t(uint32_t(Clock::current().now() - startMs));
        byDeadline = left < silenceMs;
        if (left <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        return waitFor(fd, events, int(std::min<int64_t>(silenceMs, left)));
    }
};

const char* const TOO_SLOW = "The server did not finish its reply in time";
const char* const NO_REPLY = "The server closed the connection without a reply";
const char* const CUT_SHORT = "The server's reply ended before all of its body arrived";
const char* const HEADER_CUT_SHORT = "The server's reply was cut off before the end of its header";

// Whether a reply to the method with this status carries a body that its Content-Length counts:
// not a reply to HEAD, nor one of the statuses that never have a body.
bool hasBody(int method, const char* statusCode) {
    if (method == HTTP_HEAD)
        return false;
    const int code = atoi(statusCode);
    return !(code >= 100 && code < 200) && code != 204 && code != 304;
}

bool sendAll(int fd, const char* data, size_t length, const Limits& limits, bool& byDeadline) {
    while (length > 0) {
        if (!limits.wait(fd, POLLOUT, byDeadline))
            return false;
        ssize_t n = send(fd, data, length, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        data += n;
        length -= size_t(n);
    }
    return true;
}

// Connects a non-blocking TCP socket within the connect time limit; false with errno set.
bool connectWithin(int fd, const sockaddr* address, socklen_t size, int timeoutMs) {
    if (connect(fd, address, size) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    if (!waitFor(fd, POLLOUT, timeoutMs))
        return false;
    int error = 0;
    socklen_t errorSize = sizeof(error);
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorSize) != 0)
        return false;
    if (error != 0) {
        errno = error;
        return false;
    }
    return true;
}

// Copies n bytes of the server's status line, each byte outside printable ASCII as '?': the
// code and text are shown to the player and logged, and a server may send any bytes there.
void copyPrintable(char* destination, const char* source, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        destination[i] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    destination[n] = 0;
}

// The status code and text from the status line only: the three characters after the first
// space (fewer when the line ends sooner), then the text after the code and one space.
void readStatus(const char* header, size_t headerLength, http_result& r) {
    const char* end = static_cast<const char*>(memchr(header, '\n', headerLength));
    if (!end)
        end = header + headerLength;
    const char* lineEnd = end;
    if (lineEnd > header && lineEnd[-1] == '\r')
        --lineEnd;
    const char* space = static_cast<const char*>(memchr(header, ' ', size_t(lineEnd - header)));
    if (!space)
        return;
    const char* code = space + 1;
    size_t codeLength = std::min<size_t>(3, size_t(lineEnd - code));
    copyPrintable(r.statusCode, code, codeLength);
    const char* text = code + codeLength;
    if (text < lineEnd && *text == ' ')
        ++text;
    if (text < lineEnd) {
        size_t textLength = std::min<size_t>(sizeof(r.statusText) - 1, size_t(lineEnd - text));
        copyPrintable(r.statusText, text, textLength);
    }
}

// Whether a reply whose header is complete holds its whole body: as many bytes as its
// Content-Length line gives, or, without one, whatever came (the end of the connection ends
// such a body).
bool isWhole(const char* reply, size_t received) {
    const char* body = http_find_body(reply, int32_t(received));
    if (!body)
        return false;
    const size_t headerLength = size_t(body - reply);
    std::string header(reply, headerLength);
    for (char& c : header)
        c = char(tolower(static_cast<unsigned char>(c)));
    size_t at = header.find("\ncontent-length:");
    if (at == std::string::npos)
        return true;
    at += strlen("\ncontent-length:");
    while (at < header.size() && (header[at] == ' ' || header[at] == '\t'))
        ++at;
    if (at >= header.size() || !isdigit(static_cast<unsigned char>(header[at])))
        return true;
    const unsigned long long expected = strtoull(header.c_str() + at, nullptr, 10);
    return received - headerLength >= expected;
}

// Whether the text contains a user name and password ("user:pass@host").
bool hasUserInfo(const char* proxy) {
    const char* start = strstr(proxy, "://");
    start = start ? start + 3 : proxy;
    const char* end = start + strcspn(start, "/");
    return memchr(start, '@', size_t(end - start)) != nullptr;
}

// The socket of one request, closed when the request ends.
class Socket {
public:
    Socket() : fd(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd >= 0)
            close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    const int fd;
};

// Where a request goes: the host and port to connect to (the proxy's, when one is used), and
// the target that the request line names (the whole URL through a proxy, else its path).
struct Destination {
    char host[HTTP_HOST_SIZE];
    int port = 80;
    std::string target;
};

// Finds where the URL's request goes; false when it can go nowhere, with the error set (a
// scheme other than http without a proxy is only reported on the error stream).
bool findDestination(const char* url, int flags, Destination& d, http_result& r) {
    d.target.assign(url, strnlen(url, HTTP_MAX_URL));
    char scheme[HTTP_SCHEME_SIZE];
    const char* proxy = (flags & HTTP_NO_PROXY) ? nullptr : getenv("http_proxy");
    if (proxy && *proxy) {
        // The proxy's value may hold a password; it is never printed.
        char* proxyPath = http_parse_url(proxy, scheme, d.host, &d.port);
        if (!proxyPath) {
            http_set_error(r, errno);
            return false;
        }
        free(proxyPath);
        if (hasUserInfo(proxy) || strlen(d.host) > HTTP_MAX_PROXY_HOST || !*d.host) {
            http_set_error(r, EINVAL, "Unusable http_proxy setting");
            return false;
        }
    } else {
        char* path = http_parse_url(d.target.c_str(), scheme, d.host, &d.port);
        if (!path) {
            http_set_error(r, errno);
            return false;
        }
        if (strcasecmp(scheme, "http") != 0) {
            fprintf(stderr, "http_request cannot operate on %s URLs without a proxy\n", scheme);
            free(path);
            return false;
        }
        d.target = path;
        free(path);
    }
    if (d.port < 1 || d.port > 65535) {
        http_set_error(r, EINVAL, "Invalid port number");
        return false;
    }
    return true;
}

// The request's text: the request line and the Host line; for a POST its length, its form
// type and the caller's extra lines before the user agent, otherwise after it; the trailer.
std::string requestText(int method, const Destination& d, const http_payload* payload, int flags) {
    std::string request = method == HTTP_HEAD ? "HEAD" : method == HTTP_POST ? "POST" : "GET";
    request += ' ';
    request += d.target;
    request += " HTTP/1.0\r\nHost: ";
    request += d.host;
    request += "\r\n";
    std::string extra;
    if (payload && payload->extraHeaders) {
        extra = payload->extraHeaders;
        extra += "\r\n";
    }
    if (method == HTTP_POST) {
        request += "Content-Length: " + std::to_string(payload->bodyLength) + "\r\n";
        if (!(flags & HTTP_NO_FORM_TYPE))
            request += "Content-Type: application/x-www-form-urlencoded\r\n";
        request += extra;
        request += USER_AGENT_LINE;
    } else {
        request += USER_AGENT_LINE;
        request += extra;
    }
    request += TRAILER_LINES;
    return request;
}

// The destination's address; false with the error set for a host that cannot be found.
bool lookUp(const Destination& d, sockaddr_in& address, http_result& r) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int lookup = getaddrinfo(d.host, nullptr, &hints, &found);
    if (lookup != 0 || !found) {
        fprintf(stderr, "Unknown host %s\n", d.host);
        http_set_error(r, EHOSTUNREACH, lookup != 0 ? gai_strerror(lookup) : "Unknown host");
        return false;
    }
    memcpy(&address, found->ai_addr, sizeof(address));
    freeaddrinfo(found);
    address.sin_port = htons(uint16_t(d.port));
    return true;
}

bool connectTo(const Socket& connection, const sockaddr_in& address, http_result& r) {
    if (connectWithin(connection.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address),
                      connectTimeoutMs.load()))
        return true;
    if (errno == ETIMEDOUT)
        http_set_error(r, ETIMEDOUT, "Timed out while connecting");
    else
        http_set_error(r, errno);
    return false;
}

// Sends the request text and a POST's body. While the request goes out only silence is
// limited: a large body over a slow line takes what it takes as long as its bytes keep going.
bool sendRequest(const Socket& connection, const std::string& request, int method, const http_payload* payload,
                 http_result& r) {
    const Limits sending{readTimeoutMs.load()};
    bool byDeadline = false;
    bool sent = sendAll(connection.fd, request.data(), request.size(), sending, byDeadline);
    if (sent && method == HTTP_POST)
        sent = sendAll(connection.fd, reinterpret_cast<const char*>(payload->body), payload->bodyLength, sending,
                       byDeadline);
    if (sent)
        return true;
    if (errno == ETIMEDOUT)
        http_set_error(r, ETIMEDOUT, "Timed out while sending the request");
    else
        http_set_error(r, errno);
    return false;
}

// Reads the reply until the server closes the connection, within the total limit from now;
// false with the error set.
bool receiveReply(const Socket& connection, int method, std::string& reply, http_result& r) {
    const Limits limits{readTimeoutMs.load(), totalTimeoutMs.load(), Clock::current().now()};
    char chunk[READ_CHUNK];
    bool byDeadline = false;
    bool headerSeen = false;
    reply.reserve(REPLY_STEP);
    for (;;) {
        if (!limits.wait(connection.fd, POLLIN, byDeadline)) {
            if (errno == ETIMEDOUT)
                http_set_error(r, ETIMEDOUT, byDeadline ? TOO_SLOW : "Timed out waiting for the server's reply");
            else
                http_set_error(r, errno);
            return false;
        }
        ssize_t n = recv(connection.fd, chunk, READ_CHUNK, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            // A server that resets the connection once its answer is out has still answered:
            // the answer is what was received, judged by its status.
            if (n < 0 && !(errno == ECONNRESET && headerSeen && isWhole(reply.data(), reply.size())))
                http_set_error(r, errno);
            // Closed before anything came, or before the body its header announces: no answer
            // (an upload told "done" then would take a lost report for a received one).
            else if (n == 0 && reply.empty())
                http_set_error(r, ENODATA, NO_REPLY);
            // A header that never ends has no status to judge the reply by.
            else if (n == 0 && !headerSeen)
                http_set_error(r, EPROTO, HEADER_CUT_SHORT);
            else if (n == 0 && headerSeen && !isWhole(reply.data(), reply.size())) {
                http_result status;
                readStatus(reply.data(), size_t(http_find_body(reply.data(), int32_t(reply.size())) - reply.data()),
                           status);
                if (hasBody(method, status.statusCode))
                    http_set_error(r, EPROTO, CUT_SHORT);
            }
            return r.errorNumber == 0;
        }
        if (reply.size() + size_t(n) > HTTP_MAX_REPLY) {
            http_set_error(r, EMSGSIZE, "Reply larger than 1 MiB");
            return false;
        }
        reply.append(chunk, size_t(n));
        if (!headerSeen) {
            headerSeen = http_find_body(reply.data(), int32_t(reply.size())) != nullptr;
            if (!headerSeen && reply.size() > HTTP_MAX_HEADER) {
                http_set_error(r, EMSGSIZE, "Reply header larger than 16 KiB");
                return false;
            }
        }
    }
}

// A malloc'd NUL-terminated copy of the bytes, as the result hands them out; null when memory
// runs out.
char* mallocCopy(const char* bytes, size_t length) {
    char* text = static_cast<char*>(malloc(length + 1));
    if (text) {
        memcpy(text, bytes, length);
        text[length] = 0;
    }
    return text;
}

// Splits the reply into the result: the status, the body (for HEAD the header) and, with
// HTTP_KEEP_HEADER, a copy of the header.
void splitReply(const std::string& reply, int method, int flags, http_result& r) {
    const char* bodyStart = http_find_body(reply.data(), int32_t(reply.size()));
    const size_t headerLength = bodyStart ? size_t(bodyStart - reply.data()) : reply.size();
    if (bodyStart && headerLength > HTTP_MAX_HEADER) {
        http_set_error(r, EMSGSIZE, "Reply header larger than 16 KiB");
        return;
    }
    if (bodyStart)
        readStatus(reply.data(), headerLength, r);
    if (method == HTTP_HEAD) {
        if ((r.data = mallocCopy(reply.data(), headerLength)))
            r.length = int32_t(headerLength);
        return;
    }
    if (flags & HTTP_KEEP_HEADER)
        r.header = mallocCopy(reply.data(), headerLength);
    const size_t bodyLength = bodyStart ? reply.size() - headerLength : 0;
    r.data = mallocCopy(reply.data() + headerLength, bodyLength);
    if (!r.data) {
        fprintf(stderr, "ERROR (malloc): (errno = %d = %s)\n", errno, strerror(errno));
        http_set_error(r, errno);
        return;
    }
    r.length = int32_t(bodyLength);
}

} // namespace

void http_set_error(http_result& r, int number, const char* text) {
    r.errorNumber = number;
    r.errorText = text ? text : strerror(number);
}

void http_set_timeouts(int connectMilliseconds, int readMilliseconds, int totalMilliseconds) {
    connectTimeoutMs.store(connectMilliseconds);
    readTimeoutMs.store(readMilliseconds);
    totalTimeoutMs.store(totalMilliseconds);
}

char* http_parse_url(const char* url, char* scheme, char* host, int* port) {
    std::string text = url ? url : "";
    std::string rest;
    size_t mark = text.find("://");
    std::string schemeText = "http";
    if (mark != std::string::npos) {
        schemeText = text.substr(0, mark);
        rest = text.substr(mark + 3);
    } else {
        rest = text;
    }
    size_t slash = rest.find('/');
    std::string hostPart = slash == std::string::npos ? rest : rest.substr(0, slash);
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    *port = 80;
    size_t colon = hostPart.find(':');
    if (colon != std::string::npos) {
        *port = atoi(hostPart.c_str() + colon + 1);
        hostPart.resize(colon);
    }
    snprintf(scheme, HTTP_SCHEME_SIZE, "%s", schemeText.c_str());
    snprintf(host, HTTP_HOST_SIZE, "%s", hostPart.c_str());
    return strdup(path.c_str());
}

const char* http_find_body(const char* data, int32_t length) {
    for (int32_t i = 0; i + 1 < length; ++i) {
        if (data[i] != '\n')
            continue;
        if (data[i + 1] == '\n')
            return data + i + 2;
        if (data[i + 1] == '\r' && i + 2 < length && data[i + 2] == '\n')
            return data + i + 3;
    }
    return nullptr;
}

char* http_header_value(const char* header, int32_t length, const char* name, char* destination, int32_t capacity) {
    if (!header || !name || !destination)
        return nullptr;
    size_t nameLength = strlen(name);
    size_t total = length > 0 ? size_t(length) : strlen(header);
    size_t line = 0;
    while (line < total) {
        if (total - line >= nameLength && strncasecmp(header + line, name, nameLength) == 0) {
            size_t v = line + nameLength;
            while (v < total && (header[v] == ' ' || header[v] == '\t' || header[v] == '\r' || header[v] == '\n'))
                ++v;
            const char* cr = static_cast<const char*>(memchr(header + v, '\r', total - v));
            if (cr) {
                size_t valueLength = size_t(cr - (header + v));
                if (int64_t(valueLength) < int64_t(capacity) - 1) {
                    memcpy(destination, header + v, valueLength);
                    destination[valueLength] = 0;
                    return destination;
                }
            }
        }
        const char* lf = static_cast<const char*>(memchr(header + line, '\n', total - line));
        if (!lf)
            break;
        line = size_t(lf - header) + 1;
    }
    return nullptr;
}

http_result http_request(const char* url, http_payload* payload, int method, int flags) {
    http_result r;
    if (method == HTTP_GET && strncasecmp(url, "file://", 7) == 0)
        return http_fetch_local(url);
    Destination destination;
    if (!findDestination(url, flags, destination, r))
        return r;
    if (method == HTTP_POST && (!payload || !payload->body)) {
        fprintf(stderr, "ERROR: invalid URL for POST request, no content found\n");
        http_set_error(r, EINVAL, "ERROR, invalid URL for POST request");
        return r;
    }
    const std::string request = requestText(method, destination, payload, flags);
    if (request.size() > strnlen(url, HTTP_MAX_URL) + REQUEST_EXTRA) {
        http_set_error(r, E2BIG, "Request header too long");
        return r;
    }
    sockaddr_in address;
    if (!lookUp(destination, address, r))
        return r;
    Socket connection;
    if (connection.fd < 0) {
        http_set_error(r, errno);
        return r;
    }
    if (payload)
        payload->socket = connection.fd;
    std::string reply;
    if (connectTo(connection, address, r) && sendRequest(connection, request, method, payload, r) &&
        receiveReply(connection, method, reply, r))
        splitReply(reply, method, flags, r);
    return r;
}
