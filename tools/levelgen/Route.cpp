/*
 * Turns a route written as text into timed presses of the pig's controls, and answers from them
 * which controls are held at a frame. The text is split at whitespace, and each word, such as
 * R10-25, becomes one press. Presses are half-open throughout: from is the first frame held, until
 * the first one released. The queries rely on that, but not on any order among the presses.
 */
#include "Route.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace levelgen {

namespace {

bool controlOf(char letter, Control& control) {
    switch (letter) {
    case 'L': control = Control::Left; return true;
    case 'R': control = Control::Right; return true;
    case 'J': control = Control::Jump; return true;
    case 'C': control = Control::Carry; return true;
    case 'U': control = Control::Use; return true;
    default: return false;
    }
}

// Reads a frame number from word at position at; false when there is none or it is too large.
bool readFrame(const std::string& word, size_t& at, int& frame) {
    const size_t start = at;
    long value = 0;
    while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) {
        // Checking after each digit keeps value far below overflow however long the number is;
        // 10000000 itself still passes.
        value = value * 10 + (word[at] - '0');
        if (value > 10000000)
            return false;
        ++at;
    }
    frame = static_cast<int>(value);
    return at > start;
}

} // namespace

// On failure presses keeps the words read before the bad one, so use it only when this returns
// true.
bool parseRoute(const std::string& text, std::vector<Press>& presses, std::string& error) {
    presses.clear();
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        Press press{};
        size_t at = 1;
        if (!controlOf(word[0], press.control)) {
            error = "unknown control in '" + word + "'";
            return false;
        }
        if (!readFrame(word, at, press.from)) {
            error = "no frame in '" + word + "'";
            return false;
        }
        // A lone frame is a press of one frame: J30 is down at frame 30 only.
        press.until = press.from + 1;
        if (at < word.size() && word[at] == '-') {
            ++at;
            if (!readFrame(word, at, press.until)) {
                error = "no end frame in '" + word + "'";
                return false;
            }
        }
        if (at != word.size()) {
            error = "'" + word + "' is not a press";
            return false;
        }
        if (press.until <= press.from) {
            error = "'" + word + "' ends before it starts";
            return false;
        }
        // Touching presses pass: after R10-20, R20-30 is accepted but R19-30 is refused.
        for (const Press& other : presses)
            if (other.control == press.control && other.from < press.until && press.from < other.until) {
                error = "'" + word + "' overlaps an earlier press of its control";
                return false;
            }
        presses.push_back(press);
    }
    return true;
}

bool isDown(const std::vector<Press>& presses, Control control, int frame) {
    return std::any_of(presses.begin(), presses.end(),
                       [&](const Press& p) { return p.control == control && p.from <= frame && frame < p.until; });
}

// The first frame from which nothing is held any more, 0 for an empty route.
int routeEnd(const std::vector<Press>& presses) {
    int end = 0;
    for (const Press& p : presses)
        end = std::max(end, p.until);
    return end;
}

} // namespace levelgen
