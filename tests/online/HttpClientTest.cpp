// The HTTP client against the test server on 127.0.0.1: the exact request bytes, the proxy
// rule, reply parsing, the time and size limits, URL splitting, header lookup and the local
// "file://" fetches.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "FakeClock.h"
#include "TestSupport.h"
#include "UploadServer.h"
#include "online/HttpClient.h"

namespace {

namespace fs = std::filesystem;
using u3test::UploadServer;

// Sets or clears http_proxy for the object's life.
class ScopedProxy {
public:
    explicit ScopedProxy(const char* value) {
        if (const char* old = getenv("http_proxy"))
            saved = old;
        if (value)
            setenv("http_proxy", value, 1);
        else
            unsetenv("http_proxy");
    }
    ~ScopedProxy() {
        if (saved)
            setenv("http_proxy", saved->c_str(), 1);
        else
            unsetenv("http_proxy");
    }

private:
    std::optional<std::string> saved;
};

// A result that frees its buffers.
struct Result {
    http_result r;
    explicit Result(http_result result) : r(result) {}
    ~Result() {
        free(r.data);
        free(r.header);
    }
    std::string data() const { return r.data ? std::string(r.data, size_t(r.length)) : std::string(); }
};

class HttpClientTest : public ::testing::Test {
protected:
    std::string url(const std::string& path) const { return "http://" + server.address() + path; }
    // The server's answer of exactly these bytes to a request of the method with a body of one
    // byte (a POST needs one).
    http_result answered(const std::string& reply, int method) {
        server.setRawReply(reply);
        static const uint8_t body[] = {'x'};
        http_payload payload;
        payload.body = body;
        payload.bodyLength = 1;
        return http_request(url("/").c_str(), &payload, method, 0);
    }

    ScopedProxy noProxy{nullptr};
    UploadServer server;
};

TEST_F(HttpClientTest, SendsTheRequestBytesOfEachMethod) {
    const std::string body = "a=b&c";
    struct Case {
        const char* name;
        int method;
        int flags;
        const char* extraHeaders;
        bool withBody;
        std::string expected;
    } cases[] = {
        {"GET", HTTP_GET, 0, nullptr, false,
         "GET /path?q=1 HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: "
         "*/*\r\n\r\n"},
        {"GET with extra headers after the User-Agent", HTTP_GET, 0, "X-One: 1\r\nX-Two: 2", false,
         "GET /path?q=1 HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: hget/1.2\r\nX-One: 1\r\nX-Two: 2\r\nPragma: "
         "no-cache\r\nAccept: */*\r\n\r\n"},
        {"HEAD", HTTP_HEAD, 0, nullptr, false,
         "HEAD /path?q=1 HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: "
         "*/*\r\n\r\n"},
        {"an unknown method sends a GET", 9, 0, nullptr, false,
         "GET /path?q=1 HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: "
         "*/*\r\n\r\n"},
        {"POST with the form type", HTTP_POST, 0, nullptr, true,
         "POST /path?q=1 HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\nUser-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\na=b&c"},
        {"POST with its own type before the User-Agent", HTTP_POST, HTTP_NO_FORM_TYPE, "Content-Type: text/plain", true,
         "POST /path?q=1 HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\nContent-Type: text/plain\r\nUser-Agent: "
         "hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\na=b&c"},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http_payload payload;
        payload.extraHeaders = c.extraHeaders;
        if (c.withBody) {
            payload.body = reinterpret_cast<const uint8_t*>(body.data());
            payload.bodyLength = uint32_t(body.size());
        }
        Result res(http_request(url("/path?q=1").c_str(), &payload, c.method, c.flags));
        EXPECT_EQ(res.r.errorNumber, 0) << (res.r.errorText ? res.r.errorText : "");
        EXPECT_GE(payload.socket, 0); // the client reported its socket
        ASSERT_EQ(server.requests().size(), ++n);
        EXPECT_EQ(server.requests().back().raw, c.expected);
    }
}

TEST_F(HttpClientTest, AProxyGetsTheWholeUrlUnlessTheRequestIgnoresIt) {
    UploadServer other;
    ScopedProxy proxy(("http://" + server.address() + "/dropped/path").c_str());

    Result viaProxy(http_request("http://far.example.invalid:8080/page", nullptr, HTTP_GET, 0));
    EXPECT_EQ(viaProxy.r.errorNumber, 0);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string line = "GET http://far.example.invalid:8080/page HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent";
    EXPECT_EQ(server.requests()[0].head.substr(0, line.size()), line);

    // Even a scheme the client cannot fetch itself goes to the proxy as it stands.
    Result ftp(http_request("ftp://far.example.invalid/file", nullptr, HTTP_GET, 0));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].target, "ftp://far.example.invalid/file");

    Result direct(http_request(("http://" + other.address() + "/page").c_str(), nullptr, HTTP_GET, HTTP_NO_PROXY));
    EXPECT_EQ(server.requests().size(), 2u);
    ASSERT_EQ(other.requests().size(), 1u);
    EXPECT_EQ(other.requests()[0].target, "/page");
}

TEST_F(HttpClientTest, RefusesAProxyWithCredentialsOrAnOverlongHostWithoutPrintingIt) {
    const std::string longHost(300, 'h');
    const std::string proxies[] = {
        "http://user:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/",
        "user:s3cret@127.0.0.1:" + std::to_string(server.port()),
        "http://" + longHost + "s3cret:3128/",
    };
    for (const std::string& value : proxies) {
        SCOPED_TRACE(value.substr(0, 40));
        ScopedProxy proxy(value.c_str());
        testing::internal::CaptureStderr();
        Result res(http_request("http://far.example.invalid/page", nullptr, HTTP_GET, 0));
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(res.r.errorNumber, EINVAL);
        EXPECT_STREQ(res.r.errorText, "Unusable http_proxy setting");
        EXPECT_EQ(printed.find("s3cret"), std::string::npos) << printed;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, ParsesTheStatusAndSplitsOffTheBody) {
    struct Case {
        const char* name;
        std::string reply;
        int method;
        const char* code;
        const char* text;
        std::string data;
    } cases[] = {
        {"404 with one byte", "HTTP/1.0 404 Not Found\r\nServer: t\r\n\r\nX", HTTP_GET, "404", "Not Found", "X"},
        {"ends at the blank line", "HTTP/1.0 200 OK\r\n\r\n", HTTP_GET, "200", "OK", ""},
        {"bare line feeds", "HTTP/1.0 201 Created\n\nline1\nline2", HTTP_POST, "201", "Created", "line1\nline2"},
        {"binary body", std::string("HTTP/1.0 200 OK\r\n\r\na\0b", 22), HTTP_GET, "200", "OK", std::string("a\0b", 3)},
        {"short code stays within its line", "HTTP/1.0 2\r\n\r\nbody", HTTP_GET, "2", "", "body"},
        {"no space in the status line", "HTTP/1.0\r\nX: 1 2\r\n\r\nbody", HTTP_GET, "", "", "body"},
        {"long text cut to 31", "HTTP/1.0 500 " + std::string(40, 'e') + "\r\n\r\n", HTTP_GET, "500",
         "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", ""},
        {"HEAD returns the header", "HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody", HTTP_HEAD, "200", "OK",
         "HTTP/1.0 200 OK\r\nA: b\r\n\r\n"},
        // The code and text are shown and logged: other bytes than printable ones read as '?'.
        {"status line of other bytes",
         "HTTP/1.0 2\x1b[ \x07\xff"
         "Bad\x7f\r\n\r\nX",
         HTTP_GET, "2?[", "??Bad?", "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result res(answered(c.reply, c.method));
        EXPECT_EQ(res.r.errorNumber, 0);
        EXPECT_STREQ(res.r.statusCode, c.code);
        EXPECT_STREQ(res.r.statusText, c.text);
        ASSERT_NE(res.r.data, nullptr);
        EXPECT_EQ(res.data(), c.data);
        EXPECT_EQ(res.r.data[res.r.length], 0);
        EXPECT_EQ(res.r.header, nullptr);
    }
}

TEST_F(HttpClientTest, KeepsACopyOfTheHeaderWhenAsked) {
    server.setRawReply("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nbody");
    Result res(http_request(url("/").c_str(), nullptr, HTTP_GET, HTTP_KEEP_HEADER));
    ASSERT_NE(res.r.header, nullptr);
    EXPECT_STREQ(res.r.header, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n");
    EXPECT_EQ(res.data(), "body");
}

TEST_F(HttpClientTest, FailsCleanlyOnSilenceOversizeAndRefusal) {
    http_set_timeouts(2000, 100);
    {
        UploadServer silent;
        silent.setSilent();
        Result res(http_request(("http://" + silent.address() + "/").c_str(), nullptr, HTTP_GET, 0));
        EXPECT_EQ(res.r.errorNumber, ETIMEDOUT);
        EXPECT_EQ(res.r.data, nullptr);
    }
    http_set_timeouts(10000, 30000);

    server.setRawReply("HTTP/1.0 200 OK\r\n\r\n" + std::string(HTTP_MAX_REPLY, 'b'));
    Result big(http_request(url("/").c_str(), nullptr, HTTP_GET, 0));
    EXPECT_EQ(big.r.errorNumber, EMSGSIZE);
    EXPECT_STREQ(big.r.errorText, "Reply larger than 1 MiB");
    EXPECT_EQ(big.r.data, nullptr);

    server.setRawReply("HTTP/1.0 200 OK\r\n" + std::string(HTTP_MAX_HEADER + 10, 'h'));
    Result header(http_request(url("/").c_str(), nullptr, HTTP_GET, 0));
    EXPECT_EQ(header.r.errorNumber, EMSGSIZE);
    EXPECT_STREQ(header.r.errorText, "Reply header larger than 16 KiB");

    // Exactly at the cap is still a reply.
    std::string head = "HTTP/1.0 200 OK\r\n\r\n";
    server.setRawReply(head + std::string(HTTP_MAX_REPLY - head.size(), 'b'));
    Result full(http_request(url("/").c_str(), nullptr, HTTP_GET, 0));
    EXPECT_EQ(full.r.errorNumber, 0);
    EXPECT_EQ(full.r.length, int32_t(HTTP_MAX_REPLY - head.size()));

    int closedPort;
    {
        UploadServer gone;
        closedPort = gone.port();
    }
    Result refused(
        http_request(("http://127.0.0.1:" + std::to_string(closedPort) + "/").c_str(), nullptr, HTTP_GET, 0));
    EXPECT_EQ(refused.r.errorNumber, ECONNREFUSED);
    EXPECT_STREQ(refused.r.errorText, strerror(ECONNREFUSED));
}

// A connection that the server closes before any reply, before the blank line that ends the
// header, or before the body its Content-Length announces, brings no answer: an upload must not
// take a report cut short for one received. A reply that has no body to send (HEAD, 204, 304)
// is whole without it.
TEST_F(HttpClientTest, AReplyMissingOrCutShortIsAFailure) {
    struct Case {
        const char* name;
        std::string reply;
        int method;
        int errorNumber;
        const char* errorText; // null: none
        std::string body;
    } cases[] = {
        {"closed without a byte", "", HTTP_GET, ENODATA, "The server closed the connection without a reply", ""},
        {"a 200 cut short", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nOK", HTTP_POST, EPROTO,
         "The server's reply ended before all of its body arrived", ""},
        {"a 404 cut short", "HTTP/1.0 404 Not Found\r\nContent-Length: 10\r\n\r\nX", HTTP_GET, EPROTO,
         "The server's reply ended before all of its body arrived", ""},
        {"a header that never ends", "HTTP/1.0 200 OK\r\nServer: t\r\n", HTTP_GET, EPROTO,
         "The server's reply was cut off before the end of its header", ""},
        {"a HEAD header that never ends", "HTTP/1.0 200 OK\r\nA: b\r\n", HTTP_HEAD, EPROTO,
         "The server's reply was cut off before the end of its header", ""},
        {"a lone status line", "HTTP/1.0 200 OK", HTTP_POST, EPROTO,
         "The server's reply was cut off before the end of its header", ""},
        {"all the bytes its length gives", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nOK", HTTP_POST, 0, nullptr,
         "OK"},
        {"no length: what came", "HTTP/1.0 200 OK\r\n\r\nThanks", HTTP_POST, 0, nullptr, "Thanks"},
        {"HEAD has no body", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n", HTTP_HEAD, 0, nullptr,
         "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n"},
        {"204 has no body", "HTTP/1.0 204 No Content\r\nContent-Length: 10\r\n\r\n", HTTP_GET, 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result res(answered(c.reply, c.method));
        EXPECT_EQ(res.r.errorNumber, c.errorNumber);
        if (c.errorText) {
            EXPECT_STREQ(res.r.errorText, c.errorText);
            EXPECT_EQ(res.r.data, nullptr);
        } else {
            EXPECT_EQ(res.data(), c.body);
        }
    }
}

// A server that resets the connection right after its answer has answered: a whole answer
// counts, and only an answer cut short by the reset is a failure.
TEST_F(HttpClientTest, AResetAfterAWholeAnswerKeepsTheAnswer) {
    struct Case {
        const char* name;
        std::string reply;
        int errorNumber;
        std::string body;
    } cases[] = {
        {"all the bytes its length gives", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nOK", 0, "OK"},
        {"no length: what came", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nThanks.\n", 0, "Thanks.\n"},
        {"a failure status is still read", "HTTP/1.0 500 Server Error\r\ncontent-length:  4\r\n\r\ngone", 0, "gone"},
        {"fewer bytes than its length", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nOK", ECONNRESET, ""},
        {"the header cut off", "HTTP/1.0 200 OK\r\nContent-Le", ECONNRESET, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadServer resetting;
        resetting.setResetAfterReply();
        resetting.setRawReply(c.reply);
        Result res(
            http_request(("http://" + resetting.address() + "/brambo/crashreport.php").c_str(), nullptr, HTTP_GET, 0));
        EXPECT_EQ(res.r.errorNumber, c.errorNumber);
        EXPECT_EQ(res.data(), c.body);
        if (c.errorNumber == 0)
            EXPECT_EQ(std::string(res.r.statusCode), c.reply.substr(9, 3));
        else
            EXPECT_EQ(res.r.data, nullptr);
    }
}

namespace {
// The process's clock for the life of a test, moving a step each time it is read (the client
// reads it from the thread that runs the request).
class SteppingClock : public u3test::FakeClock {
public:
    explicit SteppingClock(uint32_t stepMs) : step(stepMs) {}
    uint32_t now() const override { return read.fetch_add(step) + step; }

private:
    uint32_t step;
    mutable std::atomic<uint32_t> read{0};
};
} // namespace

// The overall limit counts from the end of sending: a large body that goes out over a slow line
// (here a clock that moves five seconds each time it is read, while the body goes out in a
// dozen pieces or more, each waited for) is sent whole and its reply read. The reply has what is
// left of the limit in real time too, and a busy machine needs some of it.
TEST_F(HttpClientTest, TheOverallLimitCountsFromTheEndOfSending) {
    struct Restore {
        ~Restore() { http_set_timeouts(10000, 30000); }
    } restore;
    SteppingClock clock(5000);
    http_set_timeouts(10000, 30000, 20000);
    server.setRawReply("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nOK");
    const std::string body(16 << 20, 'r');
    http_payload payload;
    payload.body = reinterpret_cast<const uint8_t*>(body.data());
    payload.bodyLength = uint32_t(body.size());
    Result res(http_request(url("/brambo/crashreport.php").c_str(), &payload, HTTP_POST, HTTP_NO_FORM_TYPE));
    EXPECT_EQ(res.r.errorNumber, 0) << (res.r.errorText ? res.r.errorText : "");
    EXPECT_EQ(res.data(), "OK");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body.size(), body.size());
}

// A server that keeps sending a byte now and then is never silent for long, but the whole
// request still ends at its overall limit.
TEST_F(HttpClientTest, ATricklingServerIsCutOffAtTheOverallLimit) {
    struct Restore {
        ~Restore() { http_set_timeouts(10000, 30000); }
    } restore;
    SteppingClock clock(1000);
    http_set_timeouts(10000, 30000, 5000);
    server.setTrickle();
    server.setRawReply("HTTP/1.0 200 OK\r\n\r\n");
    Result res(http_request(url("/").c_str(), nullptr, HTTP_GET, 0));
    EXPECT_EQ(res.r.errorNumber, ETIMEDOUT);
    EXPECT_STREQ(res.r.errorText, "The server did not finish its reply in time");
    EXPECT_EQ(res.r.data, nullptr);
}

TEST_F(HttpClientTest, RefusesWhatItCannotSend) {
    struct Case {
        const char* name;
        std::string url;
        int method;
        int errorNumber;
        const char* printed;
    } cases[] = {
        {"another scheme without a proxy", "ftp://127.0.0.1/x", HTTP_GET, 0,
         "http_request cannot operate on ftp URLs without a proxy\n"},
        {"HEAD of a local file", "file:///tmp/", HTTP_HEAD, 0,
         "http_request cannot operate on file URLs without a proxy\n"},
        {"POST of a local file", "FILE:///tmp/", HTTP_POST, 0,
         "http_request cannot operate on FILE URLs without a proxy\n"},
        {"POST without a body", url("/x"), HTTP_POST, EINVAL,
         "ERROR: invalid URL for POST request, no content found\n"},
        {"port that is no number", "http://127.0.0.1:abc/", HTTP_GET, EINVAL, ""},
        {"port out of range", "http://127.0.0.1:70000/", HTTP_GET, EINVAL, ""},
        {"unknown host", "http://no-such-host.invalid/", HTTP_GET, EHOSTUNREACH, "Unknown host no-such-host.invalid\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        Result res(http_request(c.url.c_str(), nullptr, c.method, 0));
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(res.r.errorNumber, c.errorNumber);
        EXPECT_EQ(res.r.data, nullptr);
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, RefusesARequestTextPastItsLimit) {
    std::string extra = "X-Long: " + std::string(20000, 'x');
    http_payload payload;
    payload.extraHeaders = extra.c_str();
    Result res(http_request(url("/").c_str(), &payload, HTTP_GET, 0));
    EXPECT_EQ(res.r.errorNumber, E2BIG);
    EXPECT_STREQ(res.r.errorText, "Request header too long");
    EXPECT_TRUE(server.requests().empty()); // refused before connecting
    // An overlong URL is cut to its first 8,192 characters, and the request still fits.
    std::string longUrl = url("/") + std::string(9000, 'p');
    Result cut(http_request(longUrl.c_str(), nullptr, HTTP_GET, 0));
    EXPECT_EQ(cut.r.errorNumber, 0);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, longUrl.substr(url("").size(), HTTP_MAX_URL - url("").size()));
}

TEST(HttpParseUrl, SplitsSchemeHostPortAndPath) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"example.test/path", "http", "example.test", 80, "/path"},
        {"example.test:8080", "http", "example.test", 8080, "/"},
        {"example.test:abc/x", "http", "example.test", 0, "/x"},
        {"HTTP://Host.test:81/a/b?c=d", "HTTP", "Host.test", 81, "/a/b?c=d"},
        {"file:///tmp/dir/", "file", "", 80, "/tmp/dir/"},
        {"host.test/p:q", "http", "host.test", 80, "/p:q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        char scheme[HTTP_SCHEME_SIZE];
        char host[HTTP_HOST_SIZE];
        int port = -1;
        char* path = http_parse_url(c.url, scheme, host, &port);
        ASSERT_NE(path, nullptr);
        EXPECT_STREQ(scheme, c.scheme);
        EXPECT_STREQ(host, c.host);
        EXPECT_EQ(port, c.port);
        EXPECT_STREQ(path, c.path);
        free(path);
    }
    // Over-long parts are cut to their buffers.
    std::string longUrl = std::string(60, 's') + "://" + std::string(2000, 'h') + "/p";
    char scheme[HTTP_SCHEME_SIZE];
    char host[HTTP_HOST_SIZE];
    int port = 0;
    free(http_parse_url(longUrl.c_str(), scheme, host, &port));
    EXPECT_EQ(strlen(scheme), 49u);
    EXPECT_EQ(strlen(host), 1023u);
}

TEST(HttpHeaderValue, FindsALineByItsName) {
    const char* header = "HTTP/1.0 200 OK\r\ncontent-type:   text/plain\r\nX-Empty:\r\nX-Next: v\r\nX-Last: end";
    char value[64];
    struct Case {
        const char* name;
        int capacity;
        const char* expected; // null: not found
    } cases[] = {
        {"Content-Type:", 64, "text/plain"}, {"HTTP/1.0", 64, "200 OK"},
        {"Content-Type:", 10, nullptr}, // "text/plain" needs 11 bytes and one to spare
        {"Content-Type:", 12, "text/plain"}, {"X-Last:", 64, nullptr}, // no carriage return after its value
        {"Missing:", 64, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char* found = http_header_value(header, 0, c.name, value, c.capacity);
        if (c.expected) {
            ASSERT_EQ(found, value);
            EXPECT_STREQ(value, c.expected);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
    // An empty value skips the line end and takes the next line's text.
    ASSERT_NE(http_header_value(header, 0, "X-Empty:", value, 64), nullptr);
    EXPECT_STREQ(value, "X-Next: v");
    // The given length limits the search.
    EXPECT_EQ(http_header_value(header, 20, "Content-Type:", value, 64), nullptr);
}

TEST(HttpFindBody, FindsTheEndOfTheHeader) {
    const std::string cases[][2] = {
        {"A\r\n\r\nbody", "body"}, {"A\n\nbody", "body"}, {"A\n\r\nbody", "body"}, {"A\r\nB\r\n", ""}};
    for (const auto& c : cases) {
        const char* body = http_find_body(c[0].data(), int32_t(c[0].size()));
        if (c[1].empty())
            EXPECT_EQ(body, nullptr) << c[0];
        else
            EXPECT_STREQ(body, c[1].c_str()) << c[0];
    }
}

class HttpLocalFetch : public ::testing::Test {
protected:
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    u3test::TempDir dir;
};

TEST_F(HttpLocalFetch, ReadsAFileWhole) {
    const std::string bytes("one\0two\n", 8);
    u3test::writeFile(dir.file("f.bin"), bytes);
    Result res(http_request(("file://" + dir.file("f.bin")).c_str(), nullptr, HTTP_GET, 0));
    EXPECT_EQ(res.r.errorNumber, 0);
    EXPECT_EQ(res.data(), bytes);

    Result missing(http_fetch_local(("file://" + dir.file("nothing")).c_str()));
    EXPECT_EQ(missing.r.errorNumber, ENOENT);
    EXPECT_EQ(missing.r.data, nullptr);
}

TEST_F(HttpLocalFetch, ListsAFolderWithItsEntriesLinkedAndEscaped) {
    fs::path root = fs::path(dir.path()) / "list";
    fs::create_directories(root / "sub");
    u3test::writeFile((root / "plain.txt").string(), "12345");
    u3test::writeFile((root / "run.sh").string(), "#!/bin/sh\n");
    fs::permissions(root / "run.sh", fs::perms::owner_all);
    const std::string odd = "it's \"odd\" $(x) & <b>";
    u3test::writeFile((root / odd).string(), "");
    fs::create_symlink("plain.txt", root / "link");
    u3test::writeFile((root / ".hidden").string(), "");

    const std::string path = root.string() + "/";
    Result res(http_request(("file://" + path).c_str(), nullptr, HTTP_GET, 0));
    ASSERT_EQ(res.r.errorNumber, 0);
    std::vector<std::string> page = lines(res.data());
    const std::string parent = dir.path() + "/";
    ASSERT_EQ(page.size(), 11u) << res.data();
    EXPECT_EQ(page[0], "<HTML><HEAD><TITLE>Index of " + path + "</TITLE></HEAD>");
    EXPECT_EQ(page[1], "<BODY BGCOLOR=\"#99cc99\"><H4>Index of " + path + "</H4>");
    EXPECT_EQ(page[2], "<PRE>");
    EXPECT_EQ(page[3], "<A HREF=\"file://" + parent + "\">Parent Directory</A><P>");
    const std::string escaped = "it&#39;s &quot;odd&quot; $(x) &amp; &lt;b&gt;";
    // Sorted by name; each line: eight listing columns, a blank, the link, the type mark.
    const std::string links[] = {
        "<A HREF=\"" + escaped + "\">" + escaped + "</A>",
        "<A HREF=\"link\">link</A>@ -> plain.txt",
        "<A HREF=\"plain.txt\">plain.txt</A>",
        "<A HREF=\"run.sh\">run.sh</A>*",
        "<A HREF=\"sub/\">sub/</A>",
    };
    const char modes[] = {'-', 'l', '-', '-', 'd'};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(links[i]);
        const std::string& line = page[4 + i];
        size_t at = line.find("<A HREF=");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(line.substr(at), links[i]);
        std::istringstream columns(line.substr(0, at));
        std::vector<std::string> fields;
        for (std::string f; columns >> f;)
            fields.push_back(f);
        EXPECT_EQ(fields.size(), 8u);
        EXPECT_EQ(line[0], modes[i]);
        EXPECT_EQ(line[at - 1], ' ');
    }
    EXPECT_NE(page[6].find(" 5 "), std::string::npos); // the size column of plain.txt
    EXPECT_EQ(page[9], "</PRE>");
    EXPECT_EQ(page[10], "</BODY></HTML>");
    EXPECT_EQ(res.r.length, int32_t(res.data().size()));
}

TEST_F(HttpLocalFetch, MakesTheParentLinkFromThePath) {
    fs::create_directories(fs::path(dir.path()) / "ab" / "c");
    struct Case {
        std::string path;
        std::string parent;
    } cases[] = {
        {dir.path() + "/ab/", dir.path() + "/"},
        {dir.path() + "/ab", dir.path() + "/"},
        {dir.path() + "/ab/c", dir.path() + "/ab/c"}, // second-to-last character is "/"
        {"/", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Result res(http_fetch_local(("file://" + c.path).c_str()));
        EXPECT_NE(res.data().find("<A HREF=\"file://" + c.parent + "\">Parent Directory</A>"), std::string::npos)
            << res.data().substr(0, 300);
    }
}

} // namespace
