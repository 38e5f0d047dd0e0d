#pragma once
// The game's load list as data/manifest.txt holds it (the format is described at the top of
// that file): read by the data makers, the archive list maker, the load-list generator and the
// data checks.
#include <map>
#include <string>
#include <vector>

namespace manifest {

struct Size {
    int width = 0;
    int height = 0;
};

struct Item {
    std::string kind; // texture, image, music, sound, codepage, font, attach, archive, step, extra
    std::string name;
    std::string file; // "-" for none
    int line = 0;
    std::string when = "always"; // always, multi, single, codepage, preload
    int flags = 0;
    int frames = 1;
    std::vector<Size> sizes; // one per frame; empty when the list gives none
    int origin = -1; // origin alignment of the first skin afterwards; -1 for none
    bool registerFrames = true;
    bool loop = false;
    int maxPlays = 2;
    double interval = 0.0;
    bool hasPitch = false;
    float pitchLow = 0.0f, pitchHigh = 0.0f;
    double minSeconds = 0.0, maxSeconds = 0.5;
    std::string archive = "main";
    std::string mount, remount;
    std::map<std::string, std::string> keys; // every key as written

    bool isLoaderItem() const { return kind != "extra" && when != "preload"; }
    bool hasFile() const {
        return file != "-" &&
               (kind == "texture" || kind == "image" || kind == "music" || kind == "sound" || kind == "extra");
    }
    bool isPicture() const { return kind == "texture" || kind == "image"; }
    bool isJpeg() const;
};

struct Manifest {
    std::vector<Item> items;
    std::map<std::string, std::string> settings; // "set" lines
    const Item* find(const std::string& name) const;
};

// Reads the list; on any error returns false with a message naming the line.
bool read(const std::string& path, Manifest& out, std::string& error);
bool parse(const std::string& text, const std::string& where, Manifest& out, std::string& error);

// The archive file name of an archive key: main -> BramboXmasdemo.dat, levels ->
// BramboXmasdemo.dat.levels, codepage -> BramboXmasdemo.dat.<code page word>.
std::string archiveFile(const Manifest& m, const std::string& archive);

} // namespace manifest
