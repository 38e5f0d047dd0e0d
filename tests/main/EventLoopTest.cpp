#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "FatalPath.h"
#include "FakeClock.h"
#include "GLWindowTest.h"
#include "NeedsDisplay.h"
#include "ScopedEnv.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "app/LoadStuff.h"
#include "app/ProfileData.h"
#include "ScopedQel.h"
#include "engine/FileManager.h"
#include "engine/Logger.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/ContextValley.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/items/MenuButton.h"
#include "net/NetRole.h"
#include "render/QelGraphics.h"
#include "engine/MemoryIniFile.h"
#include "engine/Platform.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "menu/screens/Loader.h"
#include "game/screens/MyContextMain.h"
#include "game/MyGlobal.h"
#include "main/EventLoop.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/screens/ContextHelp.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"
#include "qel/QelClasses.h"

// The event loop's pieces driven in the test process with injected SDL events: the engine opens
// its real window (in the virtual X server of the test run) and runs on a simulated clock.
namespace {

class EventLoopTest : public ::testing::Test, u3test::NeedsDisplay {
protected:
    void SetUp() override {
        // The resource directory as the build lays it out: static configuration and archives.
        for (const auto& entry : std::filesystem::directory_iterator(U3_GAME_DIR))
            if (entry.path().filename().string().rfind("BramboXmasdemo.", 0) == 0)
                std::filesystem::copy_file(entry.path(), app.workPath() + "/" + entry.path().filename().string());
        // The program's one loader starts at its first item in every test.
        loadStuffState = LoadStuffState();
    }
    void TearDown() override { shutdownGame(); }
    // Pushes an event and runs one pass of the loop; returns whether the loop goes on.
    bool pass(const SDL_Event* event = nullptr) {
        if (event) {
            SDL_Event copy = *event;
            SDL_PushEvent(&copy);
        }
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            dispatchEvent(e, quit);
        // No test looks at the window's picture: once the engine has its window, the passes draw
        // without filling a pixel.
        std::optional<u3test::UnseenDrawing> unseen;
        if (qel && qel->graphics && !qel->graphics->isNull())
            unseen.emplace();
        return doFrame() && !quit;
    }
    static SDL_Event focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_ACTIVEEVENT;
        e.active.gain = gained ? 1 : 0;
        e.active.state = SDL_APPINPUTFOCUS | SDL_APPACTIVE;
        return e;
    }
    static SDL_Event key(SDLKey sym, SDLMod mod, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    u3test::ScopedAppData app;
    u3test::FakeClock clock;
};

} // namespace

TEST_F(EventLoopTest, FirstFrameCreatesTheEngineAndTheGame) {
    EXPECT_EQ(qel, nullptr);
    ASSERT_TRUE(pass());
    ASSERT_NE(qel, nullptr);
    ASSERT_NE(global, nullptr);
    ASSERT_NE(global->contextManager, nullptr);
    EXPECT_NE(global->contextManager->top(), nullptr); // the game's first screen
    EXPECT_NE(global->rootObject, nullptr);
    // The registry was put in name order: every class has its place.
    RuntimeClass* c = RuntimeClassManager::getInstance()->findByName("ContextManager");
    ASSERT_NE(c, nullptr);
    ASSERT_GE(c->index, 0);
    EXPECT_EQ(RuntimeClassManager::getInstance()->findByIndex(c->index), c);
    EXPECT_EQ(qel->frameCounter, 1);
}

TEST_F(EventLoopTest, FocusEventsWalkTheModes) {
    ASSERT_TRUE(pass());
    SDL_Event lost = focus(false), gained = focus(true);
    ASSERT_TRUE(pass(&lost));
    EXPECT_FALSE(qel->bHasFocus);
    EXPECT_EQ(qel->qelMode, MODE_INACTIVE);
    int frames = qel->frameCounter;
    ASSERT_TRUE(pass()); // inactive: nothing ticks
    EXPECT_EQ(qel->frameCounter, frames);
    ASSERT_TRUE(pass(&gained));
    EXPECT_EQ(qel->qelMode, MODE_OK);
    ASSERT_TRUE(pass());
    EXPECT_EQ(qel->frameCounter, frames + 1);

    // Lost and regained within one pass: only the final value counts.
    SDL_Event both[2] = {focus(false), focus(true)};
    SDL_PushEvent(&both[0]);
    ASSERT_TRUE(pass(&both[1]));
    EXPECT_EQ(qel->qelMode, MODE_OK);

    // Mouse focus alone changes nothing.
    SDL_Event mouseOnly = focus(false);
    mouseOnly.active.state = SDL_APPMOUSEFOCUS;
    ASSERT_TRUE(pass(&mouseOnly));
    EXPECT_TRUE(qel->bHasFocus);
}

TEST_F(EventLoopTest, PresentationRestartWalksDownAndBack) {
    ASSERT_TRUE(pass());
    qel->bRestartPresentation = true;
    ASSERT_TRUE(pass());
    EXPECT_EQ(qel->qelMode, MODE_RESTORE_PRESENTATION);
    ASSERT_TRUE(pass());
    EXPECT_EQ(qel->qelMode, MODE_INACTIVE);
    ASSERT_TRUE(pass());
    EXPECT_EQ(qel->qelMode, MODE_OK);
}

TEST_F(EventLoopTest, AltOrMetaF4EndsTheLoopAndF4AloneDoesNot) {
    ASSERT_TRUE(pass());
    SDL_Event plain = key(SDLK_F4, KMOD_NONE);
    EXPECT_TRUE(pass(&plain));
    for (SDLMod mod : {KMOD_LALT, KMOD_RALT, KMOD_LMETA, KMOD_RMETA}) {
        SDL_Event e = key(SDLK_F4, mod);
        EXPECT_FALSE(pass(&e)) << mod;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(pass(&quit));
}

TEST_F(EventLoopTest, EscapeSkipsTheTitlesAndClosingTheMainMenuShutsDownCleanly) {
    // The loader runs one item per pass; then the auto-configuration screen, the maker's splash
    // and the intro, which Escape skips, and the main menu beneath them.
    ASSERT_TRUE(pass());
    global->profileData.addProfile("Tester"); // no new-player screen over the main menu
    SDL_Event down = key(SDLK_ESCAPE, KMOD_NONE);
    SDL_Event up = key(SDLK_ESCAPE, KMOD_NONE, false);
    for (int i = 0; i < 400 && dynamic_cast<Loader*>(global->contextManager->top()); ++i)
        ASSERT_TRUE(pass());
    for (int i = 0; i < 10 && !dynamic_cast<MyContextMain*>(global->contextManager->top()); ++i) {
        ASSERT_TRUE(pass(&down));
        ASSERT_TRUE(pass(&up));
    }
    ASSERT_NE(dynamic_cast<MyContextMain*>(global->contextManager->top()), nullptr);
    // The quit button's way out: the main menu closes without asking.
    global->contextManager->top()->bCloseRequested = true;
    bool running = pass(&up);
    EXPECT_FALSE(running);
    EXPECT_TRUE(ContextManager::ofApplication()->quitRequested);
    shutdownGame();
    EXPECT_EQ(qel, nullptr);
    EXPECT_EQ(global, nullptr);
    std::string log = u3test::readFile(app.workPath() + "/BramboXmasdemo.log");
    EXPECT_NE(log.find("doFrame(): Entering game loop.\n"), std::string::npos);
    EXPECT_NE(log.find("~Qel(): Done. Clean exit.\n"), std::string::npos);
}

namespace {
// Stands in for the system's page opener and keeps what it was given.
std::vector<std::string> openedPages;
bool recordPage(const UString& page) {
    openedPages.push_back(page);
    return true;
}
} // namespace

// The help screen's documentation button ends the program normally; after shutdown the page
// opener receives the read-me as an absolute path in the resource directory. Where the system
// has no program to open pages, the log says so.
TEST_F(EventLoopTest, DocumentationButtonOpensTheReadMeAfterShutdown) {
    std::filesystem::copy_file(std::string(U3_GAME_DIR) + "/readme.htm", app.workPath() + "/readme.htm");
    u3test::ScopedEnv path("PATH");
    u3test::TempDir noPrograms;
    path.set(noPrograms.path());
    openedPages.clear();
    ASSERT_TRUE(pass());
    const int items = loadStuff(true);
    while (loadStuffState.itemsDone < items)
        ASSERT_TRUE(pass());
    ContextHelp* help = new ContextHelp();
    global->push(help);
    ASSERT_TRUE(pass());
    ASSERT_EQ(global->contextManager->top(), help);
    help->documentationButton->onClick(); // as a click on it does
    EXPECT_FALSE(pass());
    EXPECT_TRUE(openedPages.empty()); // not before shutdown
    shutdownGame(recordPage);
    ASSERT_EQ(openedPages.size(), 1u);
    EXPECT_EQ(openedPages[0], std::filesystem::canonical(app.workPath()).string() + "/readme.htm");
    std::string log = u3test::readFile(app.workPath() + "/BramboXmasdemo.log");
    EXPECT_NE(log.find("~Qel(): Done. Clean exit.\n"), std::string::npos);
    EXPECT_NE(log.find("shutdownGame(): WARNING: Cannot open '" + openedPages[0] +
                       "': no program to open it (xdg-open) was found on the PATH.\n"),
              std::string::npos);
}

namespace {

// The player files as the next start reads them.
struct PlayerFiles {
    PlayerFiles() {
        engine->logger = new Logger();
        engine->fileManager = new FileManager(false);
        hst = std::make_unique<HSTdata>();
        profiles = std::make_unique<ProfileData>();
        hstRead = hst->loadHST();
        profilesRead = profiles->load();
    }
    u3test::ScopedQel engine;
    std::unique_ptr<HSTdata> hst;
    std::unique_ptr<ProfileData> profiles;
    bool hstRead = false;
    bool profilesRead = false;
};

} // namespace

// The program told to end while a level is played, or while the pause overlay stands over it:
// the loop ends, the screen stack takes the level down before the player files are written,
// both files hold what the player had, the level's unfinished run leaves nothing in them, and
// the engine ends clean.
TEST_F(EventLoopTest, EndingTheProgramDuringALevelWritesBothPlayerFilesAndNoHalfRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT; // what SDL makes of SIGTERM, and of the window's close button
    // Where the level stands when the program ends.
    enum Moment { PLAYING, PAUSED, STATISTICS };
    const struct {
        const char* name;
        Moment moment;
        SDL_Event end;
    } cases[] = {
        {"the quit event during play", PLAYING, quit},
        {"Alt+F4 with the pause overlay open", PAUSED, key(SDLK_F4, KMOD_LALT)},
        {"the quit event with the scored run's statistics on show", STATISTICS, quit},
    };
    const std::string data = getUserDataPath(true).c_str();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(data + "BramboXmasdemo.hst");
        std::filesystem::remove(data + "BramboXmasdemo.pro");
        loadStuffState = LoadStuffState();
        ASSERT_TRUE(pass());
        ASSERT_EQ(global->profileData.addProfile("Tester"), 0);
        global->hst.soundVolume = 7;
        global->hst.maximumFps = 25; // fewer frames to the level's play
        const int items = loadStuff(true);
        while (loadStuffState.itemsDone < items)
            ASSERT_TRUE(pass());
        auto* valley = new ContextValley();
        global->push(valley);
        // A new player's welcome, then browsing.
        for (int i = 0; i < 1000 && valley->state != ContextValley::STATE_BROWSE; ++i)
            ASSERT_TRUE(pass());
        ASSERT_EQ(valley->state, ContextValley::STATE_BROWSE);
        valley->buttonPlay->onClick();
        for (int i = 0; i < 300 && !valley->levelManager; ++i)
            ASSERT_TRUE(pass());
        ContextLevelManager* level = valley->levelManager;
        ASSERT_NE(level, nullptr);
        auto* root = static_cast<MyRootObject*>(level->server->root);
        GameController* controller = root->gameController;
        for (int i = 0; i < 1000 && controller->state != GameController::STATE_PLAYING; ++i)
            ASSERT_TRUE(pass());
        ASSERT_EQ(controller->state, GameController::STATE_PLAYING);
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(pass());
        if (c.moment == STATISTICS) {
            // The level's end, as the completion check leads to it: the run is scored into the
            // profile, then its statistics show.
            NetRole::setCurrent(level->server);
            controller->netSetState(GameController::STATE_RESULT, 0.0);
            for (int i = 0; i < 1000 && controller->state != GameController::STATE_STATISTICS; ++i)
                ASSERT_TRUE(pass());
            ASSERT_EQ(controller->state, GameController::STATE_STATISTICS);
        }
        if (c.moment == PAUSED) {
            SDL_Event down = key(SDLK_ESCAPE, KMOD_NONE), up = key(SDLK_ESCAPE, KMOD_NONE, false);
            ASSERT_TRUE(pass(&down));
            ASSERT_TRUE(pass(&up));
            for (int i = 0; i < 10 && !root->getOverlay(); ++i)
                ASSERT_TRUE(pass());
            ASSERT_NE(root->getOverlay(), nullptr);
        }
        SDL_Event end = c.end;
        EXPECT_FALSE(pass(&end));
        shutdownGame();
        EXPECT_EQ(global, nullptr);
        EXPECT_EQ(qel, nullptr);
        const std::string log = u3test::readFile(app.workPath() + "/BramboXmasdemo.log");
        EXPECT_NE(log.find("~Qel(): Done. Clean exit.\n"), std::string::npos);

        PlayerFiles files;
        ASSERT_TRUE(files.hstRead);
        ASSERT_TRUE(files.profilesRead);
        EXPECT_EQ(files.hst->soundVolume, 7);
        EXPECT_EQ(files.hst->maximumFps, 25);
        const PlayerProfile& player = files.profiles->profiles[0];
        EXPECT_STREQ(player.name, "Tester");
        const LevelStats& record = player.levels[0];
        EXPECT_EQ(record.bCompleted, c.moment == STATISTICS);
        if (c.moment == STATISTICS) {
            // Whole: merged, counted, and the next level open.
            EXPECT_EQ(record.bFirst, 0);
            EXPECT_EQ(record.attempts, 1);
            EXPECT_GT(record.timePlayed, 0.0);
            EXPECT_TRUE(player.levels[1].bUnlocked);
        } else {
            // Not at all.
            EXPECT_EQ(record.bFirst, 1) << "a run was merged";
            EXPECT_EQ(record.attempts, 0);
            EXPECT_EQ(record.timePlayed, 0.0);
            EXPECT_EQ(record.score, 0);
            EXPECT_EQ(files.hst->highScores[0].rating, 0) << "a high score from an unfinished run";
            EXPECT_FALSE(player.levels[1].bUnlocked);
        }
    }
}

// A start opens the window in the mode the last run ended in and keeps it: the loader's
// settings step takes the window's full-screen state into the settings and applies them
// without a change of video mode.
TEST_F(EventLoopTest, AStartKeepsTheVideoModeOfTheLastRun) {
    // The last run: a window of 800 x 600 (video mode 2), its settings saved with it.
    {
        u3test::ScopedQel engine;
        engine->logger = new Logger();
        engine->fileManager = new FileManager(false);
        HSTdata hst;
        hst.videoMode = 2;
        hst.bFullScreen = 1; // stale: the window is what counts
        ASSERT_TRUE(hst.saveHST());
    }
    u3test::writeFile(std::string(getUserDataPath(true).c_str()) + "BramboXmasdemo.cfg",
                      "[QelGraphics]\nscreenWidth=800\nscreenHeight=600\nbFullScreen=No\n");
    ASSERT_TRUE(pass());
    const int width = qel->graphics->screenWidth, height = qel->graphics->screenHeight;
    ASSERT_EQ(width, 800);
    ASSERT_FALSE(qel->graphics->bFullScreen);
    global->profileData.addProfile("Tester");
    const int items = loadStuff(true);
    while (loadStuffState.itemsDone < items) {
        ASSERT_TRUE(pass());
        EXPECT_FALSE(qel->bRestartPresentation) << "item " << loadStuffState.itemsDone;
    }
    EXPECT_EQ(qel->graphics->screenWidth, width);
    EXPECT_EQ(qel->graphics->screenHeight, height);
    EXPECT_FALSE(qel->graphics->bFullScreen);
    EXPECT_EQ(global->hst.bFullScreen, 0);
    EXPECT_EQ(global->hst.videoMode, 2);
    const std::string log = u3test::readFile(app.workPath() + "/BramboXmasdemo.log");
    EXPECT_EQ(log.find("Restarting to apply configuration."), std::string::npos);
}

TEST_F(EventLoopTest, EmptyStackEndsTheProgramWithExitCodeZero) {
    EXPECT_EXIT(
        {
            pass();
            global->contextManager->top()->bCloseRequested = true; // the last screen closes
            exit(SDL_main());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(EventLoopTest, MousePressBeforeTheEngineGrabsNothing) {
    onMouseButtonDown(10, 20); // no engine yet: nothing happens
    windowFocusLost();
    EXPECT_EQ(qel, nullptr);
    ASSERT_TRUE(pass());
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 50;
    ASSERT_TRUE(pass(&press));
}

namespace {
// A screen whose tick fails with an exception that nothing else catches.
struct ThrowingScreen : Context {
    void tickContents(double, double) override { throw std::runtime_error("out of luck"); }
};
} // namespace

TEST_F(EventLoopTest, EscapingExceptionIsFatal) {
    EXPECT_FATAL(
        {
            pass();
            global->push(new ThrowingScreen());
            pass();
        },
        "Error: Unhandled exception.\n Function: doFrame\\(\\)\n");
}

TEST(LinkedClasses, ClassesOfEveryLibraryAreRegisteredThroughItsFunction) {
    // The hub's function and the application's hook register the classes of every library the
    // program links, also classes that nothing else in the program names.
    registerEngineClasses();
    MyGlobal().registerClasses();
    for (const char* name : {"Qel", "Logger", "ErrorManager", "Console", "QelAudio", "QelGraphics", "Context",
                             "QelNetwork", "_02468b57", "ContextManager", "QelBase", "PropertyEnumBase"})
        EXPECT_NE(RuntimeClassManager::getInstance()->findByName(name), nullptr) << name;
}
