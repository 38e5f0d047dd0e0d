#pragma once
// Shared helpers for the test programs.
#include <string>
#include <vector>

class MemoryImageFile;

namespace u3test {

// On a display shared with other test processes (no display of its own from CTest), waits for
// this process's turn and keeps it to the process's end; otherwise does nothing. Starting the
// video takes the turn by itself; a test that starts the game as another process calls it first.
void takeDisplayTurn();
// Whether the program has an X server to open windows on: DISPLAY named one when it started.
// A test that takes DISPLAY away for a while leaves the answer as it was.
bool hasDisplay();

// A fresh folder below the system's temporary folder, removed with its contents when the
// object goes. Per-user files of the engine land here when it is set as U3_APP_DATA_PATH.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + "/" + name; }

private:
    std::string dir;
};

// Sets U3_APP_DATA_PATH to a temporary folder and makes another temporary folder the working
// directory for the object's life (the log goes to "./" with the variable set); both are
// restored and removed afterwards.
class ScopedAppData {
public:
    ScopedAppData();
    ~ScopedAppData();
    const std::string& dataPath() const { return data.path(); }
    const std::string& workPath() const { return work.path(); }

private:
    TempDir data;
    TempDir work;
    std::string oldCwd;
    std::string oldEnv;
    bool hadEnv = false;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Writes "BramboXmasdemo.cfg.static" into a folder with every key the engine requires, at
// plain values: one language, no holiday edition, no dithering, unscaled mouse.
void writeStaticConfig(const std::string& folder);
bool fileExists(const std::string& path);
// Decodes a JPEG file with libjpeg into RGB bytes, rows from the top; false when unreadable.
bool decodeJpeg(const std::string& path, int* width, int* height, std::string* rgb);
// The lines of a log file without their time prefixes ("+<ms>\t" or "\t").
std::vector<std::string> logLines(const std::string& text);
// Writes a picture (as the graphics device grabs it, top row first) as an RGB PNG file.
void writePng(const std::string& path, const MemoryImageFile& image);
// Keeps a picture for a person to look at: writes it as a PNG file of that name into the
// folder U3_SCREENSHOT_DIR names (nothing without it).
void keepPicture(const std::string& name, const MemoryImageFile& image);
// Whether pictures are kept: a picture drawn only to be kept need not be drawn otherwise.
bool keepingPictures();

// Gives a variable another value for the object's life, then its old value back.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable(variable), old(variable) { variable = value; }
    ~ScopedValue() { variable = old; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable;
    T old;
};

} // namespace u3test
