#pragma once
// The web server of the online tests: a small HTTP/1.0 server on 127.0.0.1 with a port the
// system chooses, serving one connection at a time on a thread of its own. It records every
// request byte for byte and answers as the game's web server does:
//
// - POST "/brambo/nettest.php" with the parts "gameName" and "gameVersion": 200, body "OK";
// - POST "/brambo/crashreport.php" with "gameName", "gameVersion" and at least the part
//   "crashLog": 200 with two lines of thanks;
// - POST "/brambo/highscoreupload.php" with the part "HSTfile": 200 with one line;
// - a known path without its parts: 400; any other path: 404.
//
// A test may instead set the exact reply bytes (any status, broken replies), have the server
// hold its reply until release() (a server that delays), never answer at all (silent), reset
// the connection right after its reply, or send its reply and then one more byte at a time
// for as long as the client reads (a server that trickles).
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace u3test {

class UploadServer {
public:
    struct Request {
        std::string raw; // header and body as received
        std::string head; // up to and including the blank line
        std::string body;
        std::string method;
        std::string target;
    };

    UploadServer();
    ~UploadServer();

    int port() const { return boundPort; }
    // "127.0.0.1:<port>", the form the web-server address setting takes.
    std::string address() const;

    // Every reply from now on is exactly these bytes.
    void setRawReply(const std::string& bytes);
    // Every reply is 200 with this body.
    void setBody(const std::string& body);
    // Replies wait until release(); released replies go out at once.
    void holdReplies();
    void release();
    // Requests are read but never answered; the connection stays open until the server ends.
    void setSilent();
    // After the reply the connection is reset (RST) instead of closed.
    void setResetAfterReply();
    // After the reply, one byte after another follows until the client goes away.
    void setTrickle();

    std::vector<Request> requests() const;
    // Waits (without a time step of its own) until the count of requests read reaches n or
    // the wall-clock limit of 10 s passes; returns whether it did.
    bool waitForRequests(size_t n) const;
    // Waits until the client closed the connection of the latest request; returns whether it
    // did within 10 s.
    bool waitForClientClose() const;

    // The part names of a multipart body, in order.
    static std::vector<std::string> partNames(const std::string& body);

private:
    void serve();
    void handle(int connection);
    std::string defaultReply(const Request& request) const;

    int listener = -1;
    int wakePipe[2] = {-1, -1};
    int boundPort = 0;
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<Request> received;
    std::string rawReply;
    bool haveRawReply = false;
    bool holding = false;
    bool silent = false;
    bool resetAfterReply = false;
    bool trickle = false;
    bool stopping = false;
    size_t closedConnections = 0;
};

} // namespace u3test
