/*
 * Pins down how the engine deals with the operating system: where user data goes, how files are
 * copied, renamed and removed, how a fatal error is printed, and when a page is handed to the
 * desktop's opener. The cases depend on state that belongs to the whole process, namely
 * environment variables, the working directory and standard output, so they arrange it before
 * calling the engine. File work happens in temporary folders, and a small shell script takes the
 * place of the real opener.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "FatalPath.h"
#include "ScopedEnv.h"
#include "TestSupport.h"
#include "engine/Config.h"
#include "engine/Platform.h"

namespace fs = std::filesystem;

using u3test::ScopedEnv;

TEST(UserDataPath, WithEnvironmentFlagSelectsFolderOrWorkingDirectory) {
    u3test::ScopedAppData app;
    EXPECT_TRUE(hasUserDataEnvironment());
    UString on = getUserDataPath(true);
    EXPECT_EQ(on, app.dataPath() + "/1.11/");
    EXPECT_TRUE(fs::is_directory(app.dataPath() + "/1.11"));
    EXPECT_EQ(getUserDataPath(true), on); // a second call finds the folder made
    EXPECT_EQ(getUserDataPath(false), "./");
    // The log and the network traffic file stay in the working directory, while the configuration
    // and the other two crash files follow the user data folder.
    EXPECT_EQ(Config::getLOGfile(), "./BramboXmasdemo.log");
    EXPECT_EQ(Config::getCFGfile(), on + "BramboXmasdemo.cfg");
    EXPECT_EQ(Config::getCRASHLOGfile(), on + "crash.BramboXmasdemo.log");
    EXPECT_EQ(Config::getCRASHSCREENSHOTfile(), on + "crash.BramboXmasdemo.jpg");
    EXPECT_EQ(Config::getCRASHNETTRAFFICfile(), "./crash.BramboXmasdemo.net");
}

TEST(UserDataPath, WithoutEnvironmentLiesBelowTheDataHome) {
    u3test::TempDir home;
    ScopedEnv app("U3_APP_DATA_PATH"), homeVar("HOME"), xdg("XDG_DATA_HOME");
    // XDG_DATA_HOME wins over HOME, as the second half shows, so it has to be absent before the
    // .local/share default can appear.
    app.unset();
    xdg.unset();
    homeVar.set(home.path());
    std::string expected = home.path() + "/.local/share/Wrenfold studios/BramboXmasdemo/1.11/";
    EXPECT_EQ(getUserDataPath(false), expected); // the flag is ignored
    EXPECT_EQ(getUserDataPath(true), expected);
    EXPECT_TRUE(fs::is_directory(expected));

    u3test::TempDir dataHome;
    // HOME is still set, so this shows which variable wins. The .local/share part drops out
    // because XDG_DATA_HOME names the data folder itself.
    xdg.set(dataHome.path());
    EXPECT_EQ(getUserDataPath(true), dataHome.path() + "/Wrenfold studios/BramboXmasdemo/1.11/");
}

TEST(UserDataPath, WithoutHomeLiesBelowTheWorkingDirectory) {
    u3test::TempDir work;
    // The expected path is relative, so without this move the folders would be created wherever
    // the tests were started.
    auto old = fs::current_path();
    fs::current_path(work.path());
    {
        ScopedEnv app("U3_APP_DATA_PATH"), homeVar("HOME"), xdg("XDG_DATA_HOME");
        app.unset();
        homeVar.unset();
        xdg.unset();
        EXPECT_EQ(getUserDataPath(true), "./Wrenfold studios/BramboXmasdemo/1.11/");
        EXPECT_TRUE(fs::is_directory(work.path() + "/Wrenfold studios/BramboXmasdemo/1.11"));
    }
    fs::current_path(old);
}

TEST(CopyFile, CopiesEveryByteAcrossBufferBoundaries) {
    u3test::TempDir dir;
    // The sizes lie around multiples of 1024: 1025 is one block and a single byte, 5000 is four
    // blocks and 904 bytes. Losing a short last piece, or padding it to a full one, would show.
    for (size_t size : {size_t(0), size_t(1), size_t(1024), size_t(1025), size_t(5000)}) {
        std::string bytes(size, '\0');
        // As 7 is odd, the pattern passes through all 256 byte values before it repeats, zero and
        // newline included, so copying as text would be noticed.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 + 3);
        u3test::writeFile(dir.file("src"), bytes);
        copyFile(dir.file("src"), dir.file("dst"));
        EXPECT_EQ(u3test::readFile(dir.file("dst")), bytes) << "size " << size;
    }
}

TEST(CopyFile, MissingSourceLeavesAnEmptyDestination) {
    u3test::TempDir dir;
    // Old content makes the empty result meaningful: the destination is truncated even though
    // there is nothing to copy.
    u3test::writeFile(dir.file("dst"), "old");
    copyFile(dir.file("missing"), dir.file("dst"));
    EXPECT_TRUE(u3test::fileExists(dir.file("dst")));
    EXPECT_EQ(u3test::readFile(dir.file("dst")), "");
}

TEST(FileServices, ExistsRenameRemove) {
    u3test::TempDir dir;
    EXPECT_FALSE(fileExists(dir.file("a")));
    u3test::writeFile(dir.file("a"), "x");
    EXPECT_TRUE(fileExists(dir.file("a")));
    EXPECT_FALSE(fileExists(dir.path() + "/nofolder/a"));
    renameFile(dir.file("a"), dir.file("b"));
    EXPECT_FALSE(fileExists(dir.file("a")));
    EXPECT_TRUE(fileExists(dir.file("b")));
    removeFile(dir.file("b"));
    EXPECT_FALSE(fileExists(dir.file("b")));
    removeFile(dir.file("b")); // a missing file is no error
    makeFolder(dir.file("f"));
    makeFolder(dir.file("f"));
    EXPECT_TRUE(fs::is_directory(dir.file("f")));
}

TEST(FileServices, UnreadableFileDoesNotExist) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    u3test::TempDir dir;
    u3test::writeFile(dir.file("a"), "x");
    // Mode 0 takes the read permission away but leaves the directory entry, so the check below
    // asks for readability, not mere presence.
    chmod(dir.file("a").c_str(), 0);
    EXPECT_FALSE(fileExists(dir.file("a")));
}

TEST(SystemServices, PrintErrorAndExitProgram) {
    EXPECT_FATAL(
        {
            printError("Something broke.");
            exitProgram();
        },
        "^\\*\\*\\* ERROR \\*\\*\\* Something broke\\.\n$");
    testing::internal::CaptureStdout();
    // The message is data and not a format string: %s has no argument here and must be printed as
    // it stands.
    printError("A %s B");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** ERROR *** A %s B\n");
}

TEST(SystemServices, TickCountAdvancesWithSleep) {
    uint32_t a = getTickCount();
    sleepMs(5);
    uint32_t b = getTickCount();
    // Unsigned subtraction stays right if the counter wraps between the calls: from 0xFFFFFFFE to
    // 3 is 5. The bounds leave a millisecond for rounding and plenty of time for a busy machine.
    EXPECT_GE(b - a, 4u);
    EXPECT_LT(b - a, 5000u);
}

TEST(ExitPage, RefusesWhatIsNeitherWebNorAnExistingFile) {
    ScopedEnv path("PATH");
    u3test::TempDir bin;
    // A stand-in for the desktop's opener that records its arguments, one per line.
    std::string out = bin.file("args");
    u3test::writeFile(bin.file("xdg-open"), "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + out + "'\n");
    chmod(bin.file("xdg-open").c_str(), 0755);
    path.set(bin.path());
    // The opener is present and executable, so these refusals can only come from the page itself.
    EXPECT_FALSE(openExitPage(""));
    EXPECT_FALSE(openExitPage("ftp://example.org/"));
    EXPECT_FALSE(openExitPage("; rm -rf /"));
    EXPECT_FALSE(openExitPage(bin.file("missing.html")));
    EXPECT_FALSE(u3test::fileExists(out));
}

TEST(ExitPage, StartsTheOpenerWithThePageAsOneArgument) {
    ScopedEnv path("PATH");
    u3test::TempDir bin;
    std::string out = bin.file("args");
    // The arguments go to a .tmp name first and are renamed when complete, so the loop that waits
    // for the final name cannot read a half-written file.
    u3test::writeFile(bin.file("xdg-open"), "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + out +
                                                ".tmp'; mv '" + out + ".tmp' '" + out + "'\n");
    chmod(bin.file("xdg-open").c_str(), 0755);
    // The script needs mv, hence the system folders. The temporary folder comes first so that its
    // xdg-open is found before an installed one.
    path.set(bin.path() + ":/usr/bin:/bin");
    // A shell would split or run parts of this text at the space, the semicolon, the $( ) and the
    // ampersand. One recorded line means that it arrived whole.
    const std::string page = "https://example.org/a b;$(touch x)&c=1";
    ASSERT_TRUE(openExitPage(page));
    // The opener may still be running when the call returns, so this waits up to 500 x 10 ms = 5
    // seconds.
    for (int i = 0; i < 500 && !u3test::fileExists(out); ++i)
        usleep(10000);
    EXPECT_EQ(u3test::readFile(out), page + "\n");
}

TEST(ExitPage, MissingOpenerDoesNothing) {
    ScopedEnv path("PATH");
    u3test::TempDir empty;
    // The page is a valid web address, so only the lack of an opener can make the call fail.
    path.set(empty.path());
    EXPECT_FALSE(openExitPage("https://example.org/"));
}

// What keeps a page from opening, said in words for the log; nothing when it would open.
TEST(ExitPage, SaysWhyAPageWouldNotOpen) {
    ScopedEnv path("PATH");
    u3test::TempDir bin;
    u3test::writeFile(bin.file("xdg-open"), "#!/bin/sh\n");
    chmod(bin.file("xdg-open").c_str(), 0755);
    u3test::writeFile(bin.file("page.htm"), "<html></html>");
    u3test::TempDir empty;
    struct Case {
        std::string page;
        bool opener;
        const char* problem;
    } cases[] = {
        {"https://example.org/", true, ""},
        {bin.file("page.htm"), true, ""},
        {"", true, "there is no page"},
        {"ftp://example.org/", true, "it is neither a web address nor an existing file"},
        {bin.file("missing.htm"), true, "it is neither a web address nor an existing file"},
        {"https://example.org/", false, "no program to open it (xdg-open) was found on the PATH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + (c.opener ? "" : " without an opener"));
        // The last row repeats the first page and differs only in this folder, which ties its
        // message to the missing opener.
        path.set(c.opener ? bin.path() : empty.path());
        EXPECT_EQ(exitPageProblem(c.page), UString(c.problem));
    }
}
