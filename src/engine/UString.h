#pragma once
// The program's string and its free helpers. Texts are single-byte; the language table
// chooses the code page.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#define U3_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

class UString : public std::string {
public:
    UString() = default;
    UString(const char* s) : std::string(s ? s : "") {}
    UString(const char* s, size_t n) : std::string(s, n) {}
    UString(const std::string& s) : std::string(s) {}
    UString(std::string&& s) : std::string(std::move(s)) {}
    UString(size_t n, char c) : std::string(n, c) {}
};

// The hash every table keyed by a UString uses: h = 5*h + c over the bytes up to the first
// zero, c taken as a signed byte, wrapping at 32 bits.
uint32_t hashUString(const char* s);
struct UStringHash {
    size_t operator()(const std::string& s) const { return hashUString(s.c_str()); }
};

// printf-style formatting into a 65,536-byte buffer; a longer result is truncated.
enum { FORMAT_BUFFER_SIZE = 65536 };
UString formatString(const char* format, ...) U3_PRINTF(1, 2);
void formatStringInto(UString& destination, const char* format, ...) U3_PRINTF(2, 3);
void vformatString(UString& destination, const char* format, va_list args) U3_PRINTF(2, 0);

int32_t stringToInt(const UString& text); // "%d"; 0 when no number can be read
double stringToDouble(const UString& text); // "%lf"; 0.0 when no number can be read
void replaceAll(UString& text, const UString& search, const UString& replacement);
void toLower(UString& text);
void toUpper(UString& text);
void trim(UString& text); // strips " \t\r\n" at both ends
UString extractLine(UString& text); // removes and returns the first line
// Text from outside as a message may quote it: at most `most` characters, every byte outside
// printable ASCII shown as '?', and "..." after a text that was cut.
UString printablePart(const UString& text, size_t most = 40);

// Tables keyed by a UString hash it the engine's way by default.
template <>
struct std::hash<UString> {
    size_t operator()(const UString& s) const { return hashUString(s.c_str()); }
};
