#include <GL/gl.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "FatalPath.h"
#include "FakeClock.h"
#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "engine/ErrorManager.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "qel/Console.h"
#include "render/QelGraphics.h"
#include "scene/Context.h"

namespace {

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A running engine in a window with a simulated clock; keys reach it as SDL
// events through the engine's event entry, one engine frame at a time.
class ConsoleTest : public ::testing::Test, u3test::NeedsDisplay {
protected:
    void SetUp() override {
        u3test::writeStaticConfig(app.workPath());
        std::filesystem::create_directories(app.dataPath() + "/1.11");
        u3test::writeFile(app.dataPath() + "/1.11/BramboXmasdemo.cfg", storedConfig());
        new Qel();
        console = qel->console;
        ASSERT_NE(console, nullptr);
    }
    virtual std::string storedConfig() const { return ""; }
    void TearDown() override { delete qel; }

    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            qel->sdlOnEvent(e);
        qel->frame(root);
    }
    void key(SDLKey sym, bool down, Uint16 unicode = 0) {
        SDL_Event e = {};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.unicode = unicode;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }
    // A key pressed in one frame and released in the next.
    void stroke(SDLKey sym, Uint16 unicode) {
        key(sym, true, unicode);
        frame();
        key(sym, false);
        frame();
    }
    void type(const std::string& text) {
        for (char c : text) {
            SDLKey sym = c == ' '               ? SDLK_SPACE
                         : c == '.'             ? SDLK_PERIOD
                         : c >= '0' && c <= '9' ? SDLKey(SDLK_0 + (c - '0'))
                                                : SDLKey(SDLK_a + (c - 'a'));
            stroke(sym, Uint16(c));
        }
    }
    void enter() { stroke(SDLK_RETURN, 13); }
    void toggle() {
        key(SDLK_LSHIFT, true);
        frame();
        key(SDLK_BACKQUOTE, true, '~');
        frame();
        key(SDLK_BACKQUOTE, false);
        key(SDLK_LSHIFT, false);
        frame();
    }
    // The log as written once the engine has shut down (the logger buffers its lines).
    std::vector<std::string> logAfterShutdown() {
        delete qel;
        console = nullptr;
        return u3test::logLines(u3test::readFile(app.workPath() + "/BramboXmasdemo.log"));
    }

    u3test::ScopedAppData app;
    u3test::FakeClock clock;
    Console* console = nullptr;
    Context* root = nullptr; // the screens the frames tick, if any
};

// A screen that notes every keyboard key it finds pressed or held in its ticks.
class KeyWatcher : public Context {
public:
    void tickContents(double time, double dt) override {
        Context::tickContents(time, dt);
        if (int pressed = qel->input->getKeyPressed())
            seen.push_back(pressed);
        for (int k = 1; k < 256; ++k)
            if (qel->input->keys[k])
                held = true;
    }
    std::vector<int> seen;
    bool held = false;
};

// A screen that types what it is given as an edit box does: the key pressed or repeated this
// frame, as its character.
class TextWatcher : public Context {
public:
    void tickContents(double time, double dt) override {
        Context::tickContents(time, dt);
        QelInput* input = qel->input;
        if (char c = input->getCharForKey(input->getKeyRepeated()))
            text += c;
    }
    std::string text;
};

} // namespace

TEST_F(ConsoleTest, OpensWithItsKeyAndTakesTypedText) {
    EXPECT_FALSE(console->bOpen);
    type("debug 3");
    EXPECT_EQ(console->inputLine, "") << "typing while closed adds nothing";

    toggle();
    EXPECT_TRUE(console->bOpen);
    EXPECT_EQ(console->inputLine, "") << "the toggle frame adds no character";
    type("abc");
    EXPECT_EQ(console->inputLine, "abc");
    stroke(SDLK_BACKSPACE, 8);
    EXPECT_EQ(console->inputLine, "ab");
    stroke(SDLK_BACKSPACE, 8);
    stroke(SDLK_BACKSPACE, 8);
    stroke(SDLK_BACKSPACE, 8); // on the empty line: nothing
    EXPECT_EQ(console->inputLine, "");

    toggle();
    EXPECT_FALSE(console->bOpen);

    // Made after the audio device, deleted at step 3 of the shutdown.
    auto l = logAfterShutdown();
    auto at = [&](const char* line) { return std::find(l.begin(), l.end(), line) - l.begin(); };
    EXPECT_LT(at("QelAudio(): Started."), at("Console(): Starting console..."));
    EXPECT_LT(at("Console(): Starting console..."), at("Qel(): Started."));
    EXPECT_LT(at("~Qel(): 3..."), l.size());
}

// Keys pressed and released between two frames (a slow frame) all reach the line in their order.
TEST_F(ConsoleTest, KeysPressedBetweenTwoFramesAllType) {
    toggle();
    ASSERT_TRUE(console->bOpen);
    for (char c : std::string("edit")) {
        key(SDLKey(SDLK_a + (c - 'a')), true, Uint16(c));
        key(SDLKey(SDLK_a + (c - 'a')), false);
    }
    frame();
    EXPECT_EQ(console->inputLine, "edit");
    key(SDLK_BACKSPACE, true, 8);
    key(SDLK_BACKSPACE, false);
    key(SDLK_s, true, 's');
    key(SDLK_s, false);
    frame();
    EXPECT_EQ(console->inputLine, "edis");
}

// What is typed into the open console is the console's alone: the screens see no keyboard key
// while it is open (a Return typed there once opened the game's statistics), and see them again
// once it is closed.
TEST_F(ConsoleTest, KeysTypedIntoTheOpenConsoleReachNoScreen) {
    KeyWatcher screen;
    root = &screen;
    type("a");
    EXPECT_EQ(screen.seen, std::vector<int>{key::DIK_A}) << "closed, the console takes nothing away";

    toggle();
    ASSERT_TRUE(console->bOpen);
    screen.seen.clear();
    screen.held = false;
    type("debug 1");
    enter();
    EXPECT_EQ(qel->debugLevel, 1) << "the console still has its keys";
    EXPECT_TRUE(screen.seen.empty());
    EXPECT_FALSE(screen.held);

    toggle();
    ASSERT_FALSE(console->bOpen);
    screen.seen.clear();
    type("b");
    EXPECT_EQ(screen.seen, std::vector<int>{key::DIK_B});
    root = nullptr;
}

// The console's own key types nothing into a screen: neither in the frame that opens or closes
// it nor while it is held on afterwards (an open edit box of the editor took a "~" from each,
// and more from the held key's repeats). Right Shift with the key is no console key and types.
TEST_F(ConsoleTest, ItsOwnKeyTypesNothingIntoAScreen) {
    TextWatcher screen;
    root = &screen;
    auto hold = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.advance(20);
            frame();
        }
    };
    // Held for 0.8 s each time, well past the repeat delay.
    auto toggleHeld = [&] {
        key(SDLK_LSHIFT, true);
        frame();
        key(SDLK_BACKQUOTE, true, '~');
        hold(40);
        key(SDLK_BACKQUOTE, false);
        frame();
        key(SDLK_LSHIFT, false);
        frame();
    };
    toggleHeld();
    ASSERT_TRUE(console->bOpen);
    toggleHeld();
    ASSERT_FALSE(console->bOpen);
    EXPECT_EQ(console->inputLine, "");
    EXPECT_EQ(screen.text, "");

    // Both keys in one frame, as a quick hand or a slow frame gives them.
    key(SDLK_LSHIFT, true);
    key(SDLK_BACKQUOTE, true, '~');
    frame();
    key(SDLK_BACKQUOTE, false);
    key(SDLK_LSHIFT, false);
    frame();
    ASSERT_TRUE(console->bOpen);
    toggle();
    ASSERT_FALSE(console->bOpen);
    EXPECT_EQ(screen.text, "");

    type("a");
    key(SDLK_RSHIFT, true);
    frame();
    stroke(SDLK_BACKQUOTE, '~');
    key(SDLK_RSHIFT, false);
    frame();
    EXPECT_FALSE(console->bOpen);
    EXPECT_EQ(screen.text, "a~");
    root = nullptr;
}

// The console draws its input line along the bottom of the window with the debug font, and
// nothing once it is closed.
TEST_F(ConsoleTest, DrawsItsInputLineWithTheDebugFontWhileOpen) {
    auto litPixelsAtTheBottom = [&] {
        frame();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        console->render();
        glFinish();
        const int W = qel->graphics->screenWidth;
        std::vector<unsigned char> px(size_t(W) * 24 * 4);
        glReadPixels(0, 0, W, 24, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        int lit = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            lit += px[i] > 128 && px[i + 1] > 128 && px[i + 2] > 128;
        return lit;
    };
    toggle();
    ASSERT_TRUE(console->bOpen);
    type("abc");
    EXPECT_GT(litPixelsAtTheBottom(), 20);
    toggle();
    ASSERT_FALSE(console->bOpen);
    EXPECT_EQ(litPixelsAtTheBottom(), 0);
}

TEST_F(ConsoleTest, CommandsChangeTheEngine) {
    ASSERT_TRUE(qel->bDebugLock);
    ASSERT_EQ(qel->debugLevel, 0);
    toggle();
    type("debug 3");
    enter();
    EXPECT_EQ(qel->debugLevel, 3) << "whatever the debug lock";
    EXPECT_EQ(console->inputLine, "");
    type("fps 0.02");
    enter();
    EXPECT_DOUBLE_EQ(qel->frameLimiter.period, 0.02) << "the number is a period";
    type("rel 0");
    enter();
    EXPECT_FALSE(qel->bDebugLock);
    type("rel 1");
    enter();
    EXPECT_TRUE(qel->bDebugLock);
    EXPECT_TRUE(console->lines.empty()) << "known commands print nothing";
}

TEST_F(ConsoleTest, CommandTable) {
    struct Case {
        const char* line;
        const char* answer; // the printed line, or null
        int debugLevel;
    };
    const Case cases[] = {
        {"debug 5", nullptr, 5},
        {"debug7", nullptr, 7},
        {"debug", "Unknown command: debug", 7},
        {"debug x", "Unknown command: debug x", 7},
        {"crash now", "Unknown command: crash now", 7},
        {"error ", "Unknown command: error ", 7},
        {"%s%n%x", "Unknown command: %s%n%x", 7},
        {"fontcache 1", nullptr, 7},
        {"", nullptr, 7},
    };
    for (const Case& c : cases) {
        size_t before = console->lines.size();
        console->executeCommand(c.line);
        if (c.answer) {
            ASSERT_EQ(console->lines.size(), before + 1) << c.line;
            EXPECT_EQ(console->lines.back(), c.answer);
        } else {
            EXPECT_EQ(console->lines.size(), before) << c.line;
        }
        EXPECT_EQ(qel->debugLevel, c.debugLevel) << c.line;
    }
}

TEST_F(ConsoleTest, FontCacheSwitch) {
    ASSERT_NE(qel->graphics, nullptr);
    console->executeCommand("fontcache 0");
    EXPECT_FALSE(qel->graphics->bEnableFontCache);
    console->executeCommand("fontcache 2");
    EXPECT_TRUE(qel->graphics->bEnableFontCache);
    console->executeCommand("fontcache 0");
    EXPECT_FALSE(qel->graphics->bEnableFontCache);
}

TEST_F(ConsoleTest, LinesAreLoggedAndTheViewFollowsTheNewest) {
    EXPECT_EQ(console->viewIndex, -1);
    console->print("%s %d", "first", 1);
    qelConsole("%s", "from below the hub");
    EXPECT_EQ(console->lines, (std::vector<UString>{"first 1", "from below the hub"}));
    EXPECT_EQ(console->viewIndex, 1);

    // Page Up scrolls one line per frame while held; the view then stays while lines arrive.
    for (int i = 0; i < 5; ++i)
        console->print("line %d", i);
    EXPECT_EQ(console->viewIndex, 6);
    toggle();
    key(SDLK_PAGEUP, true);
    frame();
    frame();
    key(SDLK_PAGEUP, false);
    frame();
    EXPECT_EQ(console->viewIndex, 4);
    console->print("more");
    EXPECT_EQ(console->viewIndex, 4);
    key(SDLK_PAGEDOWN, true);
    for (int i = 0; i < 10; ++i)
        frame();
    key(SDLK_PAGEDOWN, false);
    frame();
    EXPECT_EQ(console->viewIndex, 7) << "stops at the newest line";
    console->print("newest");
    EXPECT_EQ(console->viewIndex, 8);

    auto l = logAfterShutdown();
    EXPECT_TRUE(contains(l, "> first 1"));
    EXPECT_TRUE(contains(l, "> from below the hub"));
    EXPECT_TRUE(contains(l, "> newest"));
}

using ConsoleDeathTest = ConsoleTest;

TEST_F(ConsoleDeathTest, ErrorAndCrashEndTheProgramWithACrashLog) {
    struct Case {
        const char* command;
        const char* message;
    };
    for (const Case& c : {Case{"error", "Error requested."}, Case{"crash", "Crash requested."}}) {
        // The forked child has none of the software renderer's threads, so no window or OpenGL
        // call may run there: the fatal path's window steps are removed first.
        EXPECT_FATAL(
            {
                ErrorManager::clearSteps();
                console->executeCommand(c.command);
            },
            std::string("\\*\\*\\* ERROR \\*\\*\\* Error: ") + c.message + "\n Function: executeCommand\\(\\)\n");
        auto crash = u3test::logLines(u3test::readFile(app.dataPath() + "/1.11/crash.BramboXmasdemo.log"));
        EXPECT_TRUE(contains(crash, std::string("error(): Error: ") + c.message)) << c.command;
        EXPECT_TRUE(contains(crash, " Function: executeCommand()")) << c.command;
    }
}

// The input subsystem reads its keys from the engine configuration; missing ones are written
// with their defaults.
class InputConfigTest : public ConsoleTest {
protected:
    std::string storedConfig() const override {
        return "[QelInput]\nbSwapMouseButtons=Yes\nrepeatRate=0.50000000\nbTrackJoystick=No\n\n";
    }
};

TEST_F(InputConfigTest, StoredKeysAreReadAndMissingOnesWritten) {
    QelInput* input = qel->input;
    EXPECT_TRUE(input->bSwapMouseButtons);
    EXPECT_DOUBLE_EQ(input->repeatRate, 0.5);
    EXPECT_FALSE(input->bTrackJoystick);
    EXPECT_DOUBLE_EQ(input->repeatDelay, 0.25);
    EXPECT_DOUBLE_EQ(input->joystickDeadZone, 0.2);
    EXPECT_TRUE(input->bTrackKeyboard);
    EXPECT_TRUE(input->bGrabbed) << "the mouse is grabbed from the start";
    delete qel;
    std::string cfg = u3test::readFile(app.dataPath() + "/1.11/BramboXmasdemo.cfg");
    for (const char* line : {"bTrackKeyboard=Yes", "bTrackMouse=Yes", "bTrackJoystick=No", "bSwapMouseButtons=Yes",
                             "joystickDeadZone=0.20000000", "repeatRate=0.50000000", "repeatDelay=0.25000000"})
        EXPECT_NE(cfg.find(std::string(line) + "\n"), std::string::npos) << line;
}
