/*
 * Turns the line-based load list into a Manifest of settings and checked items, and answers
 * lookups on the result. Control runs from read, which loads the whole file, to parse, which
 * splits each line into words: a kind, a name, a file, then key=value words. An item starts from
 * the defaults in the header, its keys change them, and checks that need the whole line run before
 * it is stored. The first bad line ends the parse with false and a message. The kinds and the
 * values of some keys are checked against fixed sets, so a new one must be added there first.
 */
#include "Manifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace manifest {

namespace {

// Takes "64x32" apart at the first x into 64 and 32. Zero, negative and non-numeric sides are
// refused. The size may be half written on failure, so use it only after true.
bool parseSize(const std::string& text, Size& size) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    try {
        size.width = std::stoi(text.substr(0, x));
        size.height = std::stoi(text.substr(x + 1));
    } catch (...) {
        // std::stoi throws on text without a leading number or out of int range; here that becomes
        // a plain false.
        return false;
    }
    return size.width > 0 && size.height > 0;
}

// An empty text gives no parts, and a separator at the very end adds no empty part; one in the
// middle does.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

const std::set<std::string> KINDS = {"texture", "image",  "music",   "sound", "codepage",
                                     "font",    "attach", "archive", "step",  "extra"};
const std::set<std::string> WHEN = {"always", "multi", "single", "codepage", "preload"};
const std::set<std::string> ARCHIVES = {"main", "levels", "codepage"};

} // namespace

// The name must be longer than the suffix itself, and the comparison is case-sensitive.
bool Item::isJpeg() const { return file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0; }

// The first match in list order wins; a step or archive of the same name is passed over. The
// pointer leads into items, so adding items can invalidate it.
const Item* Manifest::find(const std::string& name) const {
    for (const Item& item : items)
        if (item.name == name &&
            (item.isPicture() || item.kind == "music" || item.kind == "sound" || item.kind == "font"))
            return &item;
    return nullptr;
}

// Appends to out without clearing it, so after a failure the items and settings of the earlier
// lines remain there.
bool parse(const std::string& text, const std::string& where, Manifest& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    // The count is raised for blank and comment lines too, so messages give the line as an editor
    // shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        std::string at = where + ":" + std::to_string(number) + ": ";
        if (kind == "set") {
            std::string key, value;
            if (!(words >> key >> value)) {
                error = at + "set needs a key and a value";
                return false;
            }
            // A later set of the same key replaces the earlier value.
            out.settings[key] = value;
            continue;
        }
        if (!KINDS.count(kind)) {
            error = at + "unknown kind '" + kind + "'";
            return false;
        }
        Item item;
        item.kind = kind;
        item.line = number;
        if (!(words >> item.name >> item.file)) {
            error = at + "an item needs a name and a file ('-' for none)";
            return false;
        }
        // Set ahead of the key loop so that a seconds key can still override them.
        if (kind == "sound") {
            item.minSeconds = 0.0;
            item.maxSeconds = 0.5;
        }
        if (kind == "music")
            item.loop = true;
        std::string word;
        while (words >> word) {
            // Only the first "=" splits the word; a bare word such as "loop" becomes a key with an
            // empty value.
            size_t eq = word.find('=');
            std::string key = word.substr(0, eq);
            std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
            // Keys without a branch below are not refused but kept here; the load-list generator
            // reads a font's sources and spacing from this map.
            item.keys[key] = value;
            // Failed number conversions and the explicit throws end in the same handler, which
            // builds its message from key and value, not from the exception's text.
            try {
                if (key == "when") {
                    item.when = value;
                    if (!WHEN.count(value))
                        throw std::invalid_argument("when");
                } else if (key == "flags") {
                    item.flags = std::stoi(value);
                } else if (key == "frames") {
                    item.frames = std::stoi(value);
                    if (item.frames < 1)
                        throw std::invalid_argument("frames");
                } else if (key == "size") {
                    Size s;
                    if (!parseSize(value, s))
                        throw std::invalid_argument("size");
                    // Held as a single entry for now, since frames may come later on the line.
                    item.sizes.assign(1, s);
                } else if (key == "sizes") {
                    item.sizes.clear();
                    for (const std::string& part : split(value, ',')) {
                        Size s;
                        if (!parseSize(part, s))
                            throw std::invalid_argument("sizes");
                        item.sizes.push_back(s);
                    }
                } else if (key == "origin") {
                    item.origin = std::stoi(value);
                } else if (key == "reg") {
                    if (value != "alone" && value != "frames")
                        throw std::invalid_argument("reg");
                    item.registerFrames = value == "frames";
                } else if (key == "loop") {
                    item.loop = true;
                } else if (key == "max") {
                    item.maxPlays = std::stoi(value);
                } else if (key == "interval") {
                    item.interval = std::stod(value);
                } else if (key == "pitch") {
                    std::vector<std::string> p = split(value, ',');
                    if (p.size() != 2)
                        throw std::invalid_argument("pitch");
                    item.hasPitch = true;
                    item.pitchLow = std::stof(p[0]);
                    item.pitchHigh = std::stof(p[1]);
                } else if (key == "seconds") {
                    std::vector<std::string> p = split(value, ',');
                    if (p.size() != 2)
                        throw std::invalid_argument("seconds");
                    item.minSeconds = std::stod(p[0]);
                    item.maxSeconds = std::stod(p[1]);
                } else if (key == "archive") {
                    item.archive = value;
                    if (!ARCHIVES.count(value))
                        throw std::invalid_argument("archive");
                } else if (key == "mount") {
                    item.mount = value;
                } else if (key == "remount") {
                    item.remount = value;
                }
            } catch (const std::exception&) {
                error = at + "bad value '" + value + "' of key '" + key + "'";
                return false;
            }
        }
        // Done after the keys, so it overrides an archive key on the line.
        if (kind == "codepage")
            item.archive = "codepage";
        if (item.isPicture()) {
            // With frames=3, size=64x64 becomes three equal sizes. Two entries in sizes with
            // frames=3 stay two and fail the next check; no sizes at all passes.
            if (item.sizes.size() == 1 && item.frames > 1)
                item.sizes.assign((size_t)item.frames, item.sizes[0]);
            if (!item.sizes.empty() && (int)item.sizes.size() != item.frames) {
                error = at + "'" + item.name + "' lists " + std::to_string(item.sizes.size()) + " sizes for " +
                        std::to_string(item.frames) + " frames";
                return false;
            }
            if (kind == "image" && item.frames != 1) {
                error = at + "an image has one frame";
                return false;
            }
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Kinds for which hasFile is false, such as step, may put other text in the file
        // word.
        if (item.hasFile() && item.file.rfind("./", 0) != 0) {
            error = at + "file '" + item.file + "' must start with ./";
            return false;
        }
        out.items.push_back(item);
    }
    return true;
}

// The path is passed on as the prefix of parse's messages, giving path:line: ahead of the text.
bool read(const std::string& path, Manifest& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read '" + path + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, out, error);
}

// Any key other than levels and codepage gets the main archive's name. Without a codepageWord
// setting the suffix is "codepage" itself.
std::string archiveFile(const Manifest& m, const std::string& archive) {
    if (archive == "levels")
        return "BramboXmasdemo.dat.levels";
    if (archive == "codepage") {
        auto word = m.settings.find("codepageWord");
        return "BramboXmasdemo.dat." + (word == m.settings.end() ? std::string("codepage") : word->second);
    }
    return "BramboXmasdemo.dat";
}

} // namespace manifest
