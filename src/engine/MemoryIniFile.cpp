/*
 * Keeps an ini text as a map of sections, each a map of key and value strings, and converts to and
 * from numbers and booleans only at the moment of a get or set. The constructor picks the source,
 * disk or archives, and passes the text to parse(); typed getters go through getString() and typed
 * setters through setString(), so the stored strings are the single state. The config calls join
 * both directions: they write a missing default, then read it back. Changes stay in memory until
 * save() writes toText() to the path.
 */
#include "engine/MemoryIniFile.h"

#include <cerrno>
#include <cstdlib>

#include "engine/FileManager.h"
#include "engine/FileStream.h"
#include "engine/Log.h"
#include "engine/MemoryFile.h"
#include "engine/Platform.h"

MemoryIniFile::MemoryIniFile(const UString& p) : path(p) {
    // Through the file manager (the archives, or the disk while it is told so); tools and
    // tests without one read the disk.
    FileManager* files = FileManager::get();
    // Without a file manager, with the archives switched off or with the disk forced, the path
    // refers to the disk, and only then can a refusal be recorded by this check.
    const bool disk = !files || !files->bUseWad || files->bForceDisk;
    // Whatever stands at the path on the disk is either read whole or told of: taken for no
    // file, it would be written over with defaults.
    if (disk && pathExists(path)) {
        // Opened only to learn whether it can be; the contents are read further down. Returning
        // here leaves the sections empty, so a caller has to look at the refusal to tell this from
        // a missing file.
        FileStream probe(path, FILESTREAM_READ);
        if (!probe.bOk) {
            readRefusal = isFolder(path) ? "it is a folder, not a file" : "it cannot be opened for reading";
            return;
        }
    }
    if (files) {
        if (!files->exists(path))
            return;
        MemoryFile file(path, files);
        // The size is passed along, so the text needs no terminating zero and may contain zero
        // bytes.
        parse(UString(reinterpret_cast<const char*>(file.data), static_cast<size_t>(file.size)));
        return;
    }
    FileStream file(path, FILESTREAM_READ);
    if (!file.bOk)
        return;
    UString text(static_cast<size_t>(file.size > 0 ? file.size : 0), '\0');
    // A short read is not parsed at all: half a file would look like a whole one with keys
    // missing.
    if (file.size > 0 && file.read(text.data(), file.size) != file.size) {
        readRefusal = "it cannot be read to its end";
        return;
    }
    parse(text);
}

MemoryIniFile::~MemoryIniFile() {}

// Cuts the text at each '\n'. A last line without one ends at the text's size, and start then lies
// one past it, which ends the loop. The old sections are dropped first, so nothing is merged with
// them.
void MemoryIniFile::parse(const UString& text) {
    sections.clear();
    UString current;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        UString line = text.substr(start, end - start);
        start = end + 1;
        trim(line);
        if (line.empty())
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // For "[Video]", 7 characters, this takes 5 from index 1 and gives "Video". The
            // brackets are not checked, and a one-character line selects the section with the
            // empty name.
            current = line.size() >= 2 ? UString(line.substr(1, line.size() - 2)) : UString();
            // Creates the section even when no entry follows, so that it is counted; a header that
            // occurs again continues the same section.
            section(current);
            continue;
        }
        // emplace keeps the first value of a key that occurs twice.
        section(current).emplace(line.substr(0, eq), line.substr(eq + 1));
    }
}

// The map's operator[] inserts a missing section, so even a lookup by hasKey() can raise the
// section count and add a header to the saved text.
MemoryIniFile::Section& MemoryIniFile::section(const UString& name) { return sections[name]; }

bool MemoryIniFile::hasKey(const UString& s, const UString& key) { return section(s).count(key) != 0; }

UString MemoryIniFile::getString(const UString& s, const UString& key) {
    Section& sec = section(s);
    auto it = sec.find(key);
    if (it == sec.end())
        QEL_ERROR("Key '%s' could not be found in section '%s'.", key.c_str(), s.c_str());
    return it->second;
}

bool MemoryIniFile::getBool(const UString& s, const UString& key) {
    UString v = getString(s, key);
    // Only the first character counts, and its case matters: "Yes" and "Y" are true, "yes" and "1"
    // are false.
    return !v.empty() && v[0] == 'Y';
}

int32_t MemoryIniFile::getInt(const UString& s, const UString& key) { return stringToInt(getString(s, key)); }

double MemoryIniFile::getDouble(const UString& s, const UString& key) { return stringToDouble(getString(s, key)); }

void MemoryIniFile::setString(const UString& s, const UString& key, const UString& value) {
    Section& sec = section(s);
    // emplace does not overwrite, so without the erase an existing key would keep its old value.
    sec.erase(key);
    sec.emplace(key, value);
}

void MemoryIniFile::setBool(const UString& s, const UString& key, bool value) {
    setString(s, key, value ? "Yes" : "No");
}

void MemoryIniFile::setInt(const UString& s, const UString& key, int32_t value) {
    setString(s, key, formatString("%d", value));
}

void MemoryIniFile::setDouble(const UString& s, const UString& key, double value) {
    setString(s, key, formatString("%.8lf", value));
}

void MemoryIniFile::removeKey(const UString& s, const UString& key) { section(s).erase(key); }

bool MemoryIniFile::getIntInRange(const UString& s, const UString& key, int32_t lowest, int32_t highest,
                                  int32_t* value) {
    // Read wider than the result, so that a number too large for it is seen as such (the "%d"
    // of getInt would not tell); within the range both read the same.
    UString text = getString(s, key);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success; a leftover ERANGE would
    // reject a good number.
    errno = 0;
    long long v = strtoll(text.c_str(), &end, 10);
    if (end == text.c_str())
        v = 0;
    // With a range of 0..100, "3000000000" is read in full and refused, and "12abc" reads as 12.
    // Text without a number has become 0 and must still lie in the range.
    if (errno == ERANGE || v < lowest || v > highest)
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

bool MemoryIniFile::getDoubleInRange(const UString& s, const UString& key, double lowest, double highest,
                                     double* value) {
    double v = getDouble(s, key);
    if (!(v >= lowest && v <= highest)) // also false for a value that is not a number
        return false;
    *value = v;
    return true;
}

void MemoryIniFile::warnOutOfRange(const UString& s, const UString& key, const UString& range, const UString& used) {
    qelLog("MemoryIniFile", "WARNING: Value '%s' of key '%s' in section '%s' is outside %s; using %s.",
           getString(s, key).c_str(), key.c_str(), s.c_str(), range.c_str(), used.c_str());
}

int32_t MemoryIniFile::getInt(const UString& s, const UString& key, int32_t lowest, int32_t highest, int32_t fallback) {
    // Starts as the fallback because a refused value leaves it untouched. Unlike configInt(), this
    // does not change the stored text.
    int32_t value = fallback;
    if (!getIntInRange(s, key, lowest, highest, &value))
        warnOutOfRange(s, key, formatString("%d..%d", lowest, highest), formatString("%d", fallback));
    return value;
}

double MemoryIniFile::getDouble(const UString& s, const UString& key, double lowest, double highest, double fallback) {
    double value = fallback;
    if (!getDoubleInRange(s, key, lowest, highest, &value))
        warnOutOfRange(s, key, formatString("%g..%g", lowest, highest), formatString("%g", fallback));
    return value;
}

void MemoryIniFile::configString(const UString& s, const UString& key, UString& member) {
    if (!hasKey(s, key))
        setString(s, key, member);
    member = getString(s, key);
}

void MemoryIniFile::configBool(const UString& s, const UString& key, bool& member) {
    if (!hasKey(s, key))
        setBool(s, key, member);
    member = getBool(s, key);
}

// An out-of-range value is replaced in the file by the default, so that the warning is not
// repeated at every start.
void MemoryIniFile::configInt(const UString& s, const UString& key, int32_t& member, int32_t lowest, int32_t highest) {
    // The default has to pass its own range, since a missing key is stored with it and then
    // checked like any other value.
    QEL_ASSERT(member>=lowest && member<=highest);
    if (!hasKey(s, key))
        setInt(s, key, member);
    if (getIntInRange(s, key, lowest, highest, &member))
        return;
    // The warning comes before the replacement because it reads the refused text back from the
    // section. The member still holds its default here.
    warnOutOfRange(s, key, formatString("%d..%d", lowest, highest), formatString("%d", member));
    setInt(s, key, member);
}

// Works as configInt() does, but storing rounds to eight decimals: a default of 0.123456789 with a
// missing key comes back as 0.12345679.
void MemoryIniFile::configDouble(const UString& s, const UString& key, double& member, double lowest, double highest) {
    QEL_ASSERT(member>=lowest && member<=highest);
    if (!hasKey(s, key))
        setDouble(s, key, member);
    if (getDoubleInRange(s, key, lowest, highest, &member))
        return;
    warnOutOfRange(s, key, formatString("%g..%g", lowest, highest), formatString("%g", member));
    setDouble(s, key, member);
}

// Sections and keys come out in the order of the hash maps, which need not be that of the text
// they were parsed from.
UString MemoryIniFile::toText() const {
    UString text;
    for (const auto& [name, sec] : sections) {
        text += "[" + name + "]\n";
        for (const auto& [key, value] : sec)
            text += key + "=" + value + "\n";
        text += "\n";
    }
    return text;
}

bool MemoryIniFile::save() {
    UString text = toText();
    return writeFileAtomically(path, text.data(), static_cast<int32_t>(text.size()));
}
