#pragma once
// What every fuzz harness shares: the fatal path turned into a refusal of the input, inputs
// handed to the engine as files, and Ogg pages whose checksums are made right again after a
// mutation, so that the decoder behind them is reached.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Clock.h"

namespace fuzz {

// A clock whose time stands still unless the harness moves it, so every run of an input is the
// same.
class StillClock : public Clock {
public:
    uint32_t now() const override { return ticks; }
    void sleep(uint32_t milliseconds) override { ticks += milliseconds; }
    uint32_t ticks = 1000000;
};

// Thrown in place of ending the process when the engine takes its fatal path: for a file it
// cannot read that is a clean refusal naming the file, not a fault.
struct Refused {};

// Once per process: the fatal path throws Refused, log and console lines go nowhere.
void setUp();

// Leak tracking off for the object's life: what is allocated meanwhile is never reported.
struct LeakTrackingOff {
    LeakTrackingOff();
    ~LeakTrackingOff();
};

// Runs the step; a refusal through the fatal path counts as a handled input, true when the
// step finished. A refused input leaves behind what the fatal path leaves to the end of the
// process, which is no leak; so the step runs first with leak tracking off, and only when it
// was not refused once more with tracking on. Steps therefore make all they work on themselves.
template <class Step>
bool refusedOrDone(Step step) {
    try {
        LeakTrackingOff off;
        step();
    } catch (const Refused&) {
        return false;
    }
    try {
        step();
    } catch (const Refused&) {
        return false;
    }
    return true;
}

// Writes the bytes to name inside this process's own temporary folder; the path.
std::string writeFile(const std::string& name, const uint8_t* data, size_t size);

// Recomputes the checksum of every complete Ogg page in the bytes (pages are found by their
// capture pattern; a page cut short is left as it is).
void fixOggChecksums(std::vector<uint8_t>& bytes);

// An input split into parts: each part is a 16-bit little-endian length followed by that many
// bytes; a length past the end takes what is left.
std::vector<std::string> splitParts(const uint8_t* data, size_t size);
std::string joinParts(const std::vector<std::string>& parts);

} // namespace fuzz
