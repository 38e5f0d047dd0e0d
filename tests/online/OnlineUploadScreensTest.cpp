// The crash-report, network-wizard and score-upload screens against the test server: what they
// send, what they show, what they leave behind (crash files, the wizard flag, the stored peer
// address), and the not-configured error when the web-server address is empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "MenuTest.h"
#include "UploadServer.h"
#include "app/Global.h"
#include "engine/Config.h"
#include "engine/MemoryIniFile.h"
#include "engine/NetAddress.h"
#include "engine/Qel.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuBool.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MessageViewer.h"
#include "menu/screens/ContextHelp.h"
#include "online/ContextErrorReport.h"
#include "online/ContextNetworkWizard1.h"
#include "online/ContextNetworkWizard3.h"
#include "engine/Logger.h"
#include "online/ContextScoreUpload.h"
#include "online/WebFormUpload.h"

namespace {

using u3test::UploadServer;

// Drives the upload screens one frame at a time against an UploadServer that the fixture owns. A
// test opens a screen, calls a button's handler, and runs frames until the viewer's last line or
// the button's state shows that the worker has ended. It then checks the viewer's lines, the
// requests the server recorded, and the files or settings left behind. The config, the screen
// stack and the global block are shared state, so a test that loops over cases closes its screen
// before the next case opens one.
class OnlineUploadScreensTest : public u3test::MenuTest {
protected:
    // The base class may skip the test, and then nothing past the check runs. The two flags give
    // the usual start: with bNetConfigured at 1 the crash report has no wizard button and NEXT is
    // on, and with bFullScreen at 0 the wizard hides its desktop option.
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        // A proxy named in the environment could draw the requests away from the local test
        // server.
        unsetenv("http_proxy");
        setAddress(server.address());
        global->hst.bNetConfigured = 1;
        global->hst.bFullScreen = 0;
    }

    static void setAddress(const std::string& address) { qel->config->setString("Online", "webServer", address); }

    // Runs one frame after the push so that the screen has been through the stack before a test
    // touches its widgets. The returned pointer is meant for use only while the screen is open.
    template <class Screen>
    Screen* open(Screen* screen) {
        stack->push(screen);
        frame();
        return screen;
    }

    // Runs frames until the predicate holds (wall-clock limit 10 s for the worker).
    template <class Predicate>
    bool runUntil(Predicate done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The predicate is tested before the first frame, so one that already holds runs no frame
        // at all. Tests that wait for a button to be enabled again therefore run a frame after the
        // press, or the wait could end on the state from before it.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            frame();
        }
        return true;
    }

    static std::vector<std::string> lines(const MessageViewer* viewer) {
        return std::vector<std::string>(viewer->lines.begin(), viewer->lines.end());
    }
    // The viewer's lines from the one after the last line that equals `after`.
    static std::vector<std::string> linesAfter(const MessageViewer* viewer, const std::string& after) {
        std::vector<std::string> all = lines(viewer);
        // Searches from the end, because the marker may appear more than once: for A, S, B, S, C
        // and the marker S, only C is returned. The decrement sits in the condition so that the
        // unsigned index stops after 0. Without a match the whole list comes back, which makes a
        // failed comparison show everything.
        for (size_t i = all.size(); i-- > 0;)
            if (all[i] == after)
                return std::vector<std::string>(all.begin() + long(i) + 1, all.end());
        return all;
    }
    static std::string text(Language::StringsEnum id) { return qelText(id); }

    static void press(MenuButton* button) { button->onClick(); }

    // Google Test builds a new fixture for each test, so the recorded requests start empty and the
    // counts checked below belong to one test alone.
    UploadServer server;
};

std::vector<std::string> crashFiles() {
    return {Config::getCRASHLOGfile(), Config::getCRASHSCREENSHOTfile(), Config::getCRASHNETTRAFFICfile()};
}

TEST_F(OnlineUploadScreensTest, EveryScreenSaysWhenNoWebServerIsConfigured) {
    // Replaces the address that SetUp stored; this has to come before the screens start their
    // jobs.
    setAddress("");
    u3test::writeFile(Config::getCRASHLOGfile(), "log");
    const std::string error = "Web server address not configured";
    const std::vector<std::string> failed = {error, text(Language::CHECKCONNECTION), text(Language::FAILED)};

    auto* report = open(new ContextErrorReport());
    press(report->nextButton);
    // Waits for the final line and not for the button, so no extra frame is needed after the
    // press.
    ASSERT_TRUE(runUntil([&] { return lines(report->messages).back() == text(Language::FAILED); }));
    EXPECT_EQ(linesAfter(report->messages, text(Language::ERRORREPORTPLEASEWAIT)), failed);
    report->bCloseRequested = true;
    frame();

    auto* scores = open(new ContextScoreUpload());
    press(scores->nextButton);
    ASSERT_TRUE(runUntil([&] { return lines(scores->messages).back() == text(Language::FAILED); }));
    EXPECT_EQ(linesAfter(scores->messages, text(Language::STARTINGDOTS)), failed);
    scores->bCloseRequested = true;
    frame();

    auto* wizard = open(new ContextNetworkWizard1());
    // With 0 there is no fixed port that another program could hold, so no line about a busy port
    // joins the expected ones.
    wizard->udpPort = 0;
    press(wizard->nextButton);
    frame();
    ASSERT_TRUE(runUntil([&] { return !wizard->nextButton->bDisabled; }));
    EXPECT_EQ(linesAfter(wizard->messages, text(Language::STARTINGDOTS)),
              (std::vector<std::string>{error, text(Language::CHECKCONNECTION), text(Language::NETTESTFAIL1)}));
    // The error is found before anything is sent: three screens were started and the server saw
    // none of them.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(OnlineUploadScreensTest, TheCrashReportSendsTheFilesByTheirBaseNames) {
    // The length has seven digits so that the size message must place two thousands separators.
    // Only the log is written, which is why the request below has no part for the screenshot or
    // the network traffic.
    const std::string log(1234567, 'L');
    u3test::writeFile(Config::getCRASHLOGfile(), log);
    auto* report = open(new ContextErrorReport());
    EXPECT_EQ(report->wizardButton, nullptr);
    EXPECT_FALSE(report->nextButton->bDisabled);
    press(report->nextButton);
    frame();
    EXPECT_TRUE(report->nextButton->bDisabled);
    EXPECT_NE(std::find(report->messages->lines.begin(), report->messages->lines.end(),
                        UString("Uploading error data (1,234,567 bytes).")),
              report->messages->lines.end());
    ASSERT_TRUE(runUntil([&] { return !report->nextButton->bDisabled; }));
    EXPECT_EQ(linesAfter(report->messages, text(Language::ERRORREPORTPLEASEWAIT)),
              (std::vector<std::string>{text(Language::CONNECTED), "Report received.", "Thank you for your help!",
                                        text(Language::DONEDOT)}));
    EXPECT_EQ(report->nextButton->caption, text(Language::FINISH));

    ASSERT_EQ(server.requests().size(), 1u);
    const UploadServer::Request request = server.requests()[0];
    EXPECT_EQ(request.target, "/brambo/crashreport.php");
    EXPECT_EQ(UploadServer::partNames(request.body), (std::vector<std::string>{"gameName", "gameVersion", "crashLog"}));
    // Matches the header through its blank line, so the file's first byte is found at exactly the
    // match position plus the header's length.
    const std::string header = "name=\"crashLog\"; filename=\"crash.BramboXmasdemo.log\"\r\n"
                               "Content-Type: application/octet-stream\r\n\r\n";
    size_t at = request.body.find(header);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(request.body.compare(at + header.size(), log.size(), log), 0);
    EXPECT_EQ(request.body.find(app.dataPath()), std::string::npos); // no folder of the player's disk
    // The name sits in a fixed-size array; strnlen stops at the array's end even if no terminator
    // is found there.
    const std::string name(global->hst.gameName, strnlen(global->hst.gameName, sizeof(global->hst.gameName)));
    EXPECT_NE(request.body.find("name=\"gameName\"\r\n\r\n" + name + "\r\n"), std::string::npos);

    press(report->nextButton); // FINISH
    frame();
    frame();
    EXPECT_EQ(stack->top(), nullptr);
    EXPECT_FALSE(ContextErrorReport::crashLogExists());
}

// The files go after a complete upload, or after a cancel once the wizard has been completed. They
// stay when the upload fails, when the reply is shorter than announced, or when the wizard was
// never completed, so the report can be made later.
TEST_F(OnlineUploadScreensTest, TheCrashFilesGoOnlyWhenTheReportCannotComeBackUseful) {
    struct Case {
        const char* name;
        bool wizardCompleted;
        bool send;
        std::string serverReply; // empty: the server's own answer
        bool filesRemain;
    } cases[] = {
        {"sent", true, true, "", false},
        {"cancelled after a completed wizard", true, false, "", false},
        {"upload failed", true, true, "HTTP/1.0 500 Internal Server Error\r\n\r\n", true},
        // Taken for done, a report cut short would lose the files it did not bring.
        {"reply cut short", true, true, "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nThanks", true},
        {"wizard never completed", false, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& f : crashFiles())
            u3test::writeFile(f, "crash");
        global->hst.bNetConfigured = c.wizardCompleted;
        // The case that sends and expects the server's own answer comes first, before a raw reply
        // has been set. In the cut-short case the status is 200, but only 6 of the 100 announced
        // bytes arrive, so the status alone must not count as success.
        if (!c.serverReply.empty())
            server.setRawReply(c.serverReply);
        auto* report = open(new ContextErrorReport());
        EXPECT_EQ(report->nextButton->bDisabled, !c.wizardCompleted);
        if (c.send) {
            press(report->nextButton);
            ASSERT_TRUE(runUntil([&] {
                std::string last = lines(report->messages).back();
                // Either ending stops the wait, so a case with the wrong outcome fails on the file
                // checks below instead of running into the time limit.
                return last == text(Language::DONEDOT) || last == text(Language::FAILED);
            }));
        }
        report->bCloseRequested = true; // CANCEL
        frame();
        frame();
        ASSERT_EQ(stack->top(), nullptr);
        for (const std::string& f : crashFiles())
            EXPECT_EQ(u3test::fileExists(f), c.filesRemain) << f;
    }
    // Three of the five cases press NEXT, and the server records a request even when its reply is
    // an error or is cut short.
    ASSERT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(UploadServer::partNames(server.requests()[0].body),
              (std::vector<std::string>{"gameName", "gameVersion", "crashLog", "crashScreenshot", "crashNetTraffic"}));
}

TEST_F(OnlineUploadScreensTest, TheCrashReportNeedsALogAndOffersTheWizardFirst) {
    u3test::writeFile(Config::getCRASHSCREENSHOTfile(), "jpg");
    // A screenshot without a log does not count as a crash report.
    EXPECT_FALSE(ContextErrorReport::crashLogExists());
    u3test::writeFile(Config::getCRASHLOGfile(), "log");
    EXPECT_TRUE(ContextErrorReport::crashLogExists());

    // Has to be cleared before the screen is made, since the wizard button is null when the wizard
    // is already complete.
    global->hst.bNetConfigured = 0;
    auto* report = open(new ContextErrorReport());
    ASSERT_NE(report->wizardButton, nullptr);
    EXPECT_TRUE(report->nextButton->bDisabled);
    EXPECT_FALSE(report->wizardButton->bDisabled);
    EXPECT_EQ(lines(report->messages).back(), text(Language::ERRORREPORTWIZARD2));
    press(report->wizardButton);
    frame();
    auto* wizard = dynamic_cast<ContextNetworkWizard1*>(stack->top());
    ASSERT_NE(wizard, nullptr);
    press(wizard->helpButton);
    frame();
    ASSERT_NE(dynamic_cast<ContextHelp*>(stack->top()), nullptr);
    stack->top()->bCloseRequested = true;
    frame();
    frame();
    ASSERT_EQ(stack->top(), wizard);
    // The wizard completes elsewhere; back on the report, NEXT is on and the wizard button off.
    global->hst.bNetConfigured = 1;
    // The report stayed open beneath the wizard, so it must take up the changed flag when it is on
    // top again, not only when it is built.
    wizard->bCloseRequested = true;
    frame();
    frame();
    ASSERT_EQ(stack->top(), report);
    EXPECT_FALSE(report->nextButton->bDisabled);
    EXPECT_TRUE(report->wizardButton->bDisabled);
}

// Only the two bytes OK, with nothing after them, keep the stored peer address and add no reply
// text. With a newline added, the same word is shown as a message and the address is reset. Both
// newline styles split lines, and a newline at the end gives no empty last line.
TEST_F(OnlineUploadScreensTest, TheWizardTellsAnExactOkFromAnyOtherReply) {
    struct Case {
        const char* body;
        std::vector<std::string> shown;
        bool peerReset;
    } cases[] = {
        {"OK", {}, false},
        {"OK\n", {"OK"}, true},
        {"Old version\r\nPlease update", {"Old version", "Please update"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.setBody(c.body);
        // Address and port are both nonzero, so a reset to zero can be told from a value left
        // alone. The setting holds the raw bytes of a NetAddress, hence the memcpy in both
        // directions.
        NetAddress peer(0x0A000001u, 23000);
        memcpy(global->hst.serverAddress, &peer, sizeof(peer));
        auto* wizard = open(new ContextNetworkWizard1());
        wizard->udpPort = 0;
        EXPECT_TRUE(wizard->desktopOption->bHidden); // in a window the option is not offered
        press(wizard->nextButton);
        frame();
        EXPECT_TRUE(wizard->nextButton->bDisabled);
        ASSERT_TRUE(runUntil([&] { return !wizard->nextButton->bDisabled; }));
        // The reply's lines stand between the success text and the closing one: two lines in all
        // for the exact OK, four for the two-line reply.
        std::vector<std::string> expected = {text(Language::NETTESTSUCCESS)};
        expected.insert(expected.end(), c.shown.begin(), c.shown.end());
        expected.push_back(text(Language::DONEDOT));
        EXPECT_EQ(linesAfter(wizard->messages, text(Language::STARTINGDOTS)), expected);
        NetAddress stored;
        memcpy(&stored, global->hst.serverAddress, sizeof(stored));
        EXPECT_EQ(stored.getIP(), c.peerReset ? 0u : 0x0A000001u);
        EXPECT_EQ(stored.getPort(), c.peerReset ? 0 : 23000);
        wizard->bCloseRequested = true;
        frame();
    }
    ASSERT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(server.requests()[0].target, "/brambo/nettest.php");
    EXPECT_EQ(UploadServer::partNames(server.requests()[0].body),
              (std::vector<std::string>{"gameName", "gameVersion"}));
}

TEST_F(OnlineUploadScreensTest, ABusyUdpPortIsShownAndTheTestStillRuns) {
    int holder = socket(AF_INET, SOCK_DGRAM, 0);
    // The zeroed port lets the system pick a free one, and getsockname then reads back which it
    // chose, in network byte order. The socket stays open until the test ends, which keeps the
    // port busy while the wizard tries it.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t size = sizeof(a);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
    getsockname(holder, reinterpret_cast<sockaddr*>(&a), &size);
    const int port = ntohs(a.sin_port);

    auto* wizard = open(new ContextNetworkWizard1());
    wizard->udpPort = port;
    press(wizard->nextButton);
    frame();
    ASSERT_TRUE(runUntil([&] { return !wizard->nextButton->bDisabled; }));
    EXPECT_EQ(linesAfter(wizard->messages, text(Language::STARTINGDOTS)),
              (std::vector<std::string>{"Network port " + std::to_string(port) +
                                            " could not be opened; the test goes on without it.",
                                        text(Language::NETTESTSUCCESS), text(Language::DONEDOT)}));
    close(holder);
}

TEST_F(OnlineUploadScreensTest, FinishCompletesTheWizardAfterSuccessOrFailure) {
    const std::string replies[] = {"", "HTTP/1.0 503 Service Unavailable\r\n\r\n"};
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.empty() ? "success" : "failure");
        if (!reply.empty())
            server.setRawReply(reply);
        // The previous pass ends with the flag at 1, so it is cleared again for each reply.
        global->hst.bNetConfigured = 0;
        auto* wizard = open(new ContextNetworkWizard1());
        wizard->udpPort = 0;
        press(wizard->nextButton);
        frame();
        ASSERT_TRUE(runUntil([&] { return !wizard->nextButton->bDisabled; }));
        // After the test has ended, well or badly, the same button leads on to the country screen.
        // The flag is still 0 there; it changes once that screen's finish button is pressed, which
        // also closes the wizard's first screen.
        press(wizard->nextButton);
        frame();
        frame();
        auto* countries = dynamic_cast<ContextNetworkWizard3*>(stack->top());
        ASSERT_NE(countries, nullptr);
        EXPECT_EQ(global->hst.bNetConfigured, 0);
        press(countries->finishButton);
        frame();
        frame();
        EXPECT_EQ(global->hst.bNetConfigured, 1);
        EXPECT_EQ(stack->top(), nullptr);
    }
}

TEST_F(OnlineUploadScreensTest, TheScoreUploadSendsTheBlockAsItWasWhenStarted) {
    // Holding the reply keeps the upload unfinished while the block is edited below.
    server.holdReplies();
    global->hst.countryIndex = 17;
    HSTblock before;
    // The cast picks the HSTblock part of the global object, so the copy holds that part and none
    // of the other members.
    memcpy(&before, static_cast<HSTblock*>(&global->hst), sizeof(before));
    auto* scores = open(new ContextScoreUpload());
    press(scores->nextButton);
    frame();
    ASSERT_TRUE(server.waitForRequests(1));
    global->hst.countryIndex = 99; // an edit while the upload runs does not reach it
    server.release();
    ASSERT_TRUE(runUntil([&] { return !scores->nextButton->bDisabled; }));
    EXPECT_EQ(linesAfter(scores->messages, text(Language::STARTINGDOTS)),
              (std::vector<std::string>{text(Language::CONNECTED), "Scores received.", text(Language::DONEDOT)}));

    const UploadServer::Request request = server.requests()[0];
    EXPECT_EQ(request.target, "/brambo/highscoreupload.php");
    const std::string header = "\r\n-----------------------------7d33992b80330\r\nContent-Disposition: form-data; "
                               "name=\"HSTfile\"; filename=\"BramboXmasdemo.hst\"\r\nContent-Type: "
                               "application/octet-stream\r\n\r\n";
    const std::string closing = "\r\n-----------------------------7d33992b80330--\r\n";
    // The size is asserted first because the offsets used below depend on it: substr throws when
    // its start lies past the end of the body.
    ASSERT_EQ(request.body.size(), header.size() + 2040 + closing.size());
    EXPECT_EQ(request.body.substr(0, header.size()), header);
    // The length is passed explicitly because the block is binary and may contain zero bytes,
    // which would end a C string early.
    EXPECT_EQ(request.body.compare(header.size(), 2040, reinterpret_cast<const char*>(&before), 2040), 0);
    EXPECT_EQ(request.body.substr(header.size() + 2040), closing);

    press(scores->nextButton); // FINISH
    frame();
    frame();
    EXPECT_EQ(stack->top(), nullptr);
}

// A reply of many lines ends in one short frame: the viewer gets only the lines it can keep,
// so it shows the reply's end as if every line had gone through it, and the log notes the
// count instead of holding every line.
TEST_F(OnlineUploadScreensTest, ALongReplyShowsItsEndWithoutAddingEveryLine) {
    // As many numbered lines as the client's reply limit holds.
    constexpr int LINES = 120000;
    std::string reply;
    // Numbers 0 to 119999 with a newline each come to 728,890 bytes.
    for (int i = 0; i < LINES; ++i)
        reply += std::to_string(i) + "\n";
    server.setBody(reply);
    auto* scores = open(new ContextScoreUpload());
    const size_t kept = size_t(scores->messages->maxLines);
    ASSERT_GT(kept, 1u);
    press(scores->nextButton);
    frame();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(runUntil([&] { return !scores->nextButton->bDisabled; }));
    std::vector<std::string> expected;
    // The closing line takes one of the viewer's places, which leaves kept - 1 for the reply. If
    // kept were 100, the loop would run from 119901 to 119999, 99 lines.
    for (size_t i = LINES - (kept - 1); i < size_t(LINES); ++i)
        expected.push_back(std::to_string(i));
    expected.push_back(text(Language::DONEDOT));
    // Compares the whole viewer, since the starting line that other tests search from has been
    // pushed out by then.
    EXPECT_EQ(lines(scores->messages), expected);

    fflush(nullptr); // the log file is buffered
    int messagesLogged = 0;
    bool countLogged = false;
    for (const std::string& line : u3test::logLines(u3test::readFile(qel->logger->getPath()))) {
        // The comparison adds 0 or 1 per log line. Had every reply line gone through the viewer,
        // the count would be at least 120000.
        messagesLogged += line.find("addMessage(): > ") != std::string::npos;
        countLogged = countLogged || line.find("The server's reply has 120000 lines") != std::string::npos;
    }
    // The lines kept, and the screen's own: its opening lines, then "connected" and "done".
    EXPECT_LT(messagesLogged, int(kept) + 10);
    EXPECT_TRUE(countLogged);
}

TEST_F(OnlineUploadScreensTest, ClosingAScreenDuringTheUploadAbandonsTheJob) {
    server.holdReplies();
    auto* scores = open(new ContextScoreUpload());
    press(scores->nextButton);
    frame();
    // Makes sure the job has reached the server, so that the close falls in the middle of an
    // upload and not before it.
    ASSERT_TRUE(server.waitForRequests(1));
    scores->bCloseRequested = true;
    frame();
    frame();
    // The screen is gone while the reply is still held, which shows that closing does not wait for
    // the server.
    EXPECT_EQ(stack->top(), nullptr);
    server.release();
    // The client must also drop its connection, not just its screen.
    EXPECT_TRUE(server.waitForClientClose());
}

} // namespace
