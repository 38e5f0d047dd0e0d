/*
 * Provides the user folders, the tick clock, the start of SDL video, small file operations and the
 * hand-over of a page to xdg-open. getUserDataPath() builds on getApplicationSupportFolder() and
 * makeFolder(), creating its path one level at a time. startVideo() takes the display turn, then
 * repeats SDL_Init while an X display does not answer, changing the process environment for the
 * length of its tries. openExitPage() asks exitPageProblem() first and forks only when that finds
 * nothing.
 */
#include "engine/Platform.h"

#include "engine/Clock.h"
#include "engine/Config.h"
#include "engine/DisplayTurn.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

// Begins with a slash because it is appended straight to the support folder, which has none at its
// end.
static const char* const MAKER_FOLDER = "/Wrenfold studios";

bool hasUserDataEnvironment() { return getenv("U3_APP_DATA_PATH") != nullptr; }

UString getApplicationSupportFolder() {
    const char* xdg = getenv("XDG_DATA_HOME");
    // An empty variable counts as unset and falls through to HOME.
    if (xdg && *xdg) {
        UString folder = xdg;
        makeFolder(folder);
        return folder;
    }
    const char* home = getenv("HOME");
    if (!home)
        return ".";
    UString folder = UString(home) + "/.local";
    // makeFolder() creates a single level, so the parent has to be made before "/share" is added.
    makeFolder(folder);
    folder += "/share";
    makeFolder(folder);
    return folder;
}

UString getUserDataPath(bool flag) {
    if (const char* env = getenv("U3_APP_DATA_PATH")) {
        // Returns before any folder is made.
        if (!flag)
            return "./";
        UString folder = UString(env) + "/" + Config::getVersion();
        // Only the version folder is created; the folder named by the variable must exist already,
        // or this has no effect.
        makeFolder(folder);
        return folder + "/";
    }
    UString folder = getApplicationSupportFolder() + MAKER_FOLDER;
    makeFolder(folder);
    folder += UString("/") + Config::getEditionName();
    makeFolder(folder);
    folder += UString("/") + Config::getVersion();
    makeFolder(folder);
    return folder + "/";
}

uint32_t getTickCount() {
    // SDL's tick counter only starts with SDL's first initialisation; starting it here (without
    // any subsystem) makes the clock valid for the log lines written before the video starts.
    static bool started = false;
    if (!started) {
        SDL_InitSubSystem(0);
        started = true;
    }
    return SDL_GetTicks();
}

void sleepMs(uint32_t milliseconds) { SDL_Delay(milliseconds); }

UString startVideo(uint32_t patienceMs) {
    Clock& clock = Clock::current();
    // The turn comes before the first SDL_Init, and so before this process connects to the
    // display.
    if (DisplayTurn* turn = DisplayTurn::get())
        turn->take();
    const char* chosen = getenv("SDL_VIDEODRIVER");
    const char* displayVariable = getenv("DISPLAY");
    UString display = displayVariable ? displayVariable : "";
    // Only the X11 driver is worth waiting for: a driver chosen by the user either starts or not.
    bool waitForX = (!chosen || !*chosen) && !display.empty();
    if (waitForX)
        setenv("SDL_VIDEODRIVER", "x11", 1);
    uint32_t start = clock.now();
    int tries = 0;
    UString reason;
    for (;;) {
        ++tries;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            reason = "";
            break;
        }
        reason = SDL_GetError();
        // The time is checked after a failed try, so even a patience of 0 makes one attempt. The
        // default of 5000 ms with waits of 100 ms allows about 50 tries, fewer when SDL_Init
        // itself is slow.
        if (!waitForX || clock.now() - start >= patienceMs) {
            if (waitForX)
                reason = formatString("%s (the X display '%s' did not answer in %d tries over %lu ms)", reason.c_str(),
                                      display.c_str(), tries, static_cast<unsigned long>(clock.now() - start));
            break;
        }
        clock.sleep(100);
    }
    // Left set, the variable would look like the user's own choice to a later call, which would
    // then not wait, and programs started from here would inherit it.
    if (waitForX)
        unsetenv("SDL_VIDEODRIVER");
    return reason;
}

bool fileExists(const UString& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    fclose(f);
    return true;
}

bool pathExists(const UString& path) {
    struct stat info;
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // something at the path.
    return lstat(path.c_str(), &info) == 0;
}

bool isFolder(const UString& path) {
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void removeFile(const UString& path) { remove(path.c_str()); }

void renameFile(const UString& oldPath, const UString& newPath) { rename(oldPath.c_str(), newPath.c_str()); }

bool renameToNewPath(const UString& oldPath, const UString& newPath) {
    // A second name, then the old one dropped: the link fails rather than replace a file that
    // appeared at the new path meanwhile.
    if (link(oldPath.c_str(), newPath.c_str()) == 0) {
        unlink(oldPath.c_str());
        return true;
    }
    // EEXIST means the new path is taken, ENOENT that the old file or a folder on the way is
    // missing; the slower way below could not help with either.
    if (errno == EEXIST || errno == ENOENT)
        return false;
    // A file system without hard links (or a folder at the old path): look, then rename.
    return !pathExists(newPath) && rename(oldPath.c_str(), newPath.c_str()) == 0;
}

void makeFolder(const UString& path) { mkdir(path.c_str(), 0755); }

void copyFile(const UString& source, const UString& destination) {
    FILE* in = fopen(source.c_str(), "rb");
    FILE* out = fopen(destination.c_str(), "wb");
    if (in && out) {
        char buffer[1024];
        size_t n;
        // Writes just the bytes that were read: a file of 2500 bytes goes over as 1024, 1024 and
        // 452.
        while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
            fwrite(buffer, 1, n, out);
    }
    if (in)
        fclose(in);
    if (out)
        fclose(out);
}

void printError(const UString& text) {
    printf("*** ERROR *** %s\n", text.c_str());
    fflush(stdout);
}

void exitProgram() {
    fflush(nullptr);
    exit(-1);
}

// The program that shows a page in the desktop's browser, found on PATH; empty when missing.
static UString findOnPath(const char* program) {
    const char* path = getenv("PATH");
    if (!path)
        return UString();
    UString all = path;
    size_t start = 0;
    // The comparison includes the end so that an empty last entry is seen: for "/bin:" start
    // reaches 5, the size, and one more round runs.
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        UString dir = all.substr(start, end - start);
        // An empty entry in PATH stands for the working directory.
        if (dir.empty())
            dir = ".";
        UString candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return UString();
}

UString exitPageProblem(const UString& page) {
    if (page.empty())
        return "there is no page";
    // The prefix is compared without regard to case, so "HTTP:" counts as a web address too;
    // anything else must be a file that opens.
    bool isWeb = strncasecmp(page.c_str(), "http:", 5) == 0 || strncasecmp(page.c_str(), "https:", 6) == 0;
    if (!isWeb && !fileExists(page))
        return "it is neither a web address nor an existing file";
    if (findOnPath("xdg-open").empty())
        return "no program to open it (xdg-open) was found on the PATH";
    return UString();
}

bool openExitPage(const UString& page) {
    if (!exitPageProblem(page).empty())
        return false;
    UString argument = page;
    bool isWeb = strncasecmp(page.c_str(), "http:", 5) == 0 || strncasecmp(page.c_str(), "https:", 6) == 0;
    // A local file whose name starts with '-' must not read as an option.
    if (!isWeb && page[0] == '-')
        argument = "./" + page;
    UString program = findOnPath("xdg-open");
    if (program.empty())
        return false;
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(argument.c_str()), nullptr};
        execv(program.c_str(), argv);
        // execv returns only when it failed. _exit then ends the child without running the exit
        // handlers or flushing the streams it inherited from the parent.
        _exit(127);
    }
    return true;
}
