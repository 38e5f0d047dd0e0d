/*
 * Runs a small loopback HTTP server on one worker thread: the constructor binds the socket and
 * starts the worker, which takes each connection from accept to close before it looks at the next.
 * The test's threads and the worker share the reply settings, the recorded requests and the count
 * of closed connections under one mutex, and the condition variable announces changes that
 * somebody may be waiting for. The worker polls without a timeout, so it watches a pipe beside its
 * sockets, through which the destructor can wake it. Settings are copied once per request, after
 * it is recorded and any hold is over, so a later change affects only later requests.
 */
#include "UploadServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace u3test {

namespace {

const auto WAIT_LIMIT = std::chrono::seconds(10);

// There is no Content-Length, so the client learns where the body ends from the end of the
// connection.
std::string reply(int code, const char* text, const std::string& body) {
    return "HTTP/1.0 " + std::to_string(code) + " " + text + "\r\nContent-Type: text/plain\r\n\r\n" + body;
}

// Order, extra names and duplicates don't matter: with gameName and gameVersion wanted,
// {gameVersion, crashLog, gameName} passes and {gameName} alone fails.
bool hasParts(const std::vector<std::string>& names, std::initializer_list<const char*> wanted) {
    for (const char* w : wanted) {
        bool found = false;
        for (const std::string& n : names)
            found = found || n == w;
        if (!found)
            return false;
    }
    return true;
}

void sendAnswer(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // send may take only some of the bytes, so the loop continues after those accepted.
        // MSG_NOSIGNAL makes a closed connection an error return instead of a SIGPIPE, which would
        // end the whole test process.
        ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return; // the client went away (it may cap the reply)
        done += size_t(n);
    }
}

} // namespace

UploadServer::UploadServer() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t size = sizeof(a);
    // The order matters: getsockname can replace the zero in a.sin_port with the chosen port only
    // after bind has run.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size) != 0 || pipe(wakePipe) != 0)
        throw std::runtime_error("the test server could not listen");
    boundPort = ntohs(a.sin_port);
    // Started last, because serve() uses the listener and the pipe at once. By now the mutex, the
    // condition variable and the flags, which are declared after the thread, are constructed too.
    thread = std::thread(&UploadServer::serve, this);
}

UploadServer::~UploadServer() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    // The worker can be blocked in two ways, so it gets two signals: the notification ends a held
    // reply, the byte in the pipe ends a poll. The byte is never read back, so the pipe stays
    // readable and stops first handle() and then serve().
    changed.notify_all();
    (void)!write(wakePipe[1], "x", 1);
    // The descriptors may be closed only after the join, since the worker polls them until it
    // returns.
    thread.join();
    close(listener);
    close(wakePipe[0]);
    close(wakePipe[1]);
}

std::string UploadServer::address() const { return "127.0.0.1:" + std::to_string(boundPort); }

void UploadServer::setRawReply(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex);
    rawReply = bytes;
    // A flag of its own lets an empty string be a reply too: the connection then ends without a
    // single byte sent.
    haveRawReply = true;
}

void UploadServer::setBody(const std::string& body) { setRawReply(reply(200, "OK", body)); }

void UploadServer::holdReplies() {
    std::lock_guard<std::mutex> lock(mutex);
    holding = true;
}

void UploadServer::release() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        holding = false;
    }
    changed.notify_all();
}

void UploadServer::setSilent() {
    std::lock_guard<std::mutex> lock(mutex);
    silent = true;
}

void UploadServer::setResetAfterReply() {
    std::lock_guard<std::mutex> lock(mutex);
    resetAfterReply = true;
}

void UploadServer::setTrickle() {
    std::lock_guard<std::mutex> lock(mutex);
    trickle = true;
}

std::vector<UploadServer::Request> UploadServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

bool UploadServer::waitForRequests(size_t n) const {
    std::unique_lock<std::mutex> lock(mutex);
    // n counts from the server's start, and the condition is tested before the first wait, so
    // requests already recorded count at once.
    return changed.wait_for(lock, WAIT_LIMIT, [&] { return received.size() >= n; });
}

bool UploadServer::waitForClientClose() const {
    std::unique_lock<std::mutex> lock(mutex);
    // A request is recorded before its connection is counted as closed. With no request yet, 0 >=
    // 0 holds at once, so wait for the request first.
    return changed.wait_for(lock, WAIT_LIMIT, [&] { return closedConnections >= received.size(); });
}

std::vector<std::string> UploadServer::partNames(const std::string& body) {
    std::vector<std::string> names;
    const std::string key = "Content-Disposition: form-data; name=\"";
    for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + 1)) {
        size_t start = at + key.size();
        // The name ends at the next quote, so name="HSTfile"; filename="x.hst" yields just
        // HSTfile.
        size_t end = body.find('"', start);
        if (end == std::string::npos)
            break;
        names.push_back(body.substr(start, end - start));
    }
    return names;
}

// Only the exact target and the part names decide. The method is not looked at, so a GET without a
// body to a known path gets 400.
std::string UploadServer::defaultReply(const Request& request) const {
    std::vector<std::string> names = partNames(request.body);
    if (request.target == "/brambo/nettest.php")
        return hasParts(names, {"gameName", "gameVersion"}) ? reply(200, "OK", "OK")
                                                            : reply(400, "Bad Request", "missing parts");
    if (request.target == "/brambo/crashreport.php")
        return hasParts(names, {"gameName", "gameVersion", "crashLog"})
                   ? reply(200, "OK", "Report received.\r\nThank you for your help!\r\n")
                   : reply(400, "Bad Request", "missing parts");
    if (request.target == "/brambo/highscoreupload.php")
        return hasParts(names, {"HSTfile"}) ? reply(200, "OK", "Scores received.\n")
                                            : reply(400, "Bad Request", "missing parts");
    return reply(404, "Not Found", "no such page");
}

void UploadServer::serve() {
    for (;;) {
        pollfd p[2] = {{listener, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        if (poll(p, 2, -1) < 0)
            continue;
        if (p[1].revents)
            return;
        int connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        // handle() leaves the descriptor open on every path; it is closed here. Further clients
        // wait in the listen queue meanwhile.
        handle(connection);
        close(connection);
    }
}

// Reads one request (header, then Content-Length bytes of body), records it and answers.
void UploadServer::handle(int connection) {
    Request request;
    // The total size of header and body, or npos while the blank line has not been seen.
    size_t need = std::string::npos;
    char chunk[4096];
    for (;;) {
        if (need != std::string::npos && request.raw.size() >= need)
            break;
        pollfd p[2] = {{connection, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        poll(p, 2, -1);
        if (p[1].revents)
            return;
        ssize_t n = recv(connection, chunk, sizeof(chunk), 0);
        // If the client stops early, what did arrive is still recorded and answered.
        if (n <= 0)
            break;
        request.raw.append(chunk, size_t(n));
        if (need == std::string::npos) {
            size_t end = request.raw.find("\r\n\r\n");
            if (end != std::string::npos) {
                request.head = request.raw.substr(0, end + 4);
                size_t length = 0;
                size_t at = request.head.find("Content-Length: ");
                if (at != std::string::npos)
                    length = size_t(strtoul(request.head.c_str() + at + 16, nullptr, 10));
                // With the blank line found at 56 and a Content-Length of 10, need is 70. Without
                // that header the length stays 0 and the request is complete at its blank line.
                need = end + 4 + length;
            }
        }
    }
    if (!request.head.empty())
        request.body = request.raw.substr(request.head.size());
    size_t space = request.raw.find(' ');
    // In "GET /x HTTP/1.0" the spaces are at 3 and 6, so the target is the 2 characters from 4.
    // Without two spaces, method and target stay empty.
    size_t space2 = space == std::string::npos ? space : request.raw.find(' ', space + 1);
    if (space2 != std::string::npos) {
        request.method = request.raw.substr(0, space);
        request.target = request.raw.substr(space + 1, space2 - space - 1);
    }

    std::string answer;
    bool beSilent, reset, trickling;
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Recorded before the hold, so waitForRequests() can return while the reply is still held
        // back.
        received.push_back(request);
        changed.notify_all();
        // The wait gives up the mutex, so release() and the destructor can take it to change the
        // flags.
        changed.wait(lock, [&] { return !holding || stopping; });
        beSilent = silent;
        reset = resetAfterReply;
        trickling = trickle;
        answer = haveRawReply ? rawReply : defaultReply(request);
        if (stopping)
            return;
    }
    if (beSilent) {
        pollfd p{wakePipe[0], POLLIN, 0};
        poll(&p, 1, -1);
        return;
    }
    sendAnswer(connection, answer);
    if (reset) {
        // Closing with a zero linger time sends a reset, not the end of the stream.
        linger abort{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        std::lock_guard<std::mutex> lock(mutex);
        ++closedConnections;
        changed.notify_all();
        return;
    }
    while (trickling) {
        pollfd p[2] = {{connection, POLLOUT, 0}, {wakePipe[0], POLLIN, 0}};
        poll(p, 2, -1);
        if (p[1].revents || send(connection, "x", 1, MSG_NOSIGNAL) != 1)
            break;
    }
    // Only the sending side ends here: the client sees the end of the reply, while its own close
    // can still be read below.
    shutdown(connection, SHUT_WR);
    // Wait for the client to close its end, so a test can tell that the client is done.
    for (;;) {
        pollfd p[2] = {{connection, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        poll(p, 2, -1);
        if (p[1].revents)
            break;
        if (recv(connection, chunk, sizeof(chunk), 0) <= 0)
            break;
    }
    std::lock_guard<std::mutex> lock(mutex);
    ++closedConnections;
    changed.notify_all();
}

} // namespace u3test
