#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "RecordedOnlineScreens.h"
#include "ScreenLayout.h"
#include "app/Global.h"
#include "audio/Mixer.h"
#include "audio/QelAudio.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuEnum.h"
#include "menu/items/MenuItem.h"
#include "menu/screens/ContextHelp.h"
#include "menu/screens/ContextOptions.h"
#include "menu/screens/ContextOptionsControls.h"
#include "menu/screens/ContextOptionsControls2.h"
#include "menu/screens/ContextOptionsGameplay.h"
#include "menu/screens/ContextOptionsGraphics.h"
#include "menu/screens/ContextOptionsSound.h"

// The options hub, its pages and the two key-binding pages on the real stack in an 800 x 600
// view.

namespace {

using u3test::describeLayout;

class OptionsTest : public u3test::MenuTest {
protected:
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        qel->bMultilanguage = false;
        HSTdata& hst = global->hst;
        hst.videoMode = 2; // the test window's 800 x 600, so that applying restarts nothing
        hst.bFullScreen = 0;
    }
    void TearDown() override {
        if (qel) // none when the test was skipped
            qel->frameLimiter.period = 0.0; // the test's frames are not paced
        u3test::MenuTest::TearDown();
    }
    template <class Page>
    Page* open() {
        Page* page = new Page();
        stack->push(page);
        frame();
        return page;
    }
    // Clicks a point of the top screen once the mouse has rested on it (the enter wobble
    // moves the arrows' hit points), and runs the frame that serves the click.
    void click(float x, float y) {
        hoverAndClick(x, y);
        frame();
    }
};

const std::vector<std::string> BACK = {"MenuButtonQuit -300,-250 w160 @5 \t  Back"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// At 800 x 600 every page holds its widgets where they belong, in the order they tick and draw.
TEST_F(OptionsTest, PagesLayOutTheirWidgetsInOrder) {
    struct Case {
        const char* name;
        bool multilanguage;
        std::function<Context*()> make;
        std::vector<std::string> layout;
    };
    const std::vector<std::string> hubTop = {
        "Text 0,250 Options",         "MenuButton 0,100 @5 Gameplay", "MenuButton 0,50 @5 Controls",
        "MenuButton 0,0 @5 Graphics", "MenuButton 0,-50 @5 Sound",    "MenuButton 0,-100 @5 Network Wizard",
    };
    const std::vector<std::string> help = {"MenuButton 0,-250 w160 @5 Help"};
    const std::vector<std::string> keyRows = {
        "MenuKey -104,100 w192 @4 Jump",        "MenuKey -104,50 w192 @4 Carry/Drop",
        "MenuKey -104,0 w192 @4 Move left",     "MenuKey -104,-50 w192 @4 Move right",
        "MenuKey 104,100 w192 @6 Use",          "MenuKey 104,50 w192 @6 Show statistics",
        "MenuKey 104,0 w192 @6 Show level map",
    };
    const Case cases[] = {
        // Nothing stands at (0, -150) with one language; help and BACK keep their places.
        {"hub, one language", false, [] { return new ContextOptions(); }, hubTop + help + BACK},
        {"hub, several languages", true, [] { return new ContextOptions(); },
         hubTop + std::vector<std::string>{"MenuButton 0,-150 @5 Language"} + help + BACK},
        {"gameplay", false, [] { return new ContextOptionsGameplay(); },
         std::vector<std::string>{"Text 0,250 Gameplay", "MenuBool 0,50 w50 @4 In-game help",
                                  "MenuBool 0,0 w50 @4 Colorblind mode", "MenuBool 0,-50 w50 @4 In-game clock",
                                  "MenuBool 0,-100 w50 @4 Allow cheats"} +
             BACK},
        {"graphics", false, [] { return new ContextOptionsGraphics(); },
         std::vector<std::string>{"Text 0,250 Graphics", "MenuEnum -200,0 @8 Detail",
                                  "MenuGroup 200,0 384x384 Advanced Options", "MenuEnum 280,110 w160 @4 Video mode",
                                  "MenuInt 280,60 w160 @4 Maximum fps", "MenuBool 225,10 w50 @4 Full screen",
                                  "MenuBool 225,-40 w50 @4 V-Sync", "MenuBool 225,-90 w50 @4 Bilinear filter",
                                  "MenuBool 225,-140 w50 @4 Show fps"} +
             BACK},
        {"sound", false, [] { return new ContextOptionsSound(); },
         std::vector<std::string>{"Text 0,250 Sound", "MenuEnum 64,100 @4 Audio quality",
                                  "MenuVolume 64,50 @4 Sound volume", "MenuVolume 64,0 @4 Music volume",
                                  "MenuBool -39,-50 w50 @4 In-game music"} +
             BACK},
        {"controls", false, [] { return new ContextOptionsControls(); },
         std::vector<std::string>{"Text 0,250 Controls"} + keyRows +
             std::vector<std::string>{"MenuItem 104,-50 w192 @6 disabled In-game menu", "Text 112,-50 ESC",
                                      "MenuButton 254,-250 @5 More controls..."} +
             BACK},
        {"alternative controls", false, [] { return new ContextOptionsControls2(); },
         std::vector<std::string>{"Text 0,250 Alternative Controls"} + keyRows + BACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qel->bMultilanguage = c.multilanguage;
        Context* page = c.make();
        EXPECT_TRUE(page->bDeleteWhenClosed);
        EXPECT_TRUE(page->bEscapeCloses);
        EXPECT_EQ(describeLayout(page), c.layout);
        delete page;
    }
    // The in-game menu row is a label that says why it cannot be changed.
    ContextOptionsControls controls;
    int rows = 0;
    for (BasicLink* node = controls.firstChild; node; node = node->next)
        if (auto* item = dynamic_cast<MenuItem*>(static_cast<QelBase*>(node)); item && item->bDisabled) {
            ++rows;
            EXPECT_EQ(item->disabledText, "Bring up menu while playing (can't be changed)");
        }
    EXPECT_EQ(rows, 1);
}

// Each hub button opens its page above the hub; closing the page returns to the hub.
TEST_F(OptionsTest, HubButtonsOpenTheirPages) {
    u3test::ScreenLog log;
    static u3test::ScreenLog wizardLog;
    u3test::RecordedOnlineScreens screens(wizardLog);
    ContextOptions* hub = open<ContextOptions>();
    struct Case {
        float y;
        std::function<bool(Context*)> isPage;
    };
    const Case cases[] = {
        {100.0f, [](Context* c) { return dynamic_cast<ContextOptionsGameplay*>(c) != nullptr; }},
        {50.0f, [](Context* c) { return dynamic_cast<ContextOptionsControls*>(c) != nullptr; }},
        {0.0f, [](Context* c) { return dynamic_cast<ContextOptionsGraphics*>(c) != nullptr; }},
        {-50.0f, [](Context* c) { return dynamic_cast<ContextOptionsSound*>(c) != nullptr; }},
        {-100.0f, [](Context* c) { return dynamic_cast<u3test::RecordingScreen*>(c) != nullptr; }},
        {-250.0f, [](Context* c) { return dynamic_cast<ContextHelp*>(c) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        click(0.0f, c.y);
        ASSERT_TRUE(c.isPage(stack->top()));
        pressEscape();
        frame();
        EXPECT_EQ(stack->top(), hub);
    }
    // "More controls..." opens the alternative keys above the primary ones.
    click(0.0f, 50.0f);
    click(254.0f, -250.0f);
    EXPECT_NE(dynamic_cast<ContextOptionsControls2*>(stack->top()), nullptr);
    pressEscape();
    frame();
    EXPECT_NE(dynamic_cast<ContextOptionsControls*>(stack->top()), nullptr);
}

// With several languages, Language forgets the chosen language for the next start and says
// so in a dialog above the hub; this run keeps its language.
TEST_F(OptionsTest, LanguageButtonAsksForARestart) {
    qel->bMultilanguage = true;
    qel->defaultLanguage = 0;
    ContextOptions* hub = open<ContextOptions>();
    int current = qel->language->currentLanguage;
    click(0.0f, -150.0f);
    EXPECT_EQ(qel->defaultLanguage, -1);
    auto* dialog = dynamic_cast<ContextDialog*>(stack->top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Language");
    EXPECT_EQ(dialog->message, "Please restart the game|and select your new language.");
    EXPECT_EQ(qel->language->currentLanguage, current);
    pressEscape();
    frame();
    EXPECT_EQ(stack->top(), hub);
}

// The graphics and sound pages hand the settings to the engine when they close, by BACK or by
// Escape alike, and not while another screen covers them.
TEST_F(OptionsTest, GraphicsAndSoundPagesApplyWhenClosed) {
    struct Case {
        const char* name;
        std::function<Context*()> make;
        bool byEscape;
    };
    const Case cases[] = {
        {"graphics, BACK", [] { return new ContextOptionsGraphics(); }, false},
        {"graphics, Escape", [] { return new ContextOptionsGraphics(); }, true},
        {"sound, BACK", [] { return new ContextOptionsSound(); }, false},
        {"sound, Escape", [] { return new ContextOptionsSound(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qel->frameLimiter.period = 0.0;
        Context* page = c.make();
        stack->push(page);
        frame();
        global->hst.maximumFps = 125;
        global->hst.soundQuality = 2;
        qel->audio->frequency = 11025;
        Context* cover = pushScreen();
        EXPECT_EQ(qel->frameLimiter.period, 0.0);
        cover->bCloseRequested = true;
        frame();
        ASSERT_EQ(stack->top(), page);
        EXPECT_EQ(qel->frameLimiter.period, 0.0);
        if (c.byEscape)
            pressEscape();
        else
            click(-300.0f, -250.0f);
        frame();
        EXPECT_NE(stack->top(), page);
        EXPECT_DOUBLE_EQ(qel->frameLimiter.period, 1.0 / 125);
        // The audio quality is kept for the next start of the audio device.
        EXPECT_EQ(qel->audio->frequency, 44100);
        qel->frameLimiter.period = 0.0;
    }
}

// A volume turned down to 0 is silent at once, with the page still open.
TEST_F(OptionsTest, VolumeAtZeroIsSilentAtOnce) {
    Mixer* mixer = QelAudio::getMixer();
    ASSERT_NE(mixer, nullptr) << "the audio device did not start";
    global->hst.soundVolume = 1;
    global->hst.musicVolume = 1;
    global->applySettings();
    qel->frameLimiter.period = 0.0;
    Context* page = open<ContextOptionsSound>();
    // The left arrows of the two volume items, 24 in from the left end of 256.
    click(64.0f - 104.0f, 50.0f);
    click(64.0f - 104.0f, 0.0f);
    qel->frameLimiter.period = 0.0;
    EXPECT_EQ(stack->top(), page);
    EXPECT_EQ(global->hst.soundVolume, 0);
    EXPECT_EQ(global->hst.musicVolume, 0);
    EXPECT_EQ(mixer->soundVolume, 0.0f);
    EXPECT_EQ(mixer->musicVolume, 0.0f);
}

// The smallest video mode is offered only while the debug lock is open; a stored 0 stays
// until the player clicks the item, which brings it into the offered range.
TEST_F(OptionsTest, SmallestVideoModeOnlyWithTheDebugLockOpen) {
    struct Case {
        bool debugLock;
        int32_t lowest;
        int32_t afterClick; // clicked on the left arrow
    };
    for (Case c : {Case{true, 1, 1}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.debugLock);
        qel->bDebugLock = c.debugLock;
        global->hst.videoMode = 0;
        Context* page = open<ContextOptionsGraphics>();
        MenuEnum* videoMode = nullptr;
        for (BasicLink* node = page->firstChild; node && !videoMode; node = node->next)
            if (auto* e = dynamic_cast<MenuEnum*>(static_cast<QelBase*>(node)); e && e->position.y == 110.0f)
                videoMode = e;
        ASSERT_NE(videoMode, nullptr);
        EXPECT_EQ(videoMode->minValue, c.lowest);
        EXPECT_EQ(videoMode->maxValue, 3);
        frame();
        EXPECT_EQ(global->hst.videoMode, 0);
        click(280.0f - 56.0f, 110.0f); // the left arrow of the 160-wide item
        EXPECT_EQ(global->hst.videoMode, c.afterClick);
        global->hst.videoMode = 2;
        page->bCloseRequested = true;
        frame();
        qel->frameLimiter.period = 0.0;
    }
    qel->bDebugLock = true;
}

} // namespace

namespace {

// The graphics page as a player sees it (kept as a picture when U3_SCREENSHOT_DIR is set):
// the detail item on the left, the framed advanced options on the right.
TEST_F(OptionsTest, GraphicsPageDraws) {
    open<ContextOptionsGraphics>();
    mouseAt(-380.0f, 280.0f);
    frame();
    draw();
    keep("options-graphics.png");
    // The frames of the detail item and of the video-mode item beside their texts, the title
    // in white.
    EXPECT_TRUE(u3test::near(worldPixel(-300.0f, -10.0f), u3test::FRAME_COLOUR, 40));
    EXPECT_TRUE(u3test::near(worldPixel(210.0f, 100.0f), u3test::FRAME_COLOUR, 40));
    int white = 0;
    for (int x = -80; x <= 80; ++x)
        white += u3test::whitish(worldPixel((float)x, 250.0f));
    EXPECT_GT(white, 0);
}

} // namespace
