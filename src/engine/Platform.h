#pragma once
// The per-user data folder and the few operating-system services the engine uses. None of
// these stops the program or reports an error: callers find out by checking the files later.
#include <cstdint>

#include "UString.h"

// The per-user data folder, always ending in "/", created when needed. With U3_APP_DATA_PATH
// set, the folder is that value followed by "/1.11", or "./" when flag is off (the log goes
// to the working directory). Without it, the flag is ignored and the folder lies below the
// application support folder.
UString getUserDataPath(bool flag);
bool hasUserDataEnvironment();
// $XDG_DATA_HOME, or $HOME/.local/share, created when needed; "." without HOME.
UString getApplicationSupportFolder();

// Milliseconds of the platform's tick counter.
uint32_t getTickCount();
void sleepMs(uint32_t milliseconds);

// Starts SDL's video subsystem. With DISPLAY set and no driver chosen through
// SDL_VIDEODRIVER, only the X11 driver is tried (the game draws with OpenGL, which SDL offers
// only there; without this SDL falls back to text-terminal drivers that may end the process),
// and a display that does not answer is tried again every 100 ms of the process's clock for up
// to `patienceMs`: a virtual X server resets when its last client leaves and refuses
// connections meanwhile. Returns an empty text on success, otherwise why the video could not
// start. A DisplayTurn that is set is taken first.
UString startVideo(uint32_t patienceMs = 5000);

// Whether the path can be opened for reading.
bool fileExists(const UString& path);
// Whether anything is at the path, readable or not.
bool pathExists(const UString& path);
// Whether a folder is at the path.
bool isFolder(const UString& path);
void removeFile(const UString& path);
void renameFile(const UString& oldPath, const UString& newPath);
// Gives the file the new path only when nothing is there yet: never replaces another file.
// Returns whether the file was moved.
bool renameToNewPath(const UString& oldPath, const UString& newPath);
// Creates one folder (0755); an existing folder or any error is ignored.
void makeFolder(const UString& path);
// Copies a file byte for byte; a missing source leaves an empty destination.
void copyFile(const UString& source, const UString& destination);

// Prints "*** ERROR *** <text>" on standard output.
void printError(const UString& text);
// Ends the process at once with exit code -1 (255 to the parent).
[[noreturn]] void exitProgram();

// Shows a web page or a local file in the desktop's browser by starting xdg-open directly
// (no shell). Only http:, https: and local paths are accepted; returns whether it started.
bool openExitPage(const UString& page);
// Why openExitPage would not open the page (empty, not a web address nor an existing file, no
// xdg-open on the PATH), as a phrase; empty when it would.
UString exitPageProblem(const UString& page);
