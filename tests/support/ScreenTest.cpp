/*
 * Builds a full engine and screen stack for a test, steps it frame by frame and reads back pixels.
 * SetUp makes the engine, the global object with its root object, and the stack, which the other
 * fixture methods rely on. frame() runs the engine on the fake clock, while draw() renders the
 * stack separately and keeps the picture that pixel(), worldPixel() and keep() read, so a draw
 * must come before them. RecordingScreen writes the stack's callbacks to a shared log.
 */
#include "ScreenTest.h"

#include <SDL.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "GLWindowTest.h"
#include "GameFonts.h"
#include "BareGlobal.h"
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/MenuClasses.h"
#include "menu/screens/ContextPost.h"
#include "menu/screens/ContextPre.h"
#include "object/QelBase.h"
#include "object/RuntimeClassManager.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace u3test {

RecordingScreen::RecordingScreen(ScreenLog& screenLog, const std::string& screenName)
    : log(screenLog), name(screenName) {}

// The log is held by reference and written to even here, so it must outlive the screen.
RecordingScreen::~RecordingScreen() { log.push_back(name + " deleted"); }

void RecordingScreen::onActivate(bool firstTime) {
    log.push_back(name + (firstTime ? " activate first" : " activate"));
}

void RecordingScreen::onDeactivate(bool closing) {
    log.push_back(name + (closing ? " deactivate closing" : " deactivate"));
}

void RecordingScreen::tickContents(double time, double dt) {
    log.push_back(name + " tick");
    // The hook runs before the base class's tick, so what it changes is already in place there.
    if (onTick)
        onTick(*this);
    Context::tickContents(time, dt);
}

void RecordingScreen::renderContents() {
    log.push_back(name + " draw");
    Context::renderContents();
}

void ScreenTest::SetUp() {
    writeStaticConfig(app.workPath());
    std::filesystem::create_directories(app.dataPath() + "/1.11");
    // Both configuration files are written before the engine is made. graphicsSettings comes last
    // so that its lines fall into the [QelGraphics] section.
    writeFile(app.dataPath() + "/1.11/BramboXmasdemo.cfg",
              std::string("[QelGraphics]\nbFullScreen=No\nbBilinearFilter=") + (bilinearFilter ? "Yes" : "No") + "\n" +
                  graphicsSettings);
    new Qel(); // publishes itself
    registerMenuClasses();
    RuntimeClassManager::getInstance()->sortClasses();
    qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat");
    // The loader chooses the language before any screen reads a text.
    qel->language->setCurrentLanguage(0);
    // The frame delta is the step each frame() is given, never a wait of the limiter.
    qel->frameLimiter.period = 0.0;
    // The test writes the key and button arrays itself.
    qel->input->bTrackKeyboard = false;
    qel->input->bTrackMouse = false;

    global = new u3test::BareGlobal();
    global->rootObject = new QelBase();
    addTexture("./gfx/gui/game/mousepointer.tga", 0, "mousePointer");
    stack = new ContextManager();
    global->contextManager = stack;
}

void ScreenTest::makeMenuLayers() {
    global->contextPre = new ContextPre();
    global->contextPost = new ContextPost();
}

void ScreenTest::TearDown() {
    // As at the program's shutdown, the audio stops before the sounds go: the mixer's thread may
    // still be playing one of them.
    SDL_PauseAudio(1);
    // The stack and its screens, then the resources.
    delete global;
    global = nullptr;
    // The global object owned the stack, so this pointer is cleared, not deleted.
    stack = nullptr;
    delete qel;
}

Texture* ScreenTest::addTexture(const std::string& path, int flags, const std::string& name) {
    // A leading "/" marks a disk path. The force flag is up only while the texture is constructed,
    // so later loads look in the archive again.
    bool fromDisk = !path.empty() && path[0] == '/';
    qel->fileManager->bForceDisk = fromDisk;
    Texture* texture = new Texture(path, flags);
    qel->fileManager->bForceDisk = false;
    global->rootObject->add(texture);
    qel->resourceManager->addResource(name, texture);
    // A texture with two skins added as "pig" is found as "pig", "pig:0" and "pig:1".
    for (size_t i = 0; i < texture->skins.size(); ++i)
        qel->resourceManager->addResource(formatString("%s:%d", name.c_str(), (int)i), texture->skins[i]);
    return texture;
}

FontQuad* ScreenTest::addFont(const std::string& name) {
    // A name outside these six leaves member null. The loop then skips every entry, so nothing is
    // built and the call ends in the test failure below.
    FontQuad** member = name == "fontTiny"            ? &global->fontTiny
                        : name == "fontSmall"         ? &global->fontSmall
                        : name == "fontSmallOutline"  ? &global->fontSmallOutline
                        : name == "fontMedium"        ? &global->fontMedium
                        : name == "fontMediumOutline" ? &global->fontMediumOutline
                        : name == "fontLarge"         ? &global->fontLarge
                                                      : nullptr;
    for (const GameFont& f : gameFonts()) {
        if (name != f.name || !member)
            continue;
        FontQuad* font = new FontQuad;
        buildGameFont(*font, f, [&](const std::string& path, int flags) { return addTexture(path, flags, path); });
        global->rootObject->add(font);
        qel->resourceManager->addResource(name, font);
        return *member = font;
    }
    ADD_FAILURE() << "no game font " << name;
    return nullptr;
}

void ScreenTest::frame(double seconds) {
    clock.advanceSeconds(seconds);
    FrameLimiter& limiter = qel->frameLimiter;
    // The old boundary moves up before the new one is set, so the frame delta is the gap between
    // them. With exactFrames, a boundary at 1.0 and a step of 0.02 give 1.02; otherwise the time
    // keeper's reading counts, which is why the clock advances first.
    limiter.previousFrameTime = limiter.lastFrameTime;
    limiter.lastFrameTime = exactFrames ? limiter.previousFrameTime + seconds : qel->timeKeeper->getTime();
    {
        // Nobody looks at the frame's own picture (draw() draws the stack afresh for that).
        std::optional<UnseenDrawing> unseen;
        if (!framesSeen)
            unseen.emplace();
        qel->frame(stack);
    }
    QelInput* input = qel->input;
    memcpy(input->oldKeys, input->keys, sizeof(input->keys));
    memcpy(input->oldMouseButtons, input->mouseButtons, sizeof(input->mouseButtons));
}

void ScreenTest::draw(UColor background) {
    qel->graphics->clear(background);
    stack->doRender();
    bool ok = false;
    lastPicture.reset(qel->graphics->grabFrame(&ok));
    // A fatal assertion returns from draw() only; the calling test goes on.
    ASSERT_TRUE(ok);
}

UColor ScreenTest::pixel(int x, int y) const {
    // The offset counts whole four-byte pixels, not bytes: (3, 2) in a picture 800 wide is element
    // 2 * 800 + 3 = 1603. The coordinates must lie inside the picture.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(lastPicture->pixels +
                                                                    (size_t)y * (size_t)lastPicture->width + (size_t)x);
    return UColor(p[0], p[1], p[2], p[3]);
}

void ScreenTest::keep(const std::string& name) const { keepPicture(name, picture()); }

UColor ScreenTest::worldPixel(float x, float y) const {
    // World y grows upwards and picture rows downwards, hence the subtraction from 599: world
    // (10.5, -20) becomes x 410 and y 599 - 280 = 319. The constants hold for an 800 x 600 window
    // only.
    return pixel((int)floorf(400.0f + x), 599 - (int)floorf(300.0f + y));
}

} // namespace u3test
