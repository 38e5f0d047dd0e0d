#pragma once
// An ini text held in memory as named sections of key and value strings: the engine
// configuration, the static configuration beside the program and the skin tables.
//
// Syntax: lines trimmed of " \t\r\n", empty ones skipped; a line without "=" is a section
// header (its first and last characters are dropped); "key=value" splits at the first "=" with
// nothing else trimmed; entries before any header belong to the section with the empty name; a
// key's first value wins. Booleans are "Yes"/"No" (true when the value starts with 'Y'),
// integers "%d", doubles "%.8lf". Every call that names a section creates it.
#include <unordered_map>

#include "engine/UString.h"

class MemoryIniFile {
public:
    // Reads the file through the file manager when it exists there; a missing file gives an
    // empty ini. On the disk, something at the path that cannot be read as a file (a folder, a
    // file without read permission) gives an empty ini too, and readRefusal says why.
    explicit MemoryIniFile(const UString& path);
    virtual ~MemoryIniFile();

    // Replaces the contents by the parsed text (what the constructor does with the file).
    void parse(const UString& text);

    bool hasKey(const UString& section, const UString& key);
    // A missing key is fatal: "Key '%s' could not be found in section '%s'.".
    UString getString(const UString& section, const UString& key);
    bool getBool(const UString& section, const UString& key);
    int32_t getInt(const UString& section, const UString& key);
    double getDouble(const UString& section, const UString& key);

    void setString(const UString& section, const UString& key, const UString& value);
    void setBool(const UString& section, const UString& key, bool value);
    void setInt(const UString& section, const UString& key, int32_t value);
    void setDouble(const UString& section, const UString& key, double value);
    void removeKey(const UString& section, const UString& key);

    // A number read from outside, checked against [lowest, highest] as its text stands: an
    // integer too large for 32 bits, or a double that is not a number, is out of range too. True
    // with *value set when it lies in the range; false, *value untouched, when not. A missing key
    // is fatal as in getString; a text that is no number reads as 0, as in getInt and getDouble.
    bool getIntInRange(const UString& section, const UString& key, int32_t lowest, int32_t highest, int32_t* value);
    bool getDoubleInRange(const UString& section, const UString& key, double lowest, double highest, double* value);
    // A required key whose value out of [lowest, highest] gives fallback, with a "WARNING: " log
    // line (the static configuration).
    int32_t getInt(const UString& section, const UString& key, int32_t lowest, int32_t highest, int32_t fallback);
    double getDouble(const UString& section, const UString& key, double lowest, double highest, double fallback);

    // The configuration rule: the member holds its default; a missing key is written with it,
    // then the member is read back through the same conversion as a stored value. Numbers are
    // range-checked: a value outside [lowest, highest] gives the default, with a "WARNING: " log
    // line, and the default replaces it in the file.
    void configString(const UString& section, const UString& key, UString& member);
    void configBool(const UString& section, const UString& key, bool& member);
    void configInt(const UString& section, const UString& key, int32_t& member, int32_t lowest, int32_t highest);
    void configDouble(const UString& section, const UString& key, double& member, double lowest, double highest);

    // The whole ini as written: "[section]", "key=value" lines, an empty line after each section.
    UString toText() const;
    // Writes the file through a temporary file renamed into place, so that a failed write
    // leaves the previous file whole; a failure is logged as a warning. Returns success.
    bool save();

    const UString& getPath() const { return path; }
    // Why the file that is at the path could not be read; empty when it was read or is not there.
    const UString& getReadRefusal() const { return readRefusal; }
    // The number of sections, empty ones included (a skin table numbers its sections from 0).
    int getSectionCount() const { return static_cast<int>(sections.size()); }

private:
    using Section = std::unordered_map<UString, UString, UStringHash>;
    Section& section(const UString& name);
    void warnOutOfRange(const UString& section, const UString& key, const UString& range, const UString& used);

    UString path;
    UString readRefusal;
    std::unordered_map<UString, Section, UStringHash> sections;
};
