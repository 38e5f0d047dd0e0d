/*
 * Builds the surroundings that GUI items need in tests: two fonts, small generated frame textures,
 * both themes and a screen. GuiWorld creates its own engine and application object and takes them
 * down in its destructor, while GuiScreenTest adds to what its base fixture has already set up.
 * Both work through the pointers qel and global, and both register the textures before making the
 * themes that look them up by name. The key and click helpers write input state directly, then run
 * frames so the screen can react.
 */
#include "GuiFixture.h"

#include <GL/gl.h>

#include <filesystem>

#include "GameFonts.h"
#include "BareGlobal.h"
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "menu/ContextManager.h"
#include "menu/items/GUIthemeMinimal.h"
#include "menu/items/GUIthemeStandard.h"
#include "object/QelBase.h"
#include "render/FontQuad.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/RenderClasses.h"
#include "render/Texture.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

namespace guitest {

namespace {

const int FRAME_SIZE = 16;
const int BORDER = 2;

// Three frames side by side, each a darker border of BORDER pixels around its colour.
Texture* makeFrameTexture(bool invisible) {
    // The image is 64 by 16 pixels, four cells wide; the fourth cell stays transparent and gets no
    // quad.
    MemoryImageFile image(4 * FRAME_SIZE, FRAME_SIZE);
    for (int y = 0; y < FRAME_SIZE; ++y) {
        uint32_t* row = image.pixelRow(y);
        for (int x = 0; x < 4 * FRAME_SIZE; ++x) {
            // For example, x = 37 falls in frame 2 at fx = 5, which is inside the border.
            int frame = x / FRAME_SIZE, fx = x % FRAME_SIZE;
            bool edge = fx < BORDER || fx >= FRAME_SIZE - BORDER || y < BORDER || y >= FRAME_SIZE - BORDER;
            UColor c = frame < 3 ? standInFrameColour(frame) : UColor(0, 0, 0, 0);
            if (edge)
                c = UColor(c.r / 2, c.g / 2, c.b / 2, c.a);
            // Only alpha is cleared, so the invisible texture keeps the same colour values
            // underneath.
            if (invisible)
                c.a = 0;
            row[x] = c.toUint32();
        }
    }
    Texture* texture = new Texture(&image);
    // The skins the texture came with are replaced, so that an index into skins is the frame
    // number.
    for (Skin* skin : texture->skins)
        delete skin;
    texture->skins.clear();
    for (int frame = 0; frame < 3; ++frame) {
        Quad* quad = new Quad;
        quad->pTexture = texture;
        // The horizontal edges come first and last: frame 1 gives 16, 0, 16, 32, so x runs from 16
        // to 32 and y from 0 to 16.
        quad->pixelRect = ImageRect(frame * FRAME_SIZE, 0, FRAME_SIZE, (frame + 1) * FRAME_SIZE);
        quad->setUVFromPixelRect(texture);
        quad->updateSize();
        texture->skins.push_back(quad);
    }
    return texture;
}

// The tiny and small fonts as the loader makes them, owned by owner.
void makeFonts(QelBase* owner) {
    for (const u3test::GameFont& f : u3test::gameFonts()) {
        const std::string name = f.name;
        // Doubles as the filter: a font with any other name yields null and is skipped. The global
        // object must exist by now, since its members are written below.
        FontQuad** member = name == "fontTiny" ? &global->fontTiny : name == "fontSmall" ? &global->fontSmall : nullptr;
        if (!member)
            continue;
        FontQuad* font = new FontQuad;
        owner->add(font);
        u3test::buildGameFont(*font, f, [&](const std::string& path, int flags) {
            Texture* texture = new Texture(path, flags);
            owner->add(texture);
            return texture;
        });
        qel->resourceManager->addResource(f.name.c_str(), font);
        *member = font;
    }
}

} // namespace

const std::vector<std::string>& themeTextureNames() {
    static const std::vector<std::string> names = {
        "gui-invisible",
        "gui-minimal-generic",
        "gui-standard-generic",
        "gui-standard-thickframe",
        "gui-standard-thinframe",
        "gui-standard-groove",
        "gui-standard-panel-bevelinner",
        "gui-standard-editbox",
        "gui-standard-button",
        "gui-standard-button-nogroove",
        "gui-standard-tab",
        "gui-standard-tab-selected",
    };
    return names;
}

UColor standInFrameColour(int frame) {
    switch (frame) {
    case 0: return UColor(120, 120, 120, 255);
    case 1: return UColor(60, 110, 200, 255);
    // Takes every number other than 0 and 1, not just 2.
    default: return UColor(220, 190, 40, 255);
    }
}

std::vector<Texture*> registerStandInFrames(QelBase* owner) {
    std::vector<Texture*> textures;
    for (const std::string& name : themeTextureNames()) {
        Texture* texture = makeFrameTexture(name == "gui-invisible");
        // The owner keeps the texture; the returned vector only borrows it and must not be used
        // after the owner is gone.
        owner->add(texture);
        qel->resourceManager->addResource(name, texture);
        textures.push_back(texture);
    }
    return textures;
}

GuiWorld::GuiWorld() {
    new Qel(Qel::Bare{}); // current until deleted
    registerRenderClasses();
    qel->fileManager = new FileManager();
    // The archive has to be open before makeFonts reads the fonts from it.
    qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat");
    qel->graphics = new NullGraphics();
    qel->resourceManager = new ResourceManager();
    qel->eventManager = new EventManager();
    qel->input = new QelInput();
    global = new u3test::BareGlobal();
    global->rootObject = new QelBase();
    makeFonts(global->rootObject);
    frameTextures = registerStandInFrames(global->rootObject);
    themeStandard = new GUIthemeStandard();
    themeMinimal = new GUIthemeMinimal();
    screen = new Context();
}

GuiWorld::~GuiWorld() {
    // Takes things down in reverse order of creation, so the screen and its items go while the
    // themes, textures and engine still exist.
    delete screen;
    delete themeMinimal;
    delete themeStandard;
    delete global;
    global = nullptr;
    delete qel; // takes the subsystems with it
}

void GuiScreenTest::SetUp() {
    u3test::ScreenTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it must be checked here before
    // the engine is used.
    if (IsSkipped())
        return;
    addFont("fontTiny");
    addFont("fontSmall");
    frameTextures = registerStandInFrames(global->rootObject);
    // The application object owns the themes, as after loading.
    global->themeStandard = std::make_shared<GUIthemeStandard>();
    global->themeMinimal = std::make_shared<GUIthemeMinimal>();
    // Borrowed pointers, valid only while the application object holds these themes.
    themeStandard = global->themeStandard.get();
    themeMinimal = global->themeMinimal.get();
    screen = new Context();
    screen->bDeleteWhenClosed = true;
    screen->bEscapeCloses = false; // Escape belongs to the edit box under test
    stack->push(screen);
    frame();
}

// Shifts the origin to (400, 300): the world point (-100, 50) becomes mouse position (300, 350).
void GuiScreenTest::moveMouseTo(float x, float y) { qel->input->mousePos = V3(400.0f + x, 300.0f + y, 0.0f); }

void GuiScreenTest::pressKey(int keyNumber, char character) {
    QelInput* input = qel->input;
    input->keys[keyNumber] = 1;
    // A key without a character shows only in the keys array and counts as no typed key.
    input->typedKey = character ? keyNumber : 0;
    input->typedChar = character;
    frame(0.01);
    input->keys[keyNumber] = 0;
    input->typedKey = 0;
    input->typedChar = 0;
    // This frame runs with the key up, so two calls for the same key are separated by a release.
    frame(0.01);
}

void GuiScreenTest::click(float x, float y) {
    moveMouseTo(x, y);
    qel->input->mouseButtons[0] = 1;
    frame(0.01);
    qel->input->mouseButtons[0] = 0;
    frame(0.01);
}

std::string GuiScreenTest::drawScreen() {
    QelGraphics* g = qel->graphics;
    g->clear(UColor(0, 0, 0, 255));
    screen->doRender();
    std::string rgb((size_t)g->screenWidth * g->screenHeight * 3, '\0');
    glReadBuffer(GL_BACK);
    // Rows are packed without padding to match the buffer; the default alignment of 4 would
    // stretch a 2403-byte row to 2404 and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g->screenWidth, g->screenHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

std::string GuiScreenTest::saveScreenshot(const std::string& name) {
    std::string folder = std::string(U3_GAME_DIR) + "/../screenshots";
    std::filesystem::create_directories(folder);
    std::string path = folder + "/" + name + ".jpg";
    bool ok = false;
    MemoryImageFile* image = qel->graphics->grabFrame(&ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(image->saveJPG(path, 95));
    // And without loss, for a person to look at.
    u3test::keepPicture(name + ".png", *image);
    // The grabbed image belongs to this function, and both copies are written before it goes.
    delete image;
    return path;
}

} // namespace guitest
