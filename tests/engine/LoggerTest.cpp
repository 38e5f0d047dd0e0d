/*
 * Runs the Logger in a scratch application folder and compares the text it leaves on disk with
 * what was logged. A test sets up its ScopedAppData before creating the Logger, because the log
 * path is relative to the working directory. The tests cover the header and line prefixes, a fresh
 * file on each start, the crash copy that ends logging, and a log that cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "TestSupport.h"
#include "engine/Logger.h"
#include "engine/Platform.h"

// getline drops the line feeds, so a message with a line feed inside becomes two entries, and the
// feed that ends the text adds no empty one.
static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

TEST(Logger, HeaderLinesAndPrefixes) {
    u3test::ScopedAppData app;
    getTickCount();
    sleepMs(2); // a tick of 0 counts as "no previous line"; the program's clock is past it
    {
        Logger logger;
        EXPECT_EQ(logger.getPath(), "./BramboXmasdemo.log");
        logger.log("%s(): %s", "Who", "first");
        // Puts measurable time before the next line so that it gets a "+<ms>" prefix; the check
        // below asks for 2 ms, which leaves one for rounding.
        sleepMs(3);
        logger.log("%s(): %s", "Who", "second\nwith a line feed");
        // The arguments contain percent signs themselves: they must come out as written, not be
        // formatted a second time.
        logger.log("literal %s", "%d %s");
    }
    auto l = lines(u3test::readFile(app.workPath() + "/BramboXmasdemo.log"));
    // Three header lines, "first", "second" split in two, and "literal" make seven; the assertion
    // guards the indexing up to l[6].
    ASSERT_GE(l.size(), 7u);
    EXPECT_EQ(l[0], "\tApplication: BramboXmasdemo version 1.11"); // never an elapsed time
    EXPECT_EQ(l[1].substr(l[1].find('\t')), "\tLog file: ./BramboXmasdemo.log");
    EXPECT_NE(l[2].find("\tLog date: "), std::string::npos);
    EXPECT_EQ(l[2].substr(l[2].size() - 4), " UTC");
    EXPECT_NE(l[3].find("\tWho(): first"), std::string::npos);
    // After a sleep the line carries "+<ms>\t".
    ASSERT_EQ(l[4][0], '+');
    unsigned long ms = std::stoul(l[4].substr(1));
    EXPECT_GE(ms, 2ul);
    EXPECT_EQ(l[4].substr(l[4].find('\t')), "\tWho(): second");
    EXPECT_EQ(l[5], "with a line feed");
    EXPECT_EQ(l[6].substr(l[6].find('\t')), "\tliteral %d %s");
    // Every line is either "\t..." or "+<digits>\t...".
    for (size_t i = 0; i < l.size(); ++i) {
        // Entry 5 is the rest of the message after its own line feed, so it has no prefix.
        if (i == 5)
            continue;
        if (l[i][0] == '+') {
            size_t tab = l[i].find('\t');
            ASSERT_NE(tab, std::string::npos);
            EXPECT_EQ(l[i].find_first_not_of("0123456789", 1), tab) << l[i];
            // An elapsed time of zero gives no prefix at all, so "+0" must not appear.
            EXPECT_NE(l[i].substr(1, tab - 1), "0");
        } else {
            EXPECT_EQ(l[i][0], '\t') << l[i];
        }
    }
}

TEST(Logger, TruncatesOnEveryStart) {
    u3test::ScopedAppData app;
    {
        Logger a;
        a.log("%s", "from the first run");
    }
    { Logger b; }
    EXPECT_EQ(u3test::readFile(app.workPath() + "/BramboXmasdemo.log").find("first run"), std::string::npos);
}

TEST(Logger, CrashLogHoldsEveryLineAndNothingFollows) {
    u3test::ScopedAppData app;
    Logger logger;
    logger.log("%s(): %s", "error", "the last words");
    logger.saveCrashLog();
    // Logging after the copy has to leave the log unchanged, or the two files would differ below.
    logger.log("%s", "after the copy");
    std::string log = u3test::readFile(app.workPath() + "/BramboXmasdemo.log");
    std::string crash = u3test::readFile(app.dataPath() + "/1.11/crash.BramboXmasdemo.log");
    EXPECT_EQ(crash, log);
    EXPECT_NE(crash.find("error(): the last words\n"), std::string::npos);
    EXPECT_EQ(log.find("after the copy"), std::string::npos);
}

TEST(Logger, WithoutWriteAccessStaysSilent) {
    u3test::ScopedAppData app;
    // The log's folder is the working directory; make its name a folder so it cannot be opened.
    std::filesystem::create_directory(app.workPath() + "/BramboXmasdemo.log");
    Logger logger;
    EXPECT_FALSE(logger.isOpen());
    // Passes by returning: a logger without a file drops the line.
    logger.log("%s", "nowhere");
}
