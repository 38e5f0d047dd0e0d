/*
 * Turns the file manager's directory into live engine resources in one pass of the constructor.
 * Entries are split from archive marks and sorted, then images become textures, fonts are built on
 * those textures, and the remaining entries become sounds, streams or listed names. The order
 * matters: the fonts look their sheets up in the texture map, which the image loop has to fill
 * first. The engine must already be running with its archives mounted.
 */
#include "ArchiveResources.h"

#include <algorithm>
#include <set>

#include "GameFonts.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "object/QelBase.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace u3test {

namespace {

// The size test comes first because the unsigned subtraction would wrap for a string shorter than
// the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Case counts: a name ending in ".TGA" is no image here and ends up in the unknown list.
bool isImage(const std::string& path) { return endsWith(path, ".tga") || endsWith(path, ".jpg"); }

} // namespace

ArchiveResources::ArchiveResources() : owner(new QelBase) {
    // In name order, so that every run registers the same way.
    std::vector<std::string> entries;
    std::set<std::string> all;
    for (const auto& [name, entry] : qel->fileManager->directory) {
        if (name == entry.wadFile) {
            archives.push_back(name); // the mark of a mounted archive, no file of it
            continue;
        }
        entries.push_back(name);
        all.insert(name);
    }
    std::sort(entries.begin(), entries.end());

    // The fonts first: their sheets are textures with the fonts' flags.
    std::map<std::string, int> sheetFlags;
    for (const GameFont& f : gameFonts())
        for (const FontSheet& sheet : f.sheets)
            sheetFlags[sheet.path] = f.flags;
    for (const std::string& path : entries) {
        if (!isImage(path))
            continue;
        auto sheet = sheetFlags.find(path);
        Texture* texture = new Texture(path, sheet == sheetFlags.end() ? 0 : sheet->second);
        owner->add(texture);
        registerResourceFrames(path, texture);
    }
    for (const GameFont& f : gameFonts()) {
        FontQuad* font = new FontQuad;
        owner->add(font);
        // The sheets already exist with their flags, so the callback ignores its second argument.
        // A sheet path without a texture makes at() throw.
        buildGameFont(*font, f, [&](const std::string& path, int) { return textures.at(path); });
        fonts[f.name] = font;
        registerResource(f.name.c_str(), font);
    }

    for (const std::string& path : entries) {
        if (isImage(path))
            continue;
        // "a.tga.ini" gives "a.tga", a skin table if that image is an entry too; any other .ini
        // falls through to unknown.
        std::string image = endsWith(path, ".ini") ? path.substr(0, path.size() - 4) : std::string();
        if (isImage(image) && all.count(image)) {
            // The music test must precede the plain .ogg one, which would match streams as well.
            skinTables.push_back(path);
        } else if (endsWith(path, ".ogg") && path.rfind("./sfx/music/", 0) == 0) {
            SoundStream* stream = new SoundStream(path, true);
            owner->add(stream);
            registerResource(path, stream);
            music.push_back(path);
        } else if (endsWith(path, ".ogg")) {
            Sound* sound = new Sound(path, false, 1);
            owner->add(sound);
            registerResource(path, sound);
            sounds.push_back(path);
        } else {
            unknown.push_back(path);
        }
    }
}

ArchiveResources::~ArchiveResources() { delete owner; }

void ArchiveResources::registerResource(const std::string& name, QelBase* object) {
    qel->resourceManager->addResource(name, object);
    // Counts calls, so a name registered twice counts twice.
    ++namesRegistered;
}

void ArchiveResources::registerResourceFrames(const std::string& name, Texture* texture) {
    textures[name] = texture;
    registerResource(name, texture);
    for (size_t i = 0; i < texture->skins.size(); ++i)
        registerResource(formatString("%s:%d", name.c_str(), (int)i), texture->skins[i]);
}

} // namespace u3test
