// The program's start-up as the first frame runs it: the game's application object, the loader
// over the built archives (one item per frame), the settings and language steps, and the
// screens that loading leaves on the stack. The window is real (Xvfb, Mesa), the audio SDL's
// dummy driver, the time the fixture's fake clock; the working folder holds the game folder's
// archives as the program finds them beside itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/LoadListKinds.h"
#include "FakeClock.h"
#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "app/LoadStuff.h"
#include "engine/Config.h"
#include "engine/FileManager.h"
#include "engine/Logger.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "game/MyGlobal.h"
#include "game/screens/MyContextMain.h"
#include "menu/ContextDialog.h"
#include "menu/items/MenuButton.h"
#include "menu/ContextManager.h"
#include "menu/Percentage.h"
#include "menu/screens/ContextAutoConfigure.h"
#include "menu/screens/ContextGameLogo.h"
#include "menu/screens/ContextLanguageSelect.h"
#include "menu/screens/ContextWrenLogo.h"
#include "menu/screens/ContextNewUser.h"
#include "menu/screens/Logo.h"
#include "menu/items/MenuUserDisplay.h"
#include "render/RenderableText.h"
#include "engine/KeyNumbers.h"
#include "online/ContextErrorReport.h"
#include "online/OnlineClasses.h"
#include "main/Startup.h"
#include "menu/screens/Loader.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"

namespace {

namespace fs = std::filesystem;

// The load list as the test reads it: the items of one configuration with their names.
using Kind = LoadKind;
using When = LoadWhen;

struct ListItem {
    Kind kind;
    When when;
    std::string name;
    bool registerFrames;
};

std::vector<ListItem> walk(bool multiLanguage, bool codePage) {
    std::vector<ListItem> all;
#define U3_LOAD_ITEM(kind, when, name, file, flags, frames, registerFrames, origin, loop, maxPlays, interval,          \
                     hasPitch, pitchLow, pitchHigh, mount, remount)                                                    \
    all.push_back({kind, when, name, registerFrames});
#define U3_LOAD_FONT(when, name, ...) all.push_back({LOAD_FONT, when, name, false});
#include "app/LoadList.inc"
#undef U3_LOAD_ITEM
#undef U3_LOAD_FONT
    std::vector<ListItem> out;
    for (const ListItem& item : all) {
        bool take = (item.when == WHEN_ALWAYS && item.kind != LOAD_EXTRA) ||
                    (item.when == WHEN_MULTI && multiLanguage) || (item.when == WHEN_SINGLE && !multiLanguage) ||
                    (item.when == WHEN_CODEPAGE && !multiLanguage && codePage);
        if (take)
            out.push_back(item);
    }
    return out;
}

bool isRegisteredKind(Kind kind) {
    return kind == LOAD_TEXTURE || kind == LOAD_IMAGE || kind == LOAD_MUSIC || kind == LOAD_SOUND || kind == LOAD_FONT;
}

class Startup : public ::testing::Test, u3test::NeedsDisplay {
protected:
    void SetUp() override {
        u3test::writeStaticConfig(app.workPath());
        // The archives beside the program, as in the game folder.
        for (const auto& entry : fs::directory_iterator(U3_GAME_DIR)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("BramboXmasdemo.dat", 0) == 0)
                fs::create_symlink(entry.path(), fs::path(app.workPath()) / name);
        }
        fs::create_directories(app.dataPath() + "/1.11");
        writeConfig("");
    }
    void TearDown() override {
        delete global;
        global = nullptr;
        delete qel;
        qel = nullptr;
    }

    void writeConfig(const std::string& more) {
        u3test::writeFile(app.dataPath() + "/1.11/BramboXmasdemo.cfg",
                          "[QelGraphics]\nbFullScreen=No\nbBilinearFilter=No\n" + more);
    }
    // The engine, the configuration's language choice and code page, then the first frame's
    // start-up: the application object and initPreLoader.
    void start(bool multiLanguage = false, const char* codePage = nullptr) {
        new Qel();
        qel->input->bTrackKeyboard = false;
        qel->input->bTrackMouse = false;
        qel->bMultilanguage = multiLanguage;
        loadStuffState = LoadStuffState();
        if (codePage)
            loadStuffState.codePage = UString(codePage);
        global = new MyGlobal();
        registerOnlineClasses();
        initPreLoader(*global);
        stack = ContextManager::ofApplication();
        loader = dynamic_cast<Loader*>(stack->top());
        ASSERT_NE(loader, nullptr);
    }
    // One engine frame on the stack after the step; returns the wall time the frame took.
    double frame(double seconds = 0.02) {
        clock.advanceSeconds(seconds);
        FrameLimiter& limiter = qel->frameLimiter;
        // The settings item sets the player's frame cap; the frames here never wait for it.
        limiter.period = 0.0;
        limiter.previousFrameTime = limiter.lastFrameTime;
        limiter.lastFrameTime = qel->timeKeeper->getTime();
        auto begin = std::chrono::steady_clock::now();
        qel->frame(stack);
        auto end = std::chrono::steady_clock::now();
        QelInput* input = qel->input;
        memcpy(input->oldKeys, input->keys, sizeof(input->keys));
        memcpy(input->oldMouseButtons, input->mouseButtons, sizeof(input->mouseButtons));
        return std::chrono::duration<double>(end - begin).count();
    }
    // Runs frames until the finish item has run; the loader's close flag then stands.
    void loadAll(std::vector<double>* times = nullptr) {
        for (int i = 0; i < 400 && !finished(); ++i) {
            double t = frame();
            // One item per frame: the frame's time is its item's.
            if (times && (int)times->size() < loadStuffState.itemsDone) {
                times->resize(loadStuffState.itemsDone, 0.0);
                times->back() = t;
            }
        }
        ASSERT_TRUE(finished());
    }
    bool finished() const { return loadStuffState.itemsDone == loader->itemCount; }
    // The screens on the stack from the bottom up.
    std::vector<Context*> screens() const {
        std::vector<Context*> out;
        for (BasicLink* l = stack->firstChild; l; l = l->next)
            out.push_back(static_cast<Context*>(l));
        return out;
    }
    // Ends the program as its shutdown does (the log is complete only once it is closed) and
    // returns the log's lines.
    std::vector<std::string> shutDownAndReadLog() {
        std::string path = qel->logger->getPath().c_str();
        delete global;
        global = nullptr;
        delete qel;
        qel = nullptr;
        return u3test::logLines(u3test::readFile(path));
    }
    bool registered(const std::string& name) const { return qel->resourceManager->find(name, false) != nullptr; }

    u3test::ScopedAppData app;
    u3test::FakeClock clock;
    ContextManager* stack = nullptr;
    Loader* loader = nullptr;
};

int count(const std::vector<std::string>& lines, const std::string& line) {
    return (int)std::count(lines.begin(), lines.end(), line);
}

} // namespace

TEST_F(Startup, LoadsEveryItemOfTheListAndShowsTheFirstScreen) {
    start();
    const std::vector<ListItem> items = walk(false, false);
    EXPECT_EQ(loader->itemCount, 289);
    EXPECT_EQ((int)items.size(), 289);
    std::vector<double> times;
    loadAll(&times);

    // Exactly the list's names (and the two textures made before the loader), each texture
    // registered with frames also under "name:0".
    std::set<std::string> expected = {"gui-game-progressBar", "mousePointer"};
    for (const ListItem& item : items) {
        if (!isRegisteredKind(item.kind))
            continue;
        expected.insert(item.name);
        if (item.kind == LOAD_TEXTURE && item.registerFrames) {
            EXPECT_TRUE(registered(item.name + ":0")) << item.name;
        }
    }
    std::set<std::string> names;
    for (const auto& entry : qel->resourceManager->resources)
        if (strchr(entry.first.c_str(), ':') == nullptr)
            names.insert(entry.first.c_str());
    EXPECT_EQ(names, expected);
    EXPECT_NE(global->fontTiny, nullptr);
    EXPECT_EQ(global->fontLarge, qel->resourceManager->find("fontLarge", false));
    EXPECT_EQ(global->fontSmall->symbolData[256].pQuad, nullptr); // no code page
    // The second half of start-up made the two GUI themes, which need the loaded fonts.
    EXPECT_NE(global->themeStandard, nullptr);
    EXPECT_NE(global->themeMinimal, nullptr);

    EXPECT_EQ(qel->defaultLanguage, 0);

    // The auto-configuration screen is drawn once and goes; the maker's splash is next.
    frame();
    frame();
    EXPECT_NE(dynamic_cast<ContextWrenLogo*>(stack->top()), nullptr);

    // Loading time per item (wall clock, software OpenGL): the slowest items and the total.
    std::vector<int> order(times.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = (int)i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return times[a] > times[b]; });
    double total = 0.0;
    for (double t : times)
        total += t;
    printf("loader: %zu items in %.3f s\n", times.size(), total);
    for (size_t i = 0; i < 8 && i < order.size(); ++i)
        printf("  item %3d %-28s %7.1f ms\n", order[i] + 1, items[order[i]].name.c_str(), times[order[i]] * 1000.0);

    std::vector<std::string> lines = shutDownAndReadLog();
    EXPECT_EQ(count(lines, "Loader(): Loading resources..."), 1);
    EXPECT_EQ(count(lines, "loadStuff(): Single language mode (0)."), 1);
    const std::regex complete("initPostLoader\\(\\): Global initialization complete at t=[0-9]+\\.[0-9]{3} sec\\.");
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, complete); }),
        1);
}

TEST_F(Startup, CountingFirstTickAndTicksAfterTheFinish) {
    start();
    const int resources = qel->resourceManager->count;
    const size_t screenCount = screens().size();
    const UString archive = qel->fileManager->currentWad;
    EXPECT_EQ(loadStuff(true), 289);
    EXPECT_EQ(loadStuff(true), 289);
    EXPECT_EQ(loadStuffState.itemsDone, 0);
    EXPECT_EQ(qel->resourceManager->count, resources);
    EXPECT_EQ(screens().size(), screenCount);
    EXPECT_EQ(qel->fileManager->currentWad, archive);

    // The first frame shows the screen and loads nothing; the bar shows one item of 289.
    frame();
    EXPECT_EQ(loadStuffState.itemsDone, 1);
    EXPECT_EQ(qel->resourceManager->count, resources);
    Percentage* bar = loader->progressBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->value, 1.0f / 289.0f);
    frame();
    EXPECT_EQ(loadStuffState.itemsDone, 2);
    EXPECT_TRUE(registered("musicMenu"));
    EXPECT_FLOAT_EQ(bar->value, 2.0f / 289.0f);

    loadAll();
    EXPECT_FLOAT_EQ(bar->value, 1.0f);
    const int after = qel->resourceManager->count;
    const size_t stackAfter = screens().size();
    EXPECT_EQ(loadStuff(false, loader), 289);
    EXPECT_EQ(loadStuff(false, loader), 289);
    EXPECT_EQ(loadStuffState.itemsDone, 289);
    EXPECT_EQ(qel->resourceManager->count, after);
    EXPECT_EQ(screens().size(), stackAfter);
    // Neither the counting walks nor the calls after the finish logged or ran a step again.
    std::vector<std::string> lines = shutDownAndReadLog();
    EXPECT_EQ(count(lines, "Loader(): Loading resources..."), 1);
    EXPECT_EQ(count(lines, "loadStuff(): Single language mode (0)."), 1);
}

TEST_F(Startup, SeveralLanguagesAskForTheLanguageBeforeLoadingFinishes) {
    start(true);
    EXPECT_EQ(loader->itemCount, 284);
    for (int i = 0; i < 400 && !dynamic_cast<ContextLanguageSelect*>(stack->top()); ++i)
        frame();
    ASSERT_NE(dynamic_cast<ContextLanguageSelect*>(stack->top()), nullptr);
    const int stoppedAt = loadStuffState.itemsDone;
    EXPECT_EQ(stoppedAt, 283); // the language item; the finish waits

    // Escape, FIRE and a click beside the flag leave the screen up and the loader still.
    QelInput* input = qel->input;
    const int fire = global->hst.keys[2 * HSTblock::CONTROL_FIRE];
    ASSERT_GT(fire, 0);
    input->keys[1] = 1;
    frame();
    input->keys[1] = 0;
    input->keys[fire] = 1;
    frame();
    input->keys[fire] = 0;
    input->mousePos = V3(20.0f, 20.0f, 0.0f);
    input->mouseButtons[0] = 1;
    frame();
    input->mouseButtons[0] = 0;
    frame();
    EXPECT_NE(dynamic_cast<ContextLanguageSelect*>(stack->top()), nullptr);
    EXPECT_EQ(loadStuffState.itemsDone, stoppedAt);
    EXPECT_EQ(qel->defaultLanguage, -1);

    // A click on the flag (at the centre) chooses language 0; then loading finishes.
    input->mousePos = V3(400.0f, 300.0f, 0.0f);
    frame();
    input->mouseButtons[0] = 1;
    frame();
    input->mouseButtons[0] = 0;
    EXPECT_EQ(qel->defaultLanguage, 0);
    loadAll();
    frame();
    frame();
    EXPECT_NE(dynamic_cast<ContextWrenLogo*>(stack->top()), nullptr);
    std::vector<std::string> lines = shutDownAndReadLog();
    EXPECT_EQ(count(lines, "loadStuff(): Multilanguage mode (-1)."), 1);
    EXPECT_EQ(count(lines, "loadStuff(): Single language mode (0)."), 0);
}

TEST_F(Startup, ACodePageLoadsItsSheetsFromItsOwnArchive) {
    fs::create_symlink(std::string(U3_CODEPAGE_ARCHIVE_DIR) + "/BramboXmasdemo.dat.testpage",
                       fs::path(app.workPath()) / "BramboXmasdemo.dat.testpage");
    start(false, "testpage");
    const std::vector<ListItem> items = walk(false, true);
    EXPECT_EQ(loader->itemCount, 294);
    int firstSheet = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == LOAD_CODEPAGE && !firstSheet)
            firstSheet = (int)i + 1;
    ASSERT_GT(firstSheet, 0);
    EXPECT_EQ(items[firstSheet - 2].name, "fontLargeTex5");
    while (loadStuffState.itemsDone < firstSheet)
        frame();
    EXPECT_EQ(qel->fileManager->currentWad, "./BramboXmasdemo.dat.testpage");
    EXPECT_TRUE(registered("fontSmallCodepageTex1"));
    EXPECT_FALSE(registered("fontSmallCodepageTex2"));
    while (loadStuffState.itemsDone < firstSheet + 4)
        frame();
    // The large font's family has no first sheet: nothing; then the main archive again.
    EXPECT_TRUE(registered("fontMediumOutlineCodepageTex1"));
    EXPECT_FALSE(registered("fontLargeCodepageTex1"));
    EXPECT_EQ(qel->fileManager->currentWad, "./BramboXmasdemo.dat");
    loadAll();
    // The sheets are attached to their fonts from code 256 on.
    EXPECT_NE(global->fontSmall->symbolData[256].pQuad, nullptr);
    EXPECT_NE(global->fontMediumOutline->symbolData[256].pQuad, nullptr);
}

TEST_F(Startup, AfterACrashTheReportAndTheAutoConfigurationFollowTheFirstScreen) {
    u3test::writeFile(Config::getCRASHLOGfile().c_str(), "crashed\n");
    writeConfig("[ContextAutoConfigure]\nbPauseAutoConfigure=Yes\n");
    start();
    loadAll();
    std::vector<Context*> s = screens();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0], loader);
    EXPECT_TRUE(loader->bCloseRequested);
    EXPECT_NE(dynamic_cast<MyContextMain*>(s[1]), nullptr);
    EXPECT_NE(dynamic_cast<ContextGameLogo*>(s[2]), nullptr);
    EXPECT_NE(dynamic_cast<ContextWrenLogo*>(s[3]), nullptr);
    EXPECT_NE(dynamic_cast<ContextErrorReport*>(s[4]), nullptr);
    auto* autoConfigure = dynamic_cast<ContextAutoConfigure*>(s[5]);
    ASSERT_NE(autoConfigure, nullptr);
    // The missing key is written with its default; the one present keeps its value.
    EXPECT_TRUE(autoConfigure->bAutoConfigure);
    EXPECT_TRUE(autoConfigure->bPauseAutoConfigure);
    EXPECT_EQ(qel->config->getString("ContextAutoConfigure", "bAutoConfigure"), "Yes");
    EXPECT_EQ(qel->config->getString("ContextAutoConfigure", "bPauseAutoConfigure"), "Yes");

    // Top for one frame, gone in the next; the crash report is then the top.
    frame();
    EXPECT_EQ(stack->top(), autoConfigure);
    EXPECT_TRUE(autoConfigure->bCloseRequested);
    frame();
    s = screens();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_NE(dynamic_cast<ContextErrorReport*>(s[4]), nullptr);
}

TEST_F(Startup, AFreshConfigurationGainsTheAutoConfigurationKeys) {
    start();
    EXPECT_FALSE(qel->config->hasKey("ContextAutoConfigure", "bAutoConfigure"));
    loadAll();
    EXPECT_EQ(screens().size(), 5u); // no crash log: no report
    auto* autoConfigure = dynamic_cast<ContextAutoConfigure*>(stack->top());
    ASSERT_NE(autoConfigure, nullptr);
    EXPECT_EQ(qel->config->getString("ContextAutoConfigure", "bAutoConfigure"), "Yes");
    EXPECT_EQ(qel->config->getString("ContextAutoConfigure", "bPauseAutoConfigure"), "No");
    // The web-server address has no default: the key is there, empty.
    EXPECT_EQ(qel->config->getString("Online", "webServer"), "");
    EXPECT_FALSE(autoConfigure->bShowPointer);
    EXPECT_FALSE(autoConfigure->bEscapeCloses);
}

// A first start as a new player sees it, on the fake clock: one frame of auto-configuration, the
// maker's splash, the intro over the title picture, then the main menu, over which the
// new-player screen comes up at once. Escape does not leave it; a typed name and Return make the
// player (with the in-game help on) and the main menu greets them. With U3_SCREENSHOT_DIR set,
// the splash, the intro at 10 s and the main menu are kept as pictures there.
TEST_F(Startup, ANewPlayerSeesTheTitlesAndIsAskedForAName) {
    start();
    loadAll();
    QelInput* input = qel->input;
    global->hst.bTutorial = 0;
    qel->maxFrameDuration = 0.5;
    const char* shots = getenv("U3_SCREENSHOT_DIR");
    auto keep = [&](const char* name) {
        qel->graphics->clear(UColor(0, 0, 0, 255));
        stack->doRender();
        bool ok = false;
        std::unique_ptr<MemoryImageFile> picture(qel->graphics->grabFrame(&ok));
        ASSERT_TRUE(ok);
        if (shots)
            u3test::writePng(std::string(shots) + "/" + name, *picture);
    };
    // The screen that ran in the latest frame.
    auto topName = [&]() -> std::string {
        Context* top = stack->topContext;
        if (dynamic_cast<Loader*>(top))
            return "loader";
        if (dynamic_cast<ContextAutoConfigure*>(top))
            return "auto-configuration";
        if (dynamic_cast<ContextWrenLogo*>(top))
            return "splash";
        if (dynamic_cast<ContextGameLogo*>(top))
            return "intro";
        if (dynamic_cast<MyContextMain*>(top))
            return "main menu";
        if (dynamic_cast<ContextNewUser*>(top))
            return "new player";
        return "other";
    };
    std::vector<std::string> seen = {topName()};
    auto step = [&](double seconds) {
        frame(seconds);
        if (topName() != seen.back())
            seen.push_back(topName());
    };
    step(0.02);
    step(0.02);
    ASSERT_EQ(topName(), "splash");
    step(0.5);
    step(0.5);
    keep("splash.png");
    for (int i = 0; i < 20 && topName() == "splash"; ++i)
        step(0.5);
    ASSERT_EQ(topName(), "intro");
    Context* intro = stack->top();
    while (intro->time < 10.0)
        step(0.5);
    bool logoShown = false;
    for (BasicLink* l = intro->firstChild; l; l = l->next)
        logoShown = logoShown || dynamic_cast<Logo*>(l) != nullptr;
    EXPECT_TRUE(logoShown);
    keep("intro-10s.png");
    for (int i = 0; i < 200 && topName() == "intro"; ++i)
        step(0.5);
    step(0.02);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"loader", "auto-configuration", "splash", "intro", "main menu", "new player"}));
    ContextNewUser* entry = dynamic_cast<ContextNewUser*>(stack->top());
    ASSERT_NE(entry, nullptr);

    auto press = [&](int keyNumber, char c) {
        input->keys[keyNumber] = 1;
        input->typedKey = keyNumber;
        input->typedChar = c;
        input->typedText = UString(1, c);
        frame(0.02);
        input->keys[keyNumber] = 0;
        input->typedKey = 0;
        input->typedChar = 0;
        input->typedText.clear();
        frame(0.02);
    };
    press(key::DIK_ESCAPE, 27);
    EXPECT_EQ(stack->top(), entry);
    press(key::DIK_A, 'A');
    press(key::DIK_N, 'n');
    press(key::DIK_N, 'n');
    press(key::DIK_RETURN, 13);
    EXPECT_EQ(topName(), "main menu");
    EXPECT_EQ(global->profileData.countProfiles(), 1);
    EXPECT_STREQ(global->profileData.getProfileName(global->profileData.currentProfile), "Ann");
    EXPECT_EQ(global->hst.bTutorial, 1);
    EXPECT_EQ(global->hst.bNoPlayer, 0);
    MenuUserDisplay* display = nullptr;
    for (BasicLink* l = stack->top()->firstChild; l && !display; l = l->next)
        display = dynamic_cast<MenuUserDisplay*>(l);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->nameText->text, UString("Hello, Ann!"));
    for (int i = 0; i < 110; ++i) // the title picture turns sharp
        frame(0.02);
    keep("main-menu.png");

    // Escape asks; the yes ends the program, and the shutdown writes both player files.
    Context* menu = stack->top();
    press(key::DIK_ESCAPE, 27);
    ContextDialog* dialog = dynamic_cast<ContextDialog*>(stack->top());
    ASSERT_NE(dialog, nullptr);
    input->mousePos = V3(400.0f + dialog->firstButton->position.x, 300.0f + dialog->firstButton->position.y, 0.0f);
    frame(0.02);
    input->mouseButtons[0] = 1;
    frame(0.02);
    input->mouseButtons[0] = 0;
    EXPECT_TRUE(menu->bCloseRequested);
    frame(0.02);
    EXPECT_EQ(stack->top(), nullptr);
    EXPECT_TRUE(stack->quitRequested);
    const std::string folder = app.dataPath() + "/1.11/";
    EXPECT_FALSE(fs::exists(folder + "BramboXmasdemo.pro"));
    EXPECT_FALSE(fs::exists(folder + "BramboXmasdemo.hst"));
    shutDownAndReadLog();
    ASSERT_TRUE(fs::exists(folder + "BramboXmasdemo.pro"));
    ASSERT_TRUE(fs::exists(folder + "BramboXmasdemo.hst"));
    EXPECT_GT(fs::file_size(folder + "BramboXmasdemo.pro"), 0u);
    EXPECT_GT(fs::file_size(folder + "BramboXmasdemo.hst"), 0u);
}
