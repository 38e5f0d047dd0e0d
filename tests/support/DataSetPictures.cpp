/*
 * Compares and copies pictures pixel by pixel, fills a test's resource manager from the manifest,
 * and saves a level made by an editing server. The comparisons index both pictures by the first
 * one's size, so the two must match. registerDataSet mounts the levels archive before it makes
 * items from it. writeNewLevel loads the level, lets the caller adjust it, and only then packs it
 * into the file.
 */
#include "DataSetPictures.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "Manifest.h"
#include "app/Global.h"
#include "app/ResourceImage.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "object/QelBase.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace u3test {

// The box starts inside out, so the first difference sets all four edges and equal pictures return
// it empty. Differences at (3,5) and (7,2) give left 3, right 7, top 2, bottom 5.
PixelBox differenceBox(const MemoryImageFile& a, const MemoryImageFile& b) {
    PixelBox box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t i = static_cast<size_t>(y) * a.width + x;
            if (a.pixels[i] == b.pixels[i])
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// A pixel counts once, however many of its channels differ.
long differingPixels(const MemoryImageFile& a, const MemoryImageFile& b) {
    long n = 0;
    for (size_t i = 0; i < static_cast<size_t>(a.width) * a.height; ++i)
        n += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return n;
}

// The box is clamped to the picture and its edges are inclusive; an empty box runs no loop and
// gives 0.
long differingPixels(const MemoryImageFile& a, const MemoryImageFile& b, const PixelBox& within) {
    long n = 0;
    for (int y = std::max(within.top, 0); y <= std::min(within.bottom, a.height - 1); ++y)
        for (int x = std::max(within.left, 0); x <= std::min(within.right, a.width - 1); ++x) {
            const size_t i = static_cast<size_t>(y) * a.width + x;
            n += a.pixels[i] != b.pixels[i] ? 1 : 0;
        }
    return n;
}

std::unique_ptr<MemoryImageFile> copyPicture(const MemoryImageFile& picture) {
    auto copy = std::make_unique<MemoryImageFile>(picture.width, picture.height);
    std::memcpy(copy->pixels, picture.pixels, static_cast<size_t>(picture.width) * picture.height * 4);
    return copy;
}

void DataSetPictures::registerDataSet(bool withLevelsArchive) {
    manifest::Manifest list;
    std::string error;
    // A failed assertion returns from this function only, so the calling test goes on unless it
    // checks for the fatal failure.
    ASSERT_TRUE(manifest::read(std::string(U3_SOURCE_DIR) + "/data/manifest.txt", list, error)) << error;
    if (withLevelsArchive)
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
    for (const manifest::Item& item : list.items) {
        const bool fromLevels = withLevelsArchive && item.archive == "levels";
        // Items of the levels archive pass only when it was asked for, and items with another load
        // time than "always" never do.
        if ((item.archive != "main" && !fromLevels) || item.when != "always")
            continue;
        if (item.kind == "texture") {
            Texture* texture = addTexture(item.file, item.flags, item.name);
            // A negative origin leaves the first frame's origin as addTexture made it.
            if (item.origin >= 0)
                texture->skins[0]->setOrigin(item.origin);
        } else if (item.kind == "sound" || item.kind == "music") {
            // The cast gives both branches of the conditional one common pointer type.
            QelBase* sound = item.kind == "music" ? static_cast<QelBase*>(new SoundStream(item.file, true))
                                                  : new Sound(item.file, item.loop, item.maxPlays);
            global->rootObject->add(sound);
            qel->resourceManager->addResource(item.name, sound);
        } else if (item.kind == "font") {
            addFont(item.name);
        } else if (item.kind == "image") {
            auto* image = new ResourceImage(new MemoryImageFile(item.file, false));
            global->rootObject->add(image);
            qel->resourceManager->addResource(item.name, image);
        }
    }
}

void DataSetPictures::writeNewLevel(const std::function<void(GameController*)>& adjust) {
    MyServer editing("BramboXmasdemo", 1.11, "Player", 2, 4);
    editing.connection = new NetConnection(NetAddress(0x7F000001u, 0));
    editing.bOwnsConnection = true;
    // Set before loadState, so that the level is loaded as an editing server loads it, with the
    // default contents.
    editing.bEditing = true;
    ASSERT_TRUE(editing.loadState(nullptr));
    // Runs before the packet is made, since later changes would not reach the file.
    if (adjust)
        adjust(static_cast<MyRootObject*>(editing.root)->gameController);
    std::unique_ptr<Packet> state(editing.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    std::filesystem::create_directories("levels");
    // The length is passed explicitly because the packet is binary and may hold zero bytes, which
    // would end a plain C string early.
    writeFile("levels/a1.lev", std::string(reinterpret_cast<const char*>(state->start), state->length));
}

} // namespace u3test
