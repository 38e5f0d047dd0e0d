#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "engine/BuildSettings.h"
#include "engine/MemoryIniFile.h"
#include "game/MyGlobal.h"
#include "object/RuntimeClassManager.h"
#include "qel/QelClasses.h"

// The real program, started as the player starts it, in a virtual X server.
namespace {

namespace fs = std::filesystem;

const std::string PROGRAM = std::string(U3_GAME_DIR) + "/brambo";

// The program opens its window.
class Program : public ::testing::Test, u3test::NeedsDisplay {};

// Copies the resource directory's data files (static configuration and archives) into dir.
void copyResources(const std::string& dir, bool withStaticConfig) {
    for (const auto& entry : fs::directory_iterator(U3_GAME_DIR)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("BramboXmasdemo.", 0) != 0)
            continue;
        if (!withStaticConfig && name == "BramboXmasdemo.cfg.static")
            continue;
        fs::copy_file(entry.path(), dir + "/" + name);
    }
}

// Starts the program in dir with U3_APP_DATA_PATH set to data; stdout goes to the file out.
pid_t start(const std::string& program, const std::string& dir, const std::string& data, const std::string& out) {
    u3test::takeDisplayTurn();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(120);
        setenv("U3_APP_DATA_PATH", data.c_str(), 1);
        FILE* f = freopen(out.c_str(), "w", stdout);
        (void)f;
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    return pid;
}

// Waits for the child to end (up to about a minute); its exit code, or -1.
int waitExit(pid_t pid) {
    for (int i = 0; i < 6000; ++i) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Waits (up to about half a minute) until the process catches SIGTERM: SDL has started and
// turns the signal into a quit request, served after the next frame.
bool waitForTermHandler(pid_t pid) {
    for (int i = 0; i < 3000; ++i) {
        std::istringstream status(u3test::readFile("/proc/" + std::to_string(pid) + "/status"));
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1)
                return true;
        usleep(10000);
    }
    return false;
}

int indexOf(const std::vector<std::string>& l, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(l.size()); ++i)
        if (l[i] == text)
            return i;
    return -1;
}

} // namespace

TEST_F(Program, RunsUntilTerminatedAndShutsDownCleanly) {
    u3test::TempDir work, data;
    copyResources(work.path(), true);
    pid_t pid = start(PROGRAM, work.path(), data.path(), work.file("stdout"));
    ASSERT_GT(pid, 0);
    // The per-user folder appears once SDL runs (the engine configuration is read right after
    // it starts); from then on SDL turns SIGTERM into a quit request, which the loop serves
    // after its next frame.
    bool started = false;
    for (int i = 0; i < 3000 && !started; ++i) {
        started = fs::is_directory(data.file("1.11"));
        if (!started)
            usleep(10000);
    }
    ASSERT_TRUE(started);
    kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(pid), 0);

    auto l = u3test::logLines(u3test::readFile(work.file("BramboXmasdemo.log")));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "Application: BramboXmasdemo version 1.11");
    int last = 0;
    for (const char* line :
         {"Starting SDL...", "Ok.", "ErrorManager(): Starting...", "TimeKeeper(): Started.", "QelInput(): Starting...",
          "Qel(): Started.", "doFrame(): Entering game loop.", "~Qel(): Initiating shutdown..."}) {
        int at = indexOf(l, line, last);
        EXPECT_GE(at, last) << line;
        if (at >= last)
            last = at;
    }
    for (int step = 1; step <= 14; ++step) {
        int at = indexOf(l, "~Qel(): " + std::to_string(step) + "...", last);
        EXPECT_GT(at, last) << step;
        if (at > last)
            last = at;
    }
    EXPECT_EQ(l.back(), "~Qel(): Done. Clean exit.");

    MemoryIniFile cfg(data.file("1.11/BramboXmasdemo.cfg"));
    EXPECT_EQ(cfg.getString("Qel", "frameRate"), "0.01500000");
    EXPECT_TRUE(cfg.hasKey("QelInput", "bTrackMouse"));
    EXPECT_FALSE(fs::exists(data.file("1.11/crash.BramboXmasdemo.log")));
}

TEST_F(Program, WithoutTheStaticConfigurationEndsWithTheFatalError) {
    u3test::TempDir work, data;
    // A copy of the program in a folder without the static configuration.
    std::string program = work.file("brambo");
    fs::copy_file(PROGRAM, program);
    fs::permissions(program, fs::perms::owner_all);
    copyResources(work.path(), false);
    pid_t pid = start(program, work.path(), data.path(), work.file("stdout"));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitExit(pid), 255);
    std::string out = u3test::readFile(work.file("stdout"));
    EXPECT_EQ(out.rfind("*** ERROR *** Error: File './BramboXmasdemo.cfg.static' does not exist.\n Function: ", 0), 0u)
        << out;
    EXPECT_NE(out.find("\n File: "), std::string::npos);
    EXPECT_NE(out.find("\n Line: "), std::string::npos);
    auto crash = u3test::logLines(u3test::readFile(data.file("1.11/crash.BramboXmasdemo.log")));
    ASSERT_FALSE(crash.empty());
    EXPECT_EQ(crash.back(), "error(): Forced exit.");
}

TEST_F(Program, ListsTheClassRegistryThatTheTestsBuild) {
    u3test::TempDir work, data;
    copyResources(work.path(), true);
    // With the debug features unlocked, start-up lists the sorted registry on the console, and
    // the console copies each line into the log.
    fs::create_directories(data.file("1.11"));
    u3test::writeFile(data.file("1.11/BramboXmasdemo.cfg"),
                      "[Qel]\ndebugCode=" + std::to_string(debugUnlockValue()) + "\n");
    pid_t pid = start(PROGRAM, work.path(), data.path(), work.file("stdout"));
    ASSERT_GT(pid, 0);
    // The first frame, which lists the registry, runs before the quit request is served.
    bool started = waitForTermHandler(pid);
    kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(pid), 0) << u3test::readFile(work.file("stdout"));
    ASSERT_TRUE(started);
    std::vector<std::string> listed;
    const std::regex classLine("> [0-9]+ \\([0-9a-f]{8}\\): .+");
    for (const std::string& line : u3test::logLines(u3test::readFile(work.file("BramboXmasdemo.log"))))
        if (std::regex_match(line, classLine))
            listed.push_back(line.substr(2));

    // The same registration functions in this process: the hub's, then the application
    // object's hook, sorted as start-up sorts.
    registerEngineClasses();
    MyGlobal().registerClasses();
    RuntimeClassManager::getInstance()->sortClasses();
    std::vector<std::string> expected;
    for (const UString& line : RuntimeClassManager::getInstance()->describeClasses())
        expected.push_back(line);
    ASSERT_GT(expected.size(), 50u);
    EXPECT_EQ(listed, expected);
}
