// The threaded form upload against the test server: the multipart body byte for byte, the
// request around it, the reply lines, the end states and their single report, and a job
// abandoned while the server holds its reply.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "UploadServer.h"
#include "online/HttpClient.h"
#include "online/WebFormUpload.h"

namespace {

using u3test::UploadServer;

// The body puts two dashes before the boundary value that the Content-Type header names, as
// multipart requires. The line break in front belongs to the delimiter, not to the data of the
// part before it, and the first part has it too.
const std::string DELIMITER = "\r\n-----------------------------7d33992b80330";
const std::string CLOSING = "\r\n-----------------------------7d33992b80330--\r\n";

// Polls the job until it leaves Running (wall clock limit 10 s); returns the end state.
int waitForEnd(WebFormUpload& job) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int state;
    // poll() reports an end state only once and then returns Idle, so the state is kept here
    // instead of being asked for again. On a timeout the result is Running, which fails the
    // caller's comparison.
    while ((state = job.poll()) == WebFormUpload::Running && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    return state;
}

// Copies by length and not up to a terminator, so parts that hold zero bytes are compared in full.
std::string bytes(const WebFormUpload& job) {
    return std::string(reinterpret_cast<const char*>(job.body), size_t(job.bodyLength));
}

// The pointer is valid only as long as s. For a literal such as data("abc") that is the end of the
// full expression, which is enough for an argument of addPart() but not for keeping the pointer.
const uint8_t* data(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Each test gets a new fixture and with it a new server, so its list of requests starts empty and
// no reply setting carries over. The proxy variable is taken out of the environment during the
// test, because the requests have to reach the loopback server directly.
class WebFormUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* p = getenv("http_proxy")) {
            // Copied before unsetenv(), after which the pointer from getenv() may no longer be
            // used.
            savedProxy = p;
            hadProxy = true;
        }
        unsetenv("http_proxy");
    }
    void TearDown() override {
        if (hadProxy)
            setenv("http_proxy", savedProxy.c_str(), 1);
    }
    std::string savedProxy;
    // Tells a variable that was set to an empty value from one that was not set at all, so that
    // TearDown() restores just what was there.
    bool hadProxy = false;
    UploadServer server;
};

TEST_F(WebFormUploadTest, SendsAValuePartAndTheClosingDelimiter) {
    WebFormUpload job(server.address(), "/brambo/nettest.php");
    ASSERT_TRUE(job.addPart("gameName", "", data("abc"), 3));
    const std::string part = DELIMITER + "\r\nContent-Disposition: form-data; name=\"gameName\"\r\n\r\nabc";
    // Before start() the body has the delimiter in front of the part but no closing one, so
    // further parts can be appended.
    EXPECT_EQ(bytes(job), part);
    ASSERT_TRUE(job.addPart("gameVersion", "", data("1.11"), 4));
    job.start();
    const std::string body =
        part + DELIMITER + "\r\nContent-Disposition: form-data; name=\"gameVersion\"\r\n\r\n1.11" + CLOSING;
    EXPECT_EQ(bytes(job), body);
    EXPECT_EQ(waitForEnd(job), WebFormUpload::Succeeded);

    // No wait is needed: the server records a request before it answers, and the job has already
    // had its answer.
    ASSERT_EQ(server.requests().size(), 1u);
    // The whole request is compared, so the order of the header lines is fixed as well. Host
    // carries no port, although the address given to the job has one.
    EXPECT_EQ(server.requests()[0].raw,
              "POST /brambo/nettest.php HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\nContent-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n"
                  "User-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n" +
                  body);
}

TEST_F(WebFormUploadTest, AFilePartCarriesItsFilenameAndAnyBytes) {
    WebFormUpload job(server.address(), "/brambo/highscoreupload.php");
    // The explicit length keeps the leading zero byte, at which a plain literal would end. The six
    // bytes also hold a line break with two dashes, like the start of a delimiter, and a byte
    // outside ASCII; all must go through unchanged.
    const std::string content("\0\r\n--\xff", 6);
    ASSERT_TRUE(job.addPart("HSTfile", "x.hst", data(content), int32_t(content.size())));
    EXPECT_EQ(bytes(job), DELIMITER +
                              "\r\nContent-Disposition: form-data; name=\"HSTfile\"; filename=\"x.hst\"\r\n"
                              "Content-Type: application/octet-stream\r\n\r\n" +
                              content);
    job.start();
    EXPECT_EQ(waitForEnd(job), WebFormUpload::Succeeded);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, bytes(job));
}

TEST_F(WebFormUploadTest, RefusesNamesThatWouldBreakThePartHeader) {
    WebFormUpload job(server.address(), "/x");
    // A quote would end the quoted name early, and a CR or LF would break the header line, so
    // either is refused in the name and in the filename.
    const char* bad[][2] = {{"a\"b", ""}, {"a\rb", ""}, {"a\nb", ""}, {"f", "x\".hst"}, {"f", "x\r\n.hst"}};
    for (const auto& b : bad)
        EXPECT_FALSE(job.addPart(b[0], b[1], data("v"), 1)) << b[0] << " " << b[1];
    // A refused part leaves nothing behind, not even a delimiter.
    EXPECT_EQ(job.body, nullptr);
    EXPECT_EQ(job.bodyLength, 0);
}

TEST_F(WebFormUploadTest, WithoutPartsSendsAGetAndNoDelimiter) {
    WebFormUpload job(server.address(), "/brambo/status.php");
    job.start();
    EXPECT_EQ(job.body, nullptr);
    EXPECT_EQ(waitForEnd(job), WebFormUpload::Failed); // the server has no such page
    EXPECT_EQ(job.errorText, "Failed with HTTP status code 404 (Not Found)");
    ASSERT_EQ(server.requests().size(), 1u);
    // With no body there is neither a Content-Length nor a Content-Type line.
    EXPECT_EQ(server.requests()[0].raw, "GET /brambo/status.php HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: "
                                        "hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n");
}

TEST_F(WebFormUploadTest, SplitsTheReplyIntoLines) {
    // A line feed ends a line and a carriage return before it is dropped. A line end at the very
    // end opens no further line, so "a\r\nb\n" gives two lines, "\n" one empty line and an empty
    // body none. The text counts only up to the first NUL: of the 13 bytes in that case, "up to"
    // remains.
    struct Case {
        std::string body;
        std::vector<UString> lines;
    } cases[] = {
        {"OK", {"OK"}},
        {"a\r\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {std::string("up to\0the NUL", 13), {"up to"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.setBody(c.body);
        WebFormUpload job(server.address(), "/any");
        job.addPart("gameName", "", data("abc"), 3);
        job.start();
        ASSERT_EQ(waitForEnd(job), WebFormUpload::Succeeded) << job.errorText;
        // c_str() makes the expected text stop at the first NUL, as the reply does.
        EXPECT_EQ(job.reply, c.body.c_str());
        EXPECT_EQ(job.replyLines, c.lines);
        EXPECT_TRUE(job.errorText.empty());
    }
}

// A reply of the largest size made of nothing but line ends is split in one pass: the job ends
// well within the wait's limit (splitting it line by line from the front took over a minute).
TEST_F(WebFormUploadTest, AReplyOfAMillionLinesIsSplitInOnePass) {
    const std::string head = "HTTP/1.0 200 OK\r\n\r\n";
    // The limit covers header and body together, so the body gets what the 19 bytes of the header
    // leave, and the reply is exactly as large as allowed.
    const size_t count = HTTP_MAX_REPLY - head.size();
    server.setRawReply(head + std::string(count, '\n'));
    WebFormUpload job(server.address(), "/any");
    job.start();
    ASSERT_EQ(waitForEnd(job), WebFormUpload::Succeeded) << job.errorText;
    // Each line feed ends one empty line, so there are as many lines as bytes in the body.
    ASSERT_EQ(job.replyLines.size(), count);
    EXPECT_TRUE(job.replyLines.front().empty());
    EXPECT_TRUE(job.replyLines.back().empty());

    // Lines with text and a two-byte line end go straight to splitLines(). The numbers show that
    // none is lost or shifted, and the last line end adds no empty line.
    std::string numbered;
    for (int i = 0; i < 300000; ++i)
        numbered += "line " + std::to_string(i) + "\r\n";
    const std::vector<UString> lines = WebFormUpload::splitLines(numbered);
    ASSERT_EQ(lines.size(), 300000u);
    EXPECT_EQ(lines[0], "line 0");
    EXPECT_EQ(lines[123456], "line 123456");
    EXPECT_EQ(lines.back(), "line 299999");
}

TEST_F(WebFormUploadTest, EndsFailedWithTheReasonAndReportsEachEndOnce) {
    int closedPort;
    {
        // This server exists only to obtain a port. Its destructor closes the listener at the end
        // of the block, so a connection to that port is refused.
        UploadServer gone;
        closedPort = gone.port();
    }
    // In the case with odd bytes, the escape, bell and 0xff bytes are each reported as a question
    // mark, and what follows the second space goes into the parentheses. Its literal is split
    // after \xff because B, a and d are hex digits and would be read as part of the escape.
    struct Case {
        const char* name;
        std::optional<std::string> reply; // none: the server's own answer
        std::string host;
        std::string error;
    } cases[] = {
        {"redirect", "HTTP/1.0 302 Found\r\nLocation: /x\r\n\r\n", server.address(),
         "Failed with HTTP status code 302 (Found)"},
        {"server error", "HTTP/1.0 500 Internal Server Error\r\n\r\noops", server.address(),
         "Failed with HTTP status code 500 (Internal Server Error)"},
        {"a header that never ends", "garbage without a blank line", server.address(),
         "Request failed (error 71:The server's reply was cut off before the end of its header)"},
        {"no status in the status line", "HTTP/1.0\r\n\r\nThanks", server.address(),
         "The server's reply has no HTTP status"},
        {"status line of other bytes",
         "HTTP/1.0 5\x1b[ \x07\xff"
         "Bad\r\n\r\n",
         server.address(), "Failed with HTTP status code 5?[ (??Bad)"},
        {"closed without a reply", "", server.address(),
         "Request failed (error 61:The server closed the connection without a reply)"},
        {"a 200 cut short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nThanks", server.address(),
         "Request failed (error 71:The server's reply ended before all of its body arrived)"},
        {"refused", std::nullopt, "127.0.0.1:" + std::to_string(closedPort),
         "Request failed (error 111:Connection refused)"},
        {"no address", std::nullopt, "", "Web server address not configured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply set last stays in force, but the cases without one never reach this server, so
        // it doesn't matter to them.
        if (c.reply)
            server.setRawReply(*c.reply);
        size_t before = server.requests().size();
        WebFormUpload job(c.host, "/brambo/nettest.php");
        job.addPart("gameName", "", data("abc"), 3);
        job.start();
        EXPECT_EQ(waitForEnd(job), WebFormUpload::Failed);
        EXPECT_EQ(job.errorText, c.error);
        // A failed job offers no lines, even where the reply had a body such as "oops".
        EXPECT_TRUE(job.replyLines.empty());
        // The end was already reported to waitForEnd(), so from now on the job counts as idle.
        EXPECT_EQ(job.poll(), WebFormUpload::Idle);
        EXPECT_EQ(job.poll(), WebFormUpload::Idle);
        if (c.host.empty()) {
            EXPECT_EQ(server.requests().size(), before); // nothing was sent
        }
    }

    // This replaces the raw reply left by the table. It also answers 200 although gameVersion is
    // missing, which the server's own answer would turn into 400.
    server.setBody("OK");
    WebFormUpload job(server.address(), "/brambo/nettest.php");
    EXPECT_EQ(job.poll(), WebFormUpload::Idle);
    job.addPart("gameName", "", data("abc"), 3);
    job.start();
    EXPECT_EQ(waitForEnd(job), WebFormUpload::Succeeded);
    EXPECT_EQ(job.poll(), WebFormUpload::Idle);
}

// A job whose deletion the test can see.
class WatchedUpload : public WebFormUpload {
public:
    WatchedUpload(const std::string& host, std::promise<void>& deleted)
        : WebFormUpload(host, "/brambo/nettest.php"), deleted(deleted) {}
    // The base destructor is virtual, so this one also runs when the job is deleted through a
    // WebFormUpload pointer.
    ~WatchedUpload() override { deleted.set_value(); }
    // The promise belongs to the test and must outlive the job. It can be fulfilled only once, so
    // each watched job needs its own.
    std::promise<void>& deleted;
};

TEST_F(WebFormUploadTest, AnAbandonedJobIsDeletedByItsWorker) {
    // Set before the job starts, so its worker cannot finish before the job is discarded.
    server.holdReplies();
    std::promise<void> deleted;
    std::future<void> gone = deleted.get_future();
    auto* job = new WatchedUpload(server.address(), deleted);
    job->addPart("gameName", "", data("abc"), 3);
    job->start();
    // From here on the request has been read and the worker can only be waiting for the reply.
    ASSERT_TRUE(server.waitForRequests(1));
    // A second job runs beside the abandoned one.
    WebFormUpload other(server.address(), "/brambo/nettest.php");
    other.addPart("gameName", "", data("abc"), 3);
    other.addPart("gameVersion", "", data("1.11"), 4);
    // The server takes one connection at a time, so this job gets its answer only after the held
    // one is done.
    other.start();

    WebFormUpload::discard(job); // the screen goes while the worker waits for the server
    // A wait of zero only looks: discard() must not have deleted the job while its worker still
    // uses it.
    EXPECT_EQ(gone.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    server.release();
    EXPECT_EQ(gone.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(waitForEnd(other), WebFormUpload::Succeeded);

    // A finished job is deleted by its screen at once.
    std::promise<void> deleted2;
    auto* done = new WatchedUpload(server.address(), deleted2);
    done->addPart("gameName", "", data("abc"), 3);
    done->start();
    // Reads the state directly, because poll() would use up the single report of the end, which is
    // left for the call below.
    while (done->state.load() == WebFormUpload::Running)
        std::this_thread::yield();
    done->poll();
    // Taken from the promise before discard(), after which done must not be used any more.
    std::future<void> gone2 = deleted2.get_future();
    WebFormUpload::discard(done);
    EXPECT_EQ(gone2.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

} // namespace
