// Makes the build's copies of the game's load list from data/manifest.txt:
//
//   u3_manifestgen lists <manifest> <game list> <code-page list>
//       the archive builder's lists: every file of the list in its archive (a texture with
//       its skin table), the level files' folder, and the test code-page archive's sheets
//   u3_manifestgen loadlist <manifest> <include file>
//       the C++ include the loader compiles: one U3_LOAD_ITEM or U3_LOAD_FONT per line in
//       list order (see the comment at the top of the written file)
//
// A file is written only when its contents change, so that nothing depending on it rebuilds
// for nothing.
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Manifest.h"

namespace {

[[noreturn]] void fail(const std::string& message) {
    fprintf(stderr, "u3_manifestgen: %s\n", message.c_str());
    exit(1);
}

void writeIfChanged(const std::string& path, const std::string& text) {
    std::ifstream old(path, std::ios::binary);
    if (old) {
        std::stringstream s;
        s << old.rdbuf();
        if (s.str() == text)
            return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        fail("cannot write '" + path + "'");
}

std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string lists(const manifest::Manifest& m) {
    std::string text = "# Made from data/manifest.txt by u3_manifestgen; do not edit.\n";
    std::set<std::string> listed;
    for (const char* archive : {"main", "levels"}) {
        text += "archive " + manifest::archiveFile(m, archive) + "\n";
        for (const manifest::Item& item : m.items) {
            if (item.archive != archive)
                continue;
            if (item.kind == "step" && item.name == "levelFiles")
                text += item.file + "\n";
            if (!item.hasFile() || !listed.insert(item.file).second)
                continue;
            text += item.file + "\n";
            if (item.kind == "texture")
                text += item.file + ".ini\n";
        }
    }
    return text;
}

std::string codepageList(const manifest::Manifest& m) {
    auto word = m.settings.find("codepageWord");
    if (word == m.settings.end())
        fail("the list sets no codepageWord");
    return "# Made from data/manifest.txt by u3_manifestgen; do not edit.\narchive " +
           manifest::archiveFile(m, "codepage") + "\n./gfx/font/" + word->second + "/\n";
}

std::string whenName(const std::string& when) {
    std::string upper;
    for (char c : when)
        upper += (char)toupper((unsigned char)c);
    return "WHEN_" + upper;
}

std::string kindName(const std::string& kind) {
    std::string upper;
    for (char c : kind)
        upper += (char)toupper((unsigned char)c);
    return "LOAD_" + upper;
}

std::string number(double v) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.6g", v);
    std::string s = buffer;
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

std::string loadList(const manifest::Manifest& m) {
    std::string text =
        "// The game's load list, made from data/manifest.txt by u3_manifestgen; do not edit.\n"
        "// The includer defines both macros. In list order, one per item:\n"
        "//   U3_LOAD_ITEM(kind, when, name, file, flags, frames, registerFrames, origin, loop, maxPlays,\n"
        "//                minInterval, hasPitch, pitchLow, pitchHigh, mount, remount)\n"
        "//   U3_LOAD_FONT(when, name, spaceWidth, spacing, accentRaiseUpper, accentRaiseLower, useCache,\n"
        "//                cacheFill, composite, sourceCount, texture, firstCode, ...)\n"
        "// kind: LOAD_TEXTURE, LOAD_IMAGE, LOAD_MUSIC, LOAD_SOUND, LOAD_CODEPAGE (file is the pattern\n"
        "// of the sheets: code page, number), LOAD_ATTACH (name is the font, file the name of its\n"
        "// code-page sheets without the number), LOAD_ARCHIVE (name main or levels), LOAD_STEP (name\n"
        "// none, startMusic, levelFiles, settings, language, finish), LOAD_EXTRA (never loaded).\n"
        "// when: WHEN_ALWAYS, WHEN_MULTI, WHEN_SINGLE, WHEN_CODEPAGE, WHEN_PRELOAD (made before the\n"
        "// loader, no loader item). origin -1: none; a font's raise -1: the font's default.\n";
    for (const manifest::Item& item : m.items) {
        if (item.kind == "font") {
            auto key = [&](const char* k, const char* fallback) {
                auto it = item.keys.find(k);
                return it == item.keys.end() ? std::string(fallback) : it->second;
            };
            std::string sources;
            int count = 0;
            std::istringstream in(key("sources", ""));
            std::string source;
            while (std::getline(in, source, ',')) {
                size_t at = source.find('@');
                if (at == std::string::npos)
                    fail("font '" + item.name + "': source '" + source + "' needs @<first code>");
                sources += ", " + quoted(source.substr(0, at)) + ", " + source.substr(at + 1);
                ++count;
            }
            if (!count)
                fail("font '" + item.name + "' has no sources");
            text += "U3_LOAD_FONT(" + whenName(item.when) + ", " + quoted(item.name) + ", " + key("space", "-1") +
                    ", " + key("spacing", "1") + ", " + key("liftUpper", "-1") + ", " + key("liftLower", "-1") + ", " +
                    (key("cache", "1") == "1" ? "true" : "false") + ", " +
                    (key("fill", "0") == "1" ? "true" : "false") + ", " +
                    (key("composite", "1") == "1" ? "true" : "false") + ", " + std::to_string(count) + sources + ")\n";
            continue;
        }
        text += "U3_LOAD_ITEM(" + kindName(item.kind) + ", " + whenName(item.when) + ", " + quoted(item.name) + ", " +
                quoted(item.file == "-" ? "" : item.file) + ", " + std::to_string(item.flags) + ", " +
                std::to_string(item.frames) + ", " + (item.registerFrames ? "true" : "false") + ", " +
                std::to_string(item.origin) + ", " + (item.loop ? "true" : "false") + ", " +
                std::to_string(item.maxPlays) + ", " + number(item.interval) + ", " +
                (item.hasPitch ? "true" : "false") + ", " + number(item.pitchLow) + "f, " + number(item.pitchHigh) +
                "f, " + quoted(item.mount) + ", " + quoted(item.remount) + ")\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "lists" && argc == 5) || (mode == "loadlist" && argc == 4))) {
        fprintf(stderr, "usage: u3_manifestgen lists <manifest> <game list> <code-page list>\n"
                        "       u3_manifestgen loadlist <manifest> <include file>\n");
        return 2;
    }
    manifest::Manifest m;
    std::string error;
    if (!manifest::read(argv[2], m, error))
        fail(error);
    if (mode == "lists") {
        writeIfChanged(argv[3], lists(m));
        writeIfChanged(argv[4], codepageList(m));
    } else {
        writeIfChanged(argv[3], loadList(m));
    }
    return 0;
}
