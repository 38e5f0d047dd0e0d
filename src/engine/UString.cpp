/*
 * Hashes, formats, parses and edits strings. The editing helpers change their argument in place,
 * and both public formatters go through vformatString, which does the actual printing. Parsing
 * falls back to zero, so a caller can't tell unreadable text from a real 0.
 */
#include "UString.h"

#include <cctype>
#include <cstdio>

uint32_t hashUString(const char* s) {
    uint32_t h = 0;
    // "ab" gives 5 * 97 + 98 = 583; a byte of 0xFF counts as -1 and wraps in the unsigned sum.
    for (; *s; ++s)
        h = 5 * h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*s)));
    return h;
}

void vformatString(UString& destination, const char* format, va_list args) {
    char buffer[FORMAT_BUFFER_SIZE];
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    // After a formatting error the buffer's content can't be relied on, so the result becomes
    // empty.
    if (n < 0)
        buffer[0] = 0;
    destination.assign(buffer);
}

UString formatString(const char* format, ...) {
    UString s;
    va_list args;
    va_start(args, format);
    vformatString(s, format, args);
    va_end(args);
    return s;
}

void formatStringInto(UString& destination, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vformatString(destination, format, args);
    va_end(args);
}

int32_t stringToInt(const UString& text) {
    int v = 0;
    if (sscanf(text.c_str(), "%d", &v) != 1)
        return 0;
    return v;
}

double stringToDouble(const UString& text) {
    double v = 0.0;
    if (sscanf(text.c_str(), "%lf", &v) != 1)
        return 0.0;
    return v;
}

void replaceAll(UString& text, const UString& search, const UString& replacement) {
    // An empty search matches at every position, so the loop below would never end.
    if (search.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(search, pos)) != std::string::npos) {
        text.replace(pos, search.size(), replacement);
        // Stepping over the inserted text keeps it from being searched again: "a" to "aa" would
        // otherwise grow forever.
        pos += replacement.size();
    }
}

void toLower(UString& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

void toUpper(UString& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

void trim(UString& text) {
    static const char* const set = " \t\r\n";
    size_t last = text.find_last_not_of(set);
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    // A character outside the set is known to exist here, so the search can't return npos.
    text.erase(0, text.find_first_not_of(set));
}

UString printablePart(const UString& text, size_t most) {
    UString part;
    for (size_t i = 0; i < text.size() && i < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        part += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    if (text.size() > most)
        part += "...";
    return part;
}

UString extractLine(UString& text) {
    size_t lf = text.find('\n');
    // Without a line feed the whole text is the last line, and a trailing '\r' stays on it.
    if (lf == std::string::npos) {
        UString all = text;
        text.clear();
        return all;
    }
    UString line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    text.erase(0, lf + 1);
    return line;
}
