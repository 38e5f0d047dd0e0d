// Every screen a player meets, drawn with the shipped archives at 800 x 600 and 1024 x 768 and
// kept as "gallery-<screen>-<width>x<height>.png" in U3_SCREENSHOT_DIR for a person to look at:
// the title, the name entry, the main menu, "Are you sure?", the players, every options page,
// the high scores, the credits and the help; the valley map with its bubble, the recipe and the
// end roll; a level with its HUD, a hint panel, the pause menu, the statistics, the map and the
// end-of-level statistics.
//
// Beside the pictures, checks by pixels of what a player must be able to see:
// - a framed panel is whole: all round its border band nothing of what lies behind it shows;
// - a statistics text stands out from what is behind it;
// - the arrow keys' names on the controls page point their keys' ways;
// - a hovered value box keeps its white value readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArrowShape.h"
#include "GameScreenTest.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "app/LevelStats.h"
#include "app/PlayerProfile.h"
#include "engine/DisplayInfo.h"
#include "engine/FileManager.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/ContextRecipe.h"
#include "game/screens/ContextValley.h"
#include "game/screens/ContextWin.h"
#include "game/screens/EndLevelStat.h"
#include "game/screens/MyContextMain.h"
#include "game/screens/OverlayHint.h"
#include "game/screens/OverlayMiniMap.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/screens/OverlayStats.h"
#include "game/screens/TriggerHint.h"
#include "game/screens/ValleyMarker.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuEnum.h"
#include "menu/items/MenuGroup.h"
#include "menu/items/MenuKey.h"
#include "menu/screens/ContextCredits.h"
#include "menu/screens/ContextGameLogo.h"
#include "menu/screens/ContextHelp.h"
#include "menu/screens/ContextHighScores.h"
#include "menu/screens/ContextNewUser.h"
#include "menu/screens/ContextOptions.h"
#include "menu/screens/ContextOptionsControls.h"
#include "menu/screens/ContextOptionsControls2.h"
#include "menu/screens/ContextOptionsGameplay.h"
#include "menu/screens/ContextOptionsGraphics.h"
#include "menu/screens/ContextOptionsSound.h"
#include "menu/screens/ContextUserManager.h"
#include "net/NetRole.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "scene/Camera.h"

namespace {

struct WindowSize {
    int width, height;
};

// The relative luminance of a colour (sRGB), and the contrast ratio of two luminances (1 to 21;
// text is read comfortably from about 4.5, and large or bold text from 3).
double luminance(UColor c) {
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

UColor pixelOf(const MemoryImageFile& picture, int x, int y) {
    const unsigned char* p =
        reinterpret_cast<const unsigned char*>(picture.pixels + (size_t)y * (size_t)picture.width + (size_t)x);
    return UColor(p[0], p[1], p[2], p[3]);
}

int largestChannelDifference(UColor a, UColor b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

template <class T>
std::vector<T*> childrenOf(QelBase* parent) {
    std::vector<T*> found;
    for (BasicLink* l = parent->firstChild; l; l = l->next)
        if (T* t = dynamic_cast<T*>(static_cast<QelBase*>(l)))
            found.push_back(t);
    return found;
}

class Gallery : public u3test::GameScreenTest, public testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", width(), height());
        if (!openGameScreenAtDetail(1, true))
            return;
        // The menus' background and foreground layers, as start-up makes them.
        makeMenuLayers();
        global->hst.bTutorial = 1;
        global->hst.bShowClock = 1;
        // The settings' video mode is the window's, so that leaving the graphics page, which
        // applies the settings, keeps the window at its size.
        global->hst.videoMode = width() == 800 ? 2 : 3;
        global->hst.bFullScreen = 0;
        ASSERT_GE(global->profileData.addProfile("Zoe"), 0);
        srand(4711);
    }
    void TearDown() override {
        qel->input->mouseButtons[0] = 0;
        GameScreenTest::TearDown();
    }

    int width() const { return GetParam().width; }
    int height() const { return GetParam().height; }

    // One frame of game time, and so many seconds of them.
    void step() { frame(STEP); }
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / STEP)); i < n; ++i)
            step();
    }
    // A key down for one frame.
    void press(int k) {
        qel->input->keys[k] = 1;
        step();
        qel->input->keys[k] = 0;
        step();
    }
    // The screen pushed and run for a while.
    template <class Screen>
    Screen* show(Screen* screen, double seconds = 1.0) {
        stack->push(screen);
        run(seconds);
        EXPECT_EQ(stack->top(), screen);
        return screen;
    }
    void close(Context* screen) {
        screen->bCloseRequested = true;
        step();
        step();
    }
    // The mouse at a point of the view (origin at the centre, y up) or away from everything.
    void mouseAt(float x, float y) { qel->input->mousePos = V3(400.0f + x, 300.0f + y, 0.0f); }
    void mouseAway() { mouseAt(-399.0f, 299.0f); }

    // Draws the stack and keeps the picture under the screen's name.
    void shoot(const std::string& what) {
        draw();
        keep(formatString("gallery-%s-%dx%d.png", what.c_str(), width(), height()));
    }

    // The window pixel that shows a point of the view.
    int pixelX(float x) const { return (int)std::floor((x + 400.0f) * width() / 800.0f); }
    int pixelY(float y) const { return (int)std::floor((300.0f - y) * height() / 600.0f); }

    // The picture drawn with the object left out, then with it again (the last draw).
    std::unique_ptr<MemoryImageFile> drawnWithout(QelBase* object) {
        object->inactive = 1;
        draw();
        std::unique_ptr<MemoryImageFile> without = u3test::copyPicture(picture());
        object->inactive = 0;
        draw();
        return without;
    }

    // A framed panel is whole: all round it, at three depths of its border band, it shows one
    // and the same rim (its caption left out), whatever lies behind it. Broken, its corners
    // stood apart from its edges and what lay behind showed between them. What the panel's
    // screen draws over it (texts, buttons) is left out of the picture.
    void expectPanelWhole(MenuGroup* panel, const V3& at) {
        ASSERT_NE(panel, nullptr);
        const float w = panel->pSkin->width, h = panel->pSkin->height;
        std::vector<BasicLink*> others;
        for (BasicLink* l = panel->parent->firstChild; l; l = l->next)
            if (l != panel && !l->inactive)
                others.push_back(l);
        for (BasicLink* l : others)
            l->inactive = 1;
        const UString caption = panel->caption;
        panel->caption = "";
        draw();
        panel->caption = caption;
        for (BasicLink* l : others)
            l->inactive = 0;
        std::vector<UColor> band;
        for (float inset : {12.0f, 20.0f, 30.0f}) {
            const float left = at.x - w / 2 + inset, right = at.x + w / 2 - inset;
            const float bottom = at.y - h / 2 + inset, top = at.y + h / 2 - inset;
            auto sample = [&](float x, float y) { band.push_back(pixelOf(picture(), pixelX(x), pixelY(y))); };
            for (float x = left; x <= right; x += 3.0f) {
                sample(x, top);
                sample(x, bottom);
            }
            for (float y = bottom; y <= top; y += 3.0f) {
                sample(left, y);
                sample(right, y);
            }
        }
        auto channelMedian = [&](uint8_t UColor::*channel) {
            std::vector<double> values;
            for (const UColor& c : band)
                values.push_back(c.*channel);
            return median(values);
        };
        const UColor rim((uint8_t)channelMedian(&UColor::r), (uint8_t)channelMedian(&UColor::g),
                         (uint8_t)channelMedian(&UColor::b), 255);
        int apart = 0;
        for (const UColor& c : band)
            if (largestChannelDifference(c, rim) > 16)
                ++apart;
        EXPECT_EQ(apart, 0) << apart << " of " << band.size()
                            << " points of the panel's border band differ from its rim (" << (int)rim.r << ", "
                            << (int)rim.g << ", " << (int)rim.b << ")";
    }

    // How clearly a text stands out from what lies behind it: the contrast ratio between the
    // text's own pixels (the third that changed most when it was drawn) and the picture behind
    // them, each taken as a median.
    double textContrast(QelBase* text) {
        std::unique_ptr<MemoryImageFile> without = drawnWithout(text);
        const u3test::PixelBox box = u3test::differenceBox(*without, picture());
        if (box.empty())
            return 0.0;
        struct Pixel {
            double change, with, behind;
        };
        std::vector<Pixel> changed;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
                const double with = luminance(pixelOf(picture(), x, y)),
                             behind = luminance(pixelOf(*without, x, y));
                if (std::fabs(with - behind) > 0.001)
                    changed.push_back({std::fabs(with - behind), with, behind});
            }
        std::sort(changed.begin(), changed.end(), [](const Pixel& a, const Pixel& b) { return a.change > b.change; });
        changed.resize(std::max<size_t>(1, changed.size() / 3));
        std::vector<double> with, behind;
        for (const Pixel& p : changed) {
            with.push_back(p.with);
            behind.push_back(p.behind);
        }
        return contrast(median(with), median(behind));
    }

    void expectReadable(RenderableText* text, double least = 3.0) {
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->text.c_str());
        EXPECT_GE(textContrast(text), least) << "\"" << text->text.c_str() << "\" hardly stands out";
    }

    // The game's own main menu, on top.
    MyContextMain* mainMenu() {
        if (!menu) {
            menu = new MyContextMain();
            show(menu, 2.0);
        }
        return menu;
    }

    static constexpr double STEP = 0.04;
    MyContextMain* menu = nullptr;
    u3test::ScreenLog log;
};

// ---- The menus -----------------------------------------------------------------------------

TEST_P(Gallery, TheMenus) {
    if (IsSkipped() || HasFatalFailure())
        return;
    MyContextMain* main = mainMenu();
    mouseAway();

    // The title sequence over the main menu: the logo, then a page of the story.
    ContextGameLogo* title = show(new ContextGameLogo(), 12.0);
    shoot("title");
    run(16.0);
    shoot("story");
    close(title);

    // The name entry with a name being typed.
    ContextNewUser* entry = show(new ContextNewUser());
    entry->name = "Zoe";
    run(0.2);
    shoot("name-entry");
    expectPanelWhole(childrenOf<MenuGroup>(entry).at(0), V3(0.0f, 0.0f, 0.0f));
    close(entry);

    run(0.5);
    shoot("main-menu");

    // Escape on the main menu asks first.
    press(key::DIK_ESCAPE);
    run(0.5);
    ContextDialog* dialog = dynamic_cast<ContextDialog*>(stack->top());
    ASSERT_NE(dialog, nullptr);
    shoot("are-you-sure");
    expectPanelWhole(childrenOf<MenuGroup>(dialog).at(0), dialog->centre);
    close(dialog);
    ASSERT_EQ(stack->top(), main);

    // The players, three of them.
    global->profileData.addProfile("Ann");
    global->profileData.addProfile("Bob");
    ContextUserManager* players = show(new ContextUserManager());
    shoot("players");
    expectPanelWhole(childrenOf<MenuGroup>(players).at(0), V3(0.0f, 0.0f, 0.0f));
    close(players);

    // The options hub and its pages.
    ContextOptions* options = show(new ContextOptions());
    shoot("options");
    Context* gameplay = show(new ContextOptionsGameplay());
    shoot("options-gameplay");
    close(gameplay);

    // The controls: each arrow key's name shows an arrow pointing its way.
    ContextOptionsControls* controls = show(new ContextOptionsControls());
    shoot("options-controls");
    const struct {
        int keyNumber;
        u3test::Arrow way;
    } arrows[] = {{key::DIK_LEFT, u3test::Arrow::LEFT},
                  {key::DIK_RIGHT, u3test::Arrow::RIGHT},
                  {key::DIK_UP, u3test::Arrow::UP},
                  {key::DIK_DOWN, u3test::Arrow::DOWN}};
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.keyNumber);
        MenuKey* item = nullptr;
        for (MenuKey* k : childrenOf<MenuKey>(controls))
            if (*k->pKey == a.keyNumber)
                item = k;
        ASSERT_NE(item, nullptr) << "no control is bound to the key";
        // The glyph: what the item's value adds to its box.
        *item->pKey = 0;
        draw();
        std::unique_ptr<MemoryImageFile> unbound = u3test::copyPicture(picture());
        *item->pKey = a.keyNumber;
        draw();
        const u3test::PixelBox glyph = u3test::differenceBox(*unbound, picture());
        ASSERT_FALSE(glyph.empty());
        const u3test::Arrow drawn = u3test::arrowIn(
            [&](int x, int y) {
                return largestChannelDifference(pixelOf(picture(), glyph.left + x, glyph.top + y),
                                                pixelOf(*unbound, glyph.left + x, glyph.top + y)) > 40;
            },
            glyph.right - glyph.left + 1, glyph.bottom - glyph.top + 1);
        EXPECT_EQ(drawn, a.way) << "the name shows an arrow pointing " << u3test::arrowName(drawn);
    }
    Context* controls2 = show(new ContextOptionsControls2());
    shoot("options-controls2");
    close(controls2);
    close(controls);

    // The graphics page: its panel whole, and the video mode's box, hovered, keeps its white
    // value readable.
    ContextOptionsGraphics* graphics = show(new ContextOptionsGraphics());
    shoot("options-graphics");
    expectPanelWhole(childrenOf<MenuGroup>(graphics).at(0), V3(200.0f, 0.0f, 0.0f));
    MenuEnum* videoMode = childrenOf<MenuEnum>(graphics).at(1);
    mouseAt(videoMode->position.x, videoMode->position.y);
    run(1.0);
    shoot("options-graphics-hovered");
    // The box's highlight beside its text: left of the centred value, inside the frame.
    const int boxX = pixelX(videoMode->position.x - videoMode->pSkin->width / 2 + 12.0f);
    const UColor box = pixelOf(picture(), boxX, pixelY(videoMode->position.y));
    EXPECT_GE(contrast(luminance(box), 1.0), 3.0)
        << "white on the hovered box (" << (int)box.r << ", " << (int)box.g << ", " << (int)box.b << ")";
    mouseAway();
    run(0.5);
    close(graphics);
    Context* sound = show(new ContextOptionsSound());
    shoot("options-sound");
    close(sound);
    close(options);

    // The high scores with a few entries.
    const char* names[] = {"Zoe", "Ann", "", "Bob"};
    for (int i = 0; i < 4; ++i)
        global->hst.insertHighScore(names[i], 1234 * (i + 1), i, 60 + 37 * i, 250 * i, true);
    Context* scores = show(new ContextHighScores());
    shoot("high-scores");
    close(scores);

    Context* credits = show(new ContextCredits(), 8.0);
    shoot("credits");
    close(credits);
    Context* help = show(new ContextHelp());
    shoot("help");
    close(help);
}

// ---- The valley -----------------------------------------------------------------------------

TEST_P(Gallery, TheValley) {
    if (IsSkipped() || HasFatalFailure())
        return;
    mainMenu();
    PlayerProfile& player = ContextValley::currentPlayer();
    for (int i = 0; i < 6; ++i) {
        LevelStats& s = player.levels[i];
        s.bUnlocked = 1;
        s.bCompleted = 1;
        s.score = 1500 + 250 * i;
        s.applesTotal = s.applesGot = 8;
        s.sweetsTotal = 10;
        s.sweetsGot = 5 + i;
        s.secretsTotal = 2;
        s.secretsFound = i % 3;
        s.time = 70.0 + i;
        s.parTime = 90.0;
        s.computeScores();
        player.total.accumulate(s);
    }
    player.levels[0].bFullMarks[LevelStats::FULL_TOTAL] = 1;
    player.levels[6].bUnlocked = 1;
    player.currentLevel = 6;
    mouseAway();
    ContextValley* valley = show(new ContextValley(), 4.0);
    shoot("valley");
    // The bubble of a won level under the mouse.
    ValleyMarker* marker = valley->getMarker(3);
    valley->scrollX.set(marker->position.x);
    run(0.5);
    const V3 screen = valley->pCamera->worldToScreen(marker->position.x, marker->position.y, marker->position.z);
    qel->input->mousePos = V3(screen.x, screen.y, 0.0f);
    run(0.5);
    shoot("valley-bubble");
    mouseAway();
    run(0.5);
    close(valley);

    ContextRecipe* recipe = show(new ContextRecipe());
    shoot("recipe");
    close(recipe);

    ContextWin* roll = show(new ContextWin(), 12.0);
    shoot("end-roll");
    run(ContextWin::CREDITS_TIME + 8.0 - 12.0);
    shoot("end-roll-credits");
    close(roll);
}

// ---- A level --------------------------------------------------------------------------------

TEST_P(Gallery, ALevel) {
    if (IsSkipped() || HasFatalFailure())
        return;
    mainMenu();
    // The first level from the levels archive, as the valley map plays it.
    auto* map = new u3test::RecordingScreen(log, "map");
    map->bDeleteWhenClosed = true;
    stack->push(map);
    step();
    ContextLevelManager* level = new ContextLevelManager(0);
    stack->push(level);
    step();
    ASSERT_NE(level->server, nullptr);
    MyRootObject* root = static_cast<MyRootObject*>(level->server->root);
    GameController* c = root->gameController;
    for (int i = 0; i < 1000 && c->state != GameController::STATE_PLAYING; ++i)
        step();
    ASSERT_EQ(c->state, GameController::STATE_PLAYING);
    mouseAway();

    // A hint panel: the level's first, or one made here when the level shows none at once.
    for (int i = 0; i < 100 && !root->getOverlay(); ++i)
        step();
    if (!root->getOverlay()) {
        NetRole* saved = NetRole::current();
        NetRole::setCurrent(level->server);
        auto* hint = new TriggerHint();
        level->server->registerObject(hint, 0);
        c->objectList->netAdd(hint);
        hint->local_construct();
        hint->hintTitleID = "HINTPARTIMETITLE";
        hint->hintTextID = "HINTPARTIME";
        hint->triggerRadius = 400.0f;
        hint->bSpeechBubble = false;
        hint->setPosition(c->findPig()->position);
        NetRole::setCurrent(saved);
        for (int i = 0; i < 20 && !root->getOverlay(); ++i)
            step();
    }
    OverlayHint* hint = dynamic_cast<OverlayHint*>(root->getOverlay());
    ASSERT_NE(hint, nullptr);
    run(0.5);
    shoot("hint-panel");
    expectPanelWhole(childrenOf<MenuGroup>(hint).at(0), V3(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 5 && root->getOverlay(); ++i)
        press(key::DIK_SPACE);
    ASSERT_EQ(root->getOverlay(), nullptr);

    // Play with the HUD: a few apples, a score and a message.
    c->levelStats.applesGot = std::min(2, c->levelStats.applesTotal);
    c->levelStats.score = 1250;
    run(2.0);
    shoot("level");

    // The pause menu.
    press(key::DIK_ESCAPE);
    OverlayPauseMenu* pause = dynamic_cast<OverlayPauseMenu*>(root->getOverlay());
    ASSERT_NE(pause, nullptr);
    mouseAway();
    run(0.5);
    shoot("pause");
    expectPanelWhole(pause->panel, V3(0.0f, 0.0f, 0.0f));
    press(key::DIK_ESCAPE);
    run(0.2);
    ASSERT_EQ(root->getOverlay(), nullptr);

    // The statistics so far: the panel whole and every text readable on it.
    LevelStats& s = c->levelStats;
    s.sweetsGot = std::min(3, s.sweetsTotal);
    s.livesLost = 1;
    press(global->hst.keys[2 * HSTblock::CONTROL_ALTFIRE]);
    OverlayStats* stats = dynamic_cast<OverlayStats*>(root->getOverlay());
    ASSERT_NE(stats, nullptr);
    run(0.5);
    shoot("statistics");
    expectPanelWhole(childrenOf<MenuGroup>(stats).at(0), V3(0.0f, 0.0f, 0.0f));
    for (RenderableText* text : childrenOf<RenderableText>(stats))
        if (text->color.r == 255) // the table's white and green texts, not the grey last line
            expectReadable(text);
    press(global->hst.keys[2 * HSTblock::CONTROL_ALTFIRE]);
    run(0.2);
    ASSERT_EQ(root->getOverlay(), nullptr);

    // The map of the level as far as it has been seen.
    press(global->hst.keys[2 * HSTblock::CONTROL_MAP]);
    ASSERT_NE(dynamic_cast<OverlayMiniMap*>(root->getOverlay()), nullptr);
    run(0.5);
    shoot("minimap");
    press(global->hst.keys[2 * HSTblock::CONTROL_MAP]);
    run(0.2);
    ASSERT_EQ(root->getOverlay(), nullptr);

    // The end-of-level statistics once every row has played: each text stands out from the
    // sky behind it.
    s.applesGot = s.applesTotal;
    s.time = 50.0;
    c->scoreAttempt();
    c->netSetState(GameController::STATE_STATISTICS, 0.0);
    run(16.0);
    shoot("end-statistics");
    std::vector<EndLevelStat*> rows = childrenOf<EndLevelStat>(c->contextHUD);
    ASSERT_GE(rows.size(), 7u);
    for (EndLevelStat* row : rows) {
        ASSERT_EQ(row->state, EndLevelStat::STATE_MOVING);
        for (RenderableText* text : {row->labelText, row->valueText, row->scoreText})
            if (!text->text.empty())
                expectReadable(text);
    }
    level->bCloseRequested = true;
    step();
    delete level;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Gallery, testing::Values(WindowSize{800, 600}, WindowSize{1024, 768}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return formatString("%dx%d", info.param.width, info.param.height);
                         });

} // namespace

