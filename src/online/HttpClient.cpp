#include "online/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<int> connectTimeoutMs{10000};
std::atomic<int> readTimeoutMs{30000};
std::atomic<int> totalTimeoutMs{120000};

int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<int64_t (*)()> clockSource{steadyMilliseconds};

const char* const USER_AGENT_LINE = "User-Agent: hget/1.2\r\n";
const char* const TRAILER_LINES = "Pragma: no-cache\r\nAccept: */*\r\n\r\n";
const size_t READ_CHUNK = 8192;
const size_t REPLY_STEP = 65536;
// Room for the request line, the Host line and the fixed lines beyond the URL; a request text
// that would grow past the URL's length plus this is refused.
const size_t REQUEST_EXTRA = 16384;

void setError(http_result& r, int number) {
    r.errorNumber = number;
    r.errorText = strerror(number);
}

void setError(http_result& r, int number, const char* text) {
    r.errorNumber = number;
    r.errorText = text;
}

void closeSocket(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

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

// The limits of one part of a request: how long the peer may stay silent, and the moment by
// which that part must be over, however steadily the peer keeps it going (NO_DEADLINE: none).
struct Limits {
    static constexpr int64_t NO_DEADLINE = INT64_MAX;
    int silenceMs;
    int64_t deadline;

    // Waits as waitFor does, but never past the deadline; byDeadline tells which limit ended
    // a wait that timed out.
    bool wait(int fd, short events, bool& byDeadline) const {
        if (deadline == NO_DEADLINE) {
            byDeadline = false;
            return waitFor(fd, events, silenceMs);
        }
        const int64_t left = deadline - clockSource.load()();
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

// --- Folder pages ---

void appendEscaped(std::string& out, const char* text) {
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += *c;
        }
    }
}

std::string permissions(mode_t mode) {
    std::string p(10, '-');
    if (S_ISDIR(mode))
        p[0] = 'd';
    else if (S_ISLNK(mode))
        p[0] = 'l';
    else if (S_ISFIFO(mode))
        p[0] = 'p';
    else if (S_ISSOCK(mode))
        p[0] = 's';
    else if (S_ISCHR(mode))
        p[0] = 'c';
    else if (S_ISBLK(mode))
        p[0] = 'b';
    const char* letters = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        if (mode & (0400 >> i))
            p[size_t(i) + 1] = letters[i];
    if (mode & S_ISUID)
        p[3] = (mode & S_IXUSR) ? 's' : 'S';
    if (mode & S_ISGID)
        p[6] = (mode & S_IXGRP) ? 's' : 'S';
    if (mode & S_ISVTX)
        p[9] = (mode & S_IXOTH) ? 't' : 'T';
    return p;
}

std::string ownerName(uid_t uid) {
    char buffer[1024];
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer, sizeof(buffer), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

std::string groupName(gid_t gid) {
    char buffer[1024];
    group entry;
    group* found = nullptr;
    if (getgrgid_r(gid, &entry, buffer, sizeof(buffer), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

// The first eight columns of a long listing: mode, links, owner, group, size, month, day and
// the time of day (or the year for a date over half a year from now).
std::string listingColumns(const struct stat& s) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    tm when{};
    time_t modified = s.st_mtime;
    localtime_r(&modified, &when);
    char timeOrYear[16];
    time_t now = time(nullptr);
    if (modified > now - 182 * 24 * 3600 && modified < now + 3600)
        snprintf(timeOrYear, sizeof(timeOrYear), "%02d:%02d", when.tm_hour, when.tm_min);
    else
        snprintf(timeOrYear, sizeof(timeOrYear), " %d", when.tm_year + 1900);
    char line[512];
    snprintf(line, sizeof(line), "%s %3lu %-8s %-8s %8lld %s %2d %5s", permissions(s.st_mode).c_str(),
             static_cast<unsigned long>(s.st_nlink), ownerName(s.st_uid).c_str(), groupName(s.st_gid).c_str(),
             static_cast<long long>(s.st_size), months[when.tm_mon], when.tm_mday, timeOrYear);
    return line;
}

// One entry line: the listing columns, a blank, the name as a link, then the type mark (a
// folder's "/" belongs to the link, so following it opens the folder), and for a symbolic
// link its target as plain text.
bool entryLine(const std::string& folder, const char* name, std::string& out) {
    std::string full = folder;
    if (full.empty() || full.back() != '/')
        full += '/';
    full += name;
    struct stat s;
    if (lstat(full.c_str(), &s) != 0)
        return false;
    out += listingColumns(s);
    out += ' ';
    std::string shown = name;
    if (S_ISDIR(s.st_mode))
        shown += '/';
    out += "<A HREF=\"";
    appendEscaped(out, shown.c_str());
    out += "\">";
    appendEscaped(out, shown.c_str());
    out += "</A>";
    if (S_ISLNK(s.st_mode)) {
        std::vector<char> target(size_t(s.st_size > 0 ? s.st_size : 255) + 1);
        ssize_t n = readlink(full.c_str(), target.data(), target.size() - 1);
        target[n > 0 ? size_t(n) : 0] = 0;
        out += "@ -> ";
        appendEscaped(out, target.data());
    } else if (S_ISFIFO(s.st_mode)) {
        out += '|';
    } else if (S_ISSOCK(s.st_mode)) {
        out += '=';
    } else if (S_ISREG(s.st_mode) && (s.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) {
        out += '*';
    }
    out += '\n';
    return true;
}

// The parent link: the path cut just after the nearest "/" before its second-to-last
// character, or after its first character when there is none; short paths and paths whose
// second-to-last character is "/" stay as they are.
std::string parentPath(const std::string& path) {
    size_t n = path.size();
    if (n < 3 || path[n - 2] == '/')
        return path;
    size_t slash = path.rfind('/', n - 3);
    return slash == std::string::npos ? path.substr(0, 1) : path.substr(0, slash + 1);
}

// Copies the page into a malloc'd buffer for the result.
void setData(http_result& r, const std::string& page) {
    r.data = static_cast<char*>(malloc(page.size() + 1));
    if (!r.data) {
        fprintf(stderr, "ERROR (malloc): (errno = %d = %s)\n", errno, strerror(errno));
        setError(r, errno);
        return;
    }
    memcpy(r.data, page.data(), page.size());
    r.data[page.size()] = 0;
    r.length = int32_t(page.size());
}

http_result folderPage(const std::string& path) {
    http_result r;
    r.errorText = "";
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        setError(r, errno);
        return r;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] != '.')
            names.push_back(e->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());

    std::string page = "<HTML><HEAD><TITLE>Index of ";
    appendEscaped(page, path.c_str());
    page += "</TITLE></HEAD>\n<BODY BGCOLOR=\"#99cc99\"><H4>Index of ";
    appendEscaped(page, path.c_str());
    page += "</H4>\n<PRE>\n<A HREF=\"file://";
    appendEscaped(page, parentPath(path).c_str());
    page += "\">Parent Directory</A><P>\n";
    for (const std::string& name : names) {
        entryLine(path, name.c_str(), page);
        if (page.size() > HTTP_MAX_REPLY) {
            setError(r, EMSGSIZE, "Folder page larger than 1 MiB");
            return r;
        }
    }
    page += "</PRE>\n</BODY></HTML>\n";
    setData(r, page);
    return r;
}

http_result fileContents(const std::string& path, const struct stat& s) {
    http_result r;
    r.errorText = "";
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        setError(r, errno);
        return r;
    }
    size_t size = size_t(s.st_size);
    r.data = static_cast<char*>(malloc(size + 1));
    if (!r.data) {
        setError(r, errno);
        fclose(f);
        return r;
    }
    size_t got = fread(r.data, 1, size, f);
    fclose(f);
    if (got != size) {
        free(r.data);
        r.data = nullptr;
        setError(r, EIO);
        return r;
    }
    r.data[size] = 0;
    r.length = int32_t(size);
    return r;
}

} // namespace

void http_set_timeouts(int connectMilliseconds, int readMilliseconds, int totalMilliseconds) {
    connectTimeoutMs.store(connectMilliseconds);
    readTimeoutMs.store(readMilliseconds);
    totalTimeoutMs.store(totalMilliseconds);
}

void http_set_clock(int64_t (*milliseconds)()) { clockSource.store(milliseconds ? milliseconds : steadyMilliseconds); }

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

http_result http_fetch_local(const char* url) {
    http_result r;
    r.errorText = "";
    std::string path = url + 7; // after "file://"
    struct stat s;
    if (stat(path.c_str(), &s) != 0) {
        setError(r, errno);
        return r;
    }
    if (S_ISREG(s.st_mode))
        return fileContents(path, s);
    if (S_ISDIR(s.st_mode))
        return folderPage(path);
    return r;
}

http_result http_request(const char* url, http_payload* payload, int method, int flags) {
    http_result r;
    if (method == HTTP_GET && strncasecmp(url, "file://", 7) == 0)
        return http_fetch_local(url);

    std::string target(url, strnlen(url, HTTP_MAX_URL));
    const size_t requestLimit = target.size() + REQUEST_EXTRA;

    char scheme[HTTP_SCHEME_SIZE];
    char host[HTTP_HOST_SIZE];
    int port = 80;
    const char* proxy = (flags & HTTP_NO_PROXY) ? nullptr : getenv("http_proxy");
    if (proxy && *proxy) {
        // The proxy's value may hold a password; it is never printed.
        char* proxyPath = http_parse_url(proxy, scheme, host, &port);
        if (!proxyPath) {
            setError(r, errno);
            return r;
        }
        free(proxyPath);
        if (hasUserInfo(proxy) || strlen(host) > HTTP_MAX_PROXY_HOST || !*host) {
            setError(r, EINVAL, "Unusable http_proxy setting");
            return r;
        }
    } else {
        char* path = http_parse_url(target.c_str(), scheme, host, &port);
        if (!path) {
            setError(r, errno);
            return r;
        }
        if (strcasecmp(scheme, "http") != 0) {
            fprintf(stderr, "http_request cannot operate on %s URLs without a proxy\n", scheme);
            free(path);
            return r;
        }
        target = path;
        free(path);
    }
    if (port < 1 || port > 65535) {
        setError(r, EINVAL, "Invalid port number");
        return r;
    }
    if (method == HTTP_POST && (!payload || !payload->body)) {
        fprintf(stderr, "ERROR: invalid URL for POST request, no content found\n");
        setError(r, EINVAL, "ERROR, invalid URL for POST request");
        return r;
    }

    // The request text grows as needed but never past its limit.
    std::string request;
    const char* verb = method == HTTP_HEAD ? "HEAD" : method == HTTP_POST ? "POST" : "GET";
    request += verb;
    request += ' ';
    request += target;
    request += " HTTP/1.0\r\nHost: ";
    request += host;
    request += "\r\n";
    const char* extra = payload ? payload->extraHeaders : nullptr;
    if (method == HTTP_POST) {
        request += "Content-Length: " + std::to_string(payload->bodyLength) + "\r\n";
        if (!(flags & HTTP_NO_FORM_TYPE))
            request += "Content-Type: application/x-www-form-urlencoded\r\n";
        if (extra) {
            request += extra;
            request += "\r\n";
        }
        request += USER_AGENT_LINE;
    } else {
        request += USER_AGENT_LINE;
        if (extra) {
            request += extra;
            request += "\r\n";
        }
    }
    request += TRAILER_LINES;
    if (request.size() > requestLimit) {
        setError(r, E2BIG, "Request header too long");
        return r;
    }

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int lookup = getaddrinfo(host, nullptr, &hints, &found);
    if (lookup != 0 || !found) {
        fprintf(stderr, "Unknown host %s\n", host);
        setError(r, EHOSTUNREACH, lookup != 0 ? gai_strerror(lookup) : "Unknown host");
        return r;
    }
    sockaddr_in address;
    memcpy(&address, found->ai_addr, sizeof(address));
    freeaddrinfo(found);
    address.sin_port = htons(uint16_t(port));

    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setError(r, errno);
        return r;
    }
    if (payload)
        payload->socket = fd;
    // While the request goes out only silence is limited: a large body over a slow line takes
    // what it takes as long as its bytes keep going. The whole reply must then be in within
    // the total limit.
    const Limits sending{readTimeoutMs.load(), Limits::NO_DEADLINE};
    bool byDeadline = false;
    if (!connectWithin(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address), connectTimeoutMs.load())) {
        if (errno == ETIMEDOUT)
            setError(r, ETIMEDOUT, "Timed out while connecting");
        else
            setError(r, errno);
        closeSocket(fd);
        return r;
    }

    bool sent = sendAll(fd, request.data(), request.size(), sending, byDeadline);
    if (sent && method == HTTP_POST)
        sent = sendAll(fd, reinterpret_cast<const char*>(payload->body), payload->bodyLength, sending, byDeadline);
    if (!sent) {
        if (errno == ETIMEDOUT)
            setError(r, ETIMEDOUT, "Timed out while sending the request");
        else
            setError(r, errno);
        closeSocket(fd);
        return r;
    }
    const Limits limits{readTimeoutMs.load(), clockSource.load()() + totalTimeoutMs.load()};

    char* chunk = static_cast<char*>(malloc(READ_CHUNK + 1));
    if (!chunk) {
        setError(r, errno);
        closeSocket(fd);
        return r;
    }
    char* reply = static_cast<char*>(malloc(REPLY_STEP));
    if (!reply) {
        fprintf(stderr, "ERROR (malloc): recv (errno = %d = %s)\n", errno, strerror(errno));
        setError(r, errno);
        free(chunk);
        closeSocket(fd);
        return r;
    }
    size_t capacity = REPLY_STEP;
    size_t received = 0;
    bool headerSeen = false;
    for (;;) {
        if (!limits.wait(fd, POLLIN, byDeadline)) {
            if (errno == ETIMEDOUT)
                setError(r, ETIMEDOUT, byDeadline ? TOO_SLOW : "Timed out waiting for the server's reply");
            else
                setError(r, errno);
            break;
        }
        ssize_t n = recv(fd, chunk, READ_CHUNK, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            // A server that resets the connection once its answer is out has still answered:
            // the answer is what was received, judged by its status.
            if (n < 0 && !(errno == ECONNRESET && headerSeen && isWhole(reply, received)))
                setError(r, errno);
            // Closed before anything came, or before the body its header announces: no answer
            // (an upload told "done" then would take a lost report for a received one).
            else if (n == 0 && received == 0)
                setError(r, ENODATA, NO_REPLY);
            else if (n == 0 && headerSeen && !isWhole(reply, received)) {
                http_result status;
                readStatus(reply, size_t(http_find_body(reply, int32_t(received)) - reply), status);
                if (hasBody(method, status.statusCode))
                    setError(r, EPROTO, CUT_SHORT);
            }
            break;
        }
        if (received + size_t(n) > HTTP_MAX_REPLY) {
            setError(r, EMSGSIZE, "Reply larger than 1 MiB");
            break;
        }
        if (received + size_t(n) > capacity) {
            size_t grown = capacity + std::max(REPLY_STEP, size_t(n));
            char* bigger = static_cast<char*>(realloc(reply, grown));
            if (!bigger) {
                fprintf(stderr, "ERROR (realloc): (errno = %d = %s)\n", errno, strerror(errno));
                setError(r, errno);
                break;
            }
            reply = bigger;
            capacity = grown;
        }
        memcpy(reply + received, chunk, size_t(n));
        received += size_t(n);
        if (!headerSeen) {
            headerSeen = http_find_body(reply, int32_t(received)) != nullptr;
            if (!headerSeen && received > HTTP_MAX_HEADER) {
                setError(r, EMSGSIZE, "Reply header larger than 16 KiB");
                break;
            }
        }
    }
    free(chunk);
    closeSocket(fd);
    if (r.errorNumber != 0) {
        free(reply);
        return r;
    }

    const char* bodyStart = http_find_body(reply, int32_t(received));
    size_t headerLength = bodyStart ? size_t(bodyStart - reply) : received;
    if (bodyStart && headerLength > HTTP_MAX_HEADER) {
        free(reply);
        setError(r, EMSGSIZE, "Reply header larger than 16 KiB");
        return r;
    }
    if (bodyStart)
        readStatus(reply, headerLength, r);

    if (method == HTTP_HEAD) {
        char* shrunk = static_cast<char*>(realloc(reply, headerLength + 1));
        if (!shrunk) {
            free(reply);
            return r;
        }
        shrunk[headerLength] = 0;
        r.data = shrunk;
        r.length = int32_t(headerLength);
        return r;
    }
    if (flags & HTTP_KEEP_HEADER) {
        r.header = static_cast<char*>(malloc(headerLength + 1));
        if (r.header) {
            memcpy(r.header, reply, headerLength);
            r.header[headerLength] = 0;
        }
    }
    size_t bodyLength = bodyStart ? received - headerLength : 0;
    memmove(reply, reply + headerLength, bodyLength);
    char* shrunk = static_cast<char*>(realloc(reply, bodyLength + 1));
    if (!shrunk) {
        fprintf(stderr, "ERROR (realloc): (errno = %d = %s)\n", errno, strerror(errno));
        setError(r, errno);
        free(reply);
        return r;
    }
    shrunk[bodyLength] = 0;
    r.data = shrunk;
    r.length = int32_t(bodyLength);
    return r;
}
