/*
 * Gives the fuzz harnesses their process-wide set-up and their byte helpers. setUp comes first: it
 * routes the engine's fatal exit into a thrown Refused, which refusedOrDone catches, and silences
 * the console. Inputs that the engine must open by path go through writeFile into a folder named
 * after the process id, so parallel fuzzing processes don't overwrite each other's files.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sanitizer/lsan_interface.h>

#include "engine/ConsoleSink.h"
#include "engine/ErrorManager.h"
#include "engine/FatalExit.h"
#include "engine/Log.h"

namespace fuzz {

namespace {

struct LeaveByThrowing : FatalExit {
    void leave() override { throw Refused{}; }
} leaveByThrowing;

struct DropConsoleLines : ConsoleSink {
    void printLine(const UString&) override {}
} dropConsoleLines;

std::string tempFolder() {
    static std::string folder = [] {
        std::string base = std::filesystem::temp_directory_path().string();
        std::string f = base + "/u3fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

void removeTempFolder() {
    // The error_code overload reports failure without throwing, since an exception leaving an exit
    // handler would terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(tempFolder(), ignored);
}

// Ogg's CRC-32: highest bit first, starting from zero, with no final inversion, so a reflected
// zlib-style CRC gives other values.
uint32_t oggCrc(const uint8_t* p, size_t n) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            table[i] = r;
        }
        made = true;
    }
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
    return crc;
}

} // namespace

LeakTrackingOff::LeakTrackingOff() { __lsan_disable(); }
LeakTrackingOff::~LeakTrackingOff() { __lsan_enable(); }

void setUp() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FatalExit::set(&leaveByThrowing);
    ConsoleSink::set(&dropConsoleLines);
    // Called before atexit so that the folder's static string is built first: exit work runs in
    // reverse order, so the string still exists when removeTempFolder uses it.
    tempFolder();
    atexit(removeTempFolder);
}

std::string writeFile(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = tempFolder() + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        abort();
    if (size && fwrite(data, 1, size, f) != size)
        abort();
    fclose(f);
    return path;
}

void fixOggChecksums(std::vector<uint8_t>& b) {
    size_t at = 0;
    while (at + 27 <= b.size()) {
        if (b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' || b[at + 3] != 'S') {
            ++at;
            continue;
        }
        size_t segments = b[at + 26];
        size_t header = 27 + segments;
        if (at + header > b.size())
            return;
        // The segment table holds one length byte per segment. Two segments of 255 and 10 give a
        // header of 29 and a body of 265, so the next page is sought 294 bytes on.
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += b[at + 27 + i];
        if (at + header + body > b.size())
            return;
        // The checksum covers the whole page with its own four bytes taken as zero, so they are
        // cleared before the sum and then filled lowest byte first.
        for (int i = 22; i < 26; ++i)
            b[at + i] = 0;
        uint32_t crc = oggCrc(&b[at], header + body);
        for (int i = 0; i < 4; ++i)
            b[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += header + body;
    }
}

std::vector<std::string> splitParts(const uint8_t* data, size_t size) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at + 2 <= size) {
        size_t n = data[at] | size_t(data[at + 1]) << 8;
        at += 2;
        // Bytes 05 00 41 42 claim five bytes but have two left, so the part is "AB". A lone last
        // byte can't hold a length and is dropped.
        n = std::min(n, size - at);
        parts.emplace_back(reinterpret_cast<const char*>(data + at), n);
        at += n;
    }
    return parts;
}

// Inverse of splitParts for parts of up to 65535 bytes, the most the two length bytes can express.
std::string joinParts(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        out += char(p.size() & 0xFF);
        out += char((p.size() >> 8) & 0xFF);
        out += p;
    }
    return out;
}

} // namespace fuzz
