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
    // empty ini.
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

    // The configuration rule: the member holds its default; a missing key is written with it,
    // then the member is read back through the same conversion as a stored value.
    void configString(const UString& section, const UString& key, UString& member);
    void configBool(const UString& section, const UString& key, bool& member);
    void configInt(const UString& section, const UString& key, int32_t& member);
    void configDouble(const UString& section, const UString& key, double& member);

    // The whole ini as written: "[section]", "key=value" lines, an empty line after each section.
    UString toText() const;
    // Writes the file through a temporary file renamed into place, so that a failed write
    // leaves the previous file whole; a failure is logged as a warning. Returns success.
    bool save();

    const UString& getPath() const { return path; }
    // The number of sections, empty ones included (a skin table numbers its sections from 0).
    int getSectionCount() const { return static_cast<int>(sections.size()); }

private:
    using Section = std::unordered_map<UString, UString, UStringHash>;
    Section& section(const UString& name);

    UString path;
    std::unordered_map<UString, Section, UStringHash> sections;
};
