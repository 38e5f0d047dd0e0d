// Every resource of the load list made through the engine's own classes in a real window with
// the dummy audio driver, as the loader will make them: textures with their skins, images,
// sounds, music streams, the six fonts and the test code page's sheets. A file the engine
// refuses ends the test program through the fatal path.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "Manifest.h"
#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

// Runs a real engine on a temporary data folder. The base class gives the display requirement, and
// owner is the parent of the resources that the test makes.
class DataSetResources : public ::testing::Test, u3test::NeedsDisplay {
protected:
    // The configuration files are written before the engine is made, so that it finds them when it
    // starts; the window must not go full screen.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(manifest::read(std::string(U3_SOURCE_DIR) + "/data/manifest.txt", list, error)) << error;
        u3test::writeStaticConfig(app.workPath());
        std::filesystem::create_directories(app.dataPath() + "/1.11");
        u3test::writeFile(app.dataPath() + "/1.11/BramboXmasdemo.cfg", "[QelGraphics]\nbFullScreen=No\n");
        // The engine is used through the qel pointer from here on, which is also what TearDown
        // deletes.
        new Qel();
        owner = new QelBase;
    }
    // Resources go before the engine that they were made with: first the loose images, then the
    // owner, then the engine itself.
    void TearDown() override {
        images.clear();
        delete owner;
        delete qel;
    }
    // Adds the object to the owner and enters it under its name, which is how fonts and attach
    // items find their textures later.
    void registerResource(const std::string& name, QelBase* object) {
        owner->add(object);
        qel->resourceManager->addResource(name, object);
    }
    // The code page archive lies in a directory of its own, the others in the game folder.
    std::string archive(const std::string& key) {
        if (key == "codepage")
            return std::string(U3_CODEPAGE_ARCHIVE_DIR) + "/" + manifest::archiveFile(list, key);
        return std::string(U3_GAME_DIR) + "/" + manifest::archiveFile(list, key);
    }

    u3test::ScopedAppData app;
    u3test::FakeClock clock;
    manifest::Manifest list;
    QelBase* owner = nullptr;
    std::vector<std::unique_ptr<MemoryImageFile>> images;
};

} // namespace

TEST_F(DataSetResources, EveryResourceOfTheListIsMadeByTheEngine) {
    // Without a real graphics device the textures would not be put to the test, so the run stops
    // here.
    ASSERT_FALSE(QelGraphics::nullDeviceInUse());
    // The main archive is mounted before the loop, as items may need its files before the list
    // mentions an archive.
    qel->fileManager->useWad(archive("main"));
    const std::string word = list.settings.at("codepageWord");
    int textures = 0, sounds = 0, music = 0, fonts = 0, codePageSheets = 0;
    // The order of the list matters: an archive item mounts files for the items after it, a font
    // looks up textures already registered, and an attach item needs both its font and the sheets.
    for (const manifest::Item& item : list.items) {
        SCOPED_TRACE(item.name);
        if (item.kind == "archive") {
            qel->fileManager->useWad(archive(item.name));
        } else if (item.kind == "texture") {
            Texture* texture = new Texture(item.file, item.flags);
            ASSERT_EQ((int)texture->skins.size(), item.frames);
            registerResource(item.name, texture);
            // Each frame also gets a name of its own, numbered from 0: the third skin of a texture
            // "bee" would be "bee:2".
            if (item.registerFrames)
                for (size_t i = 0; i < texture->skins.size(); ++i)
                    qel->resourceManager->addResource(formatString("%s:%d", item.name.c_str(), (int)i),
                                                      texture->skins[i]);
            // A negative origin means that the list sets none, so the first skin keeps its own.
            if (item.origin >= 0)
                texture->skins[0]->setOrigin(item.origin);
            ++textures;
        } else if (item.kind == "image") {
            images.push_back(std::make_unique<MemoryImageFile>(item.file, false));
            EXPECT_EQ(images.back()->width, item.sizes[0].width);
            EXPECT_EQ(images.back()->height, item.sizes[0].height);
        } else if (item.kind == "sound") {
            Sound* sound = new Sound(item.file, item.loop, item.maxPlays);
            sound->minInterval = item.interval;
            sound->pitchMin = item.pitchLow;
            sound->pitchMax = item.pitchHigh;
            registerResource(item.name, sound);
            ++sounds;
        } else if (item.kind == "music") {
            registerResource(item.name, new SoundStream(item.file, true));
            ++music;
        } else if (item.kind == "codepage") {
            // The test code page's sheets, from its own archive, while they exist.
            if (item.mount == "codepage")
                qel->fileManager->useWad(archive("codepage"));
            // Pages count from 1 and end at the first number without a file; a family lacking page
            // 1 adds no sheet.
            for (int i = 1; qel->fileManager->exists(formatString(item.file.c_str(), word.c_str(), i)); ++i) {
                Texture* sheet = new Texture(formatString(item.file.c_str(), word.c_str(), i), item.flags);
                registerResource(formatString("%s%d", item.name.c_str(), i), sheet);
                ++codePageSheets;
            }
        } else if (item.kind == "font") {
            FontQuad* font = new FontQuad;
            // Reads an optional whole number of the item. The value -999 stands for a key that is
            // not there, so 0 and small negative numbers can still be set.
            auto key = [&](const char* k) { return item.keys.count(k) ? std::stoi(item.keys.at(k)) : -999; };
            if (key("space") != -999)
                font->defaultWidth = key("space");
            if (key("spacing") != -999)
                font->defaultSpacing = key("spacing");
            if (key("liftUpper") != -999)
                font->accentRaiseUpper = key("liftUpper");
            if (key("liftLower") != -999)
                font->accentRaiseLower = key("liftLower");
            std::string sources = item.keys.at("sources");
            // Splits a list such as "a@0,b@128". The first comma is at 3, giving "a@0", that is
            // texture a with number 0, and start moves to 4. No comma follows, so the rest "b@128"
            // is taken and start is set to the text's length, which ends the loop.
            for (size_t start = 0; start < sources.size();) {
                size_t comma = sources.find(',', start);
                std::string source = sources.substr(start, comma - start);
                size_t at = source.find('@');
                auto* texture = findResource<Texture>(source.substr(0, at));
                font->addSourceTexture(texture, std::stoi(source.substr(at + 1)));
                start = comma == std::string::npos ? sources.size() : comma + 1;
            }
            // Composite characters are set up once all source textures of the item have been
            // added.
            if (item.keys.at("composite") == "1")
                font->setupCompositeChars();
            registerResource(item.name, font);
            ++fonts;
        } else if (item.kind == "attach") {
            auto* font = findResource<FontQuad>(item.name);
            for (int i = 1;; ++i) {
                // This lookup may come back empty, which is the normal end of the loop, unlike the
                // lookup of the font above it.
                auto* sheet = findResourceIfAny<Texture>(formatString("%s%d", item.file.c_str(), i));
                if (!sheet)
                    break;
                // The first sheet starts at code 256, directly after the codes that fit in one
                // byte; the following sheets pass -1 instead of a code.
                font->addSourceTexture(sheet, i == 1 ? 256 : -1);
            }
        }
    }
    // Fixed totals catch items that were dropped from the list or whose kind matches no branch
    // above.
    EXPECT_EQ(textures, 177);
    EXPECT_EQ(images.size(), 24u);
    EXPECT_EQ(sounds, 65);
    EXPECT_EQ(music, 6);
    EXPECT_EQ(fonts, 6);
    EXPECT_EQ(codePageSheets, 4);

    // The medium font draws the editor rows' prefixes and a code-page letter: their glyphs have
    // ink in the sheets the font keeps; the large font has no code-page sheet.
    auto inked = [](FontQuad* font, int code) {
        // A code without a quad, texture or kept source image counts as having no ink.
        Quad* quad = font->symbolData[code].pQuad;
        if (!quad || !quad->pTexture || !quad->pTexture->pSavedSourceData)
            return false;
        const MemoryImageFile* image = quad->pTexture->pSavedSourceData;
        const uint32_t* pixels = (const uint32_t*)image->pixels;
        // Right and bottom are exclusive. The top byte of a pixel is its alpha, so one pixel that
        // is not fully transparent is enough.
        for (int y = quad->pixelRect.top; y < quad->pixelRect.bottom; ++y)
            for (int x = quad->pixelRect.left; x < quad->pixelRect.right; ++x)
                if (pixels[(size_t)y * (size_t)image->width + (size_t)x] >> 24)
                    return true;
        return false;
    };
    auto* medium = findResource<FontQuad>("fontMedium");
    for (int code : {3, 5, 128, 65, 256})
        EXPECT_TRUE(inked(medium, code)) << code;
    auto* large = findResource<FontQuad>("fontLarge");
    // Code 256 is the first code of an attached sheet, so the large font must have nothing there.
    EXPECT_EQ(large->symbolData[256].pQuad, nullptr);
}
