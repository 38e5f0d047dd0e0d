// Every screen a player meets, drawn with the shipped archives at 800 x 600 and 1024 x 768 and
// kept as "gallery-<screen>-<width>x<height>.png" in U3_SCREENSHOT_DIR for a person to look at:
// the title, the name entry, the main menu, "Are you sure?", the players, every options page,
// the high scores, the credits and the help; the valley map with its bubble, the recipe and the
// end roll; a level with its HUD and a message, a hint panel, a speech bubble, the pause menu,
// the statistics, the map and the end-of-level statistics; and the small code-page font's texts
// over the brightest sky of each season. "Show fps" is on: every picture shows the frame-rate
// counter.
//
// Beside the pictures, checks by pixels of what a player must be able to see:
// - a framed panel is whole: all round its border band nothing of what lies behind it shows;
// - a text stands out from what is behind it: the statistics, the end-of-level rows and the hint
//   panel's texts (over the level and over the brightest sky of each season), the options'
//   captions, the players' names and the level titles on the map;
// - the arrow keys' names on the controls page point their keys' ways;
// - a hovered value box keeps its white value readable;
// - the ticks and stars of the map's results bubble cover neither the figures nor each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArrowShape.h"
#include "Contrast.h"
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
#include "fx/ContextBlender.h"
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
#include "game/screens/ValleyBubble.h"
#include "game/screens/ValleyMarker.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuEnum.h"
#include "menu/items/MenuGroup.h"
#include "menu/items/MenuItem.h"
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
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "scene/Camera.h"

namespace {

using u3test::luminance;
using u3test::median;
double contrast(double a, double b) { return u3test::contrastRatio(a, b); }

UColor pixelOf(const MemoryImageFile& picture, int x, int y) {
    const unsigned char* p =
        reinterpret_cast<const unsigned char*>(picture.pixels + (size_t)y * (size_t)picture.width + (size_t)x);
    return UColor(p[0], p[1], p[2], p[3]);
}

int largestChannelDifference(UColor a, UColor b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

template <class T>
std::vector<T*> childrenOfKind(QelBase* parent) {
    std::vector<T*> found;
    for (BasicLink* l = parent->firstChild; l; l = l->next)
        if (T* t = dynamic_cast<T*>(static_cast<QelBase*>(l)))
            found.push_back(t);
    return found;
}

class Gallery : public u3test::GameScreenTest, public testing::WithParamInterface<u3test::WindowSize> {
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
        // "Show fps" on: the frame-rate counter stands where it must cover nothing else.
        global->hst.bShowFps = 1;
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

    // Draws the stack over the backdrop; every picture of the gallery is drawn so.
    void draw() { ScreenTest::draw(backdrop); }
    UColor backdrop = UColor(0, 0, 0, 255);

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
    // stood apart from its edges and what lay behind showed between them. Its caption stands on
    // one tone (it stood across the rim's inner edge, which ran through its letters). What the
    // panel's screen draws over it (texts, buttons) is left out of the picture.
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
        std::unique_ptr<MemoryImageFile> without = u3test::copyPicture(picture());
        if (!caption.empty()) {
            // The caption stands on one tone of the panel, not across the rim's edge.
            draw();
            const u3test::PixelBox box = u3test::differenceBox(*without, picture());
            EXPECT_FALSE(box.empty());
            std::vector<UColor> behind;
            for (int y = box.top; y <= box.bottom; ++y)
                for (int x = box.left; x <= box.right; ++x)
                    behind.push_back(pixelOf(*without, x, y));
            int off = 0;
            for (const UColor& c : behind)
                off += largestChannelDifference(c, behind.front()) > 24;
            EXPECT_EQ(off, 0) << off << " of " << behind.size() << " pixels behind the caption \"" << caption.c_str()
                              << "\" stand apart from its first";
        }
        for (BasicLink* l : others)
            l->inactive = 0;
        std::vector<UColor> band;
        const MemoryImageFile& rimPicture = *without;
        for (float inset : {9.0f, 11.0f, 13.0f}) { // within the rim's narrowest side, the top
            const float left = at.x - w / 2 + inset, right = at.x + w / 2 - inset;
            const float bottom = at.y - h / 2 + inset, top = at.y + h / 2 - inset;
            auto sample = [&](float x, float y) { band.push_back(pixelOf(rimPicture, pixelX(x), pixelY(y))); };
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

    // How clearly what show(true) adds to the picture stands out from what lies behind it (only
    // within the region of window pixels, when one is given). A text may carry a dark rim or shadow
    // round light letters: its pixels that came out lighter than what lies behind and those that
    // came out darker are taken apart, and the text stands out by the part that stands out more.
    // For each part: the contrast ratio between its pixels (the third that changed most) and the
    // picture behind them, each taken as a median.
    double changeContrast(const std::function<void(bool shown)>& show, const u3test::PixelBox* region = nullptr) {
        show(false);
        draw();
        std::unique_ptr<MemoryImageFile> without = u3test::copyPicture(picture());
        show(true);
        draw();
        u3test::PixelBox box = u3test::differenceBox(*without, picture());
        if (region) {
            box.left = std::max(box.left, region->left);
            box.right = std::min(box.right, region->right);
            box.top = std::max(box.top, region->top);
            box.bottom = std::min(box.bottom, region->bottom);
        }
        if (box.empty() || box.bottom < box.top)
            return 0.0;
        struct Pixel {
            double change, with, behind;
        };
        std::vector<Pixel> lighter, darker;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
                const double with = luminance(pixelOf(picture(), x, y)), behind = luminance(pixelOf(*without, x, y));
                if (std::fabs(with - behind) > 0.001)
                    (with > behind ? lighter : darker).push_back({std::fabs(with - behind), with, behind});
            }
        double best = 0.0;
        for (std::vector<Pixel>* part : {&lighter, &darker}) {
            if (part->empty())
                continue;
            std::sort(part->begin(), part->end(), [](const Pixel& a, const Pixel& b) { return a.change > b.change; });
            part->resize(std::max<size_t>(1, part->size() / 3));
            std::vector<double> with, behind;
            for (const Pixel& p : *part) {
                with.push_back(p.with);
                behind.push_back(p.behind);
            }
            best = std::max(best, contrast(median(with), median(behind)));
        }
        return best;
    }
    double textContrast(QelBase* text) {
        return changeContrast([text](bool shown) { text->inactive = shown ? 0 : 1; });
    }

    void expectReadable(RenderableText* text, double least = 3.0) {
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->text.c_str());
        const double measured = textContrast(text);
        EXPECT_GE(measured, least) << "\"" << text->text.c_str() << "\" hardly stands out: " << measured;
    }
    // A menu item's caption, over what lies behind it.
    void expectCaptionReadable(MenuItem* item, double least = 3.0) {
        const UString caption = item->caption;
        SCOPED_TRACE(caption.c_str());
        const double measured = changeContrast([&](bool shown) { item->caption = shown ? caption : UString(); });
        EXPECT_GE(measured, least) << "\"" << caption.c_str() << "\" hardly stands out: " << measured;
    }

    // The game's own main menu, on top.
    MyContextMain* mainMenu() {
        if (!menu) {
            menu = new MyContextMain();
            show(menu, 2.0);
        }
        return menu;
    }

    // The first level from the levels archive, as the valley map plays it, until its play starts.
    void playFirstLevel() {
        ASSERT_NO_FATAL_FAILURE(GameScreenTest::playFirstLevel(level, log, STEP));
        root = static_cast<MyRootObject*>(level->server->root);
        c = root->gameController;
    }
    void leaveLevel() {
        level->bCloseRequested = true;
        step();
        delete level;
        level = nullptr;
    }
    // A hint panel with a title and a few lines, opened by a hint at the pig.
    OverlayHint* openHint() {
        NetRole* saved = NetRole::current();
        NetRole::setCurrent(level->server);
        auto* trigger = new TriggerHint();
        level->server->registerObject(trigger, 0);
        c->objectList->netAdd(trigger);
        trigger->local_construct();
        trigger->hintTitleID = "HINTPARTIMETITLE";
        trigger->hintTextID = "HINTPARTIME";
        trigger->triggerRadius = 400.0f;
        trigger->bSpeechBubble = false;
        trigger->bAutomatic = true;
        trigger->setPosition(c->findPig()->position);
        NetRole::setCurrent(saved);
        for (int i = 0; i < 20 && !root->getOverlay(); ++i)
            step();
        return dynamic_cast<OverlayHint*>(root->getOverlay());
    }
    // The level's own first hint panel, which opens a moment after play starts; null if none.
    OverlayHint* firstHint() {
        for (int i = 0; i < 100 && !root->getOverlay(); ++i)
            step();
        return dynamic_cast<OverlayHint*>(root->getOverlay());
    }
    void closeHint() {
        for (int i = 0; i < 5 && root->getOverlay(); ++i)
            press(key::DIK_SPACE);
        ASSERT_EQ(root->getOverlay(), nullptr);
    }

    static constexpr double STEP = 0.04;
    MyContextMain* menu = nullptr;
    ContextLevelManager* level = nullptr;
    MyRootObject* root = nullptr;
    GameController* c = nullptr;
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
    expectPanelWhole(childrenOfKind<MenuGroup>(entry).at(0), V3(0.0f, 0.0f, 0.0f));
    close(entry);

    run(0.5);
    shoot("main-menu");

    // Escape on the main menu asks first.
    press(key::DIK_ESCAPE);
    run(0.5);
    ContextDialog* dialog = dynamic_cast<ContextDialog*>(stack->top());
    ASSERT_NE(dialog, nullptr);
    shoot("are-you-sure");
    expectPanelWhole(childrenOfKind<MenuGroup>(dialog).at(0), dialog->centre);
    close(dialog);
    ASSERT_EQ(stack->top(), main);

    // The players, three of them.
    global->profileData.addProfile("Ann");
    global->profileData.addProfile("Bob");
    ContextUserManager* players = show(new ContextUserManager());
    shoot("players");
    // The players' names on the panel, the current one and the others (drawn fainter).
    for (int i = 0; i < global->profileData.countProfiles(); ++i) {
        char* name = global->profileData.profiles[i].name;
        const std::string kept = name;
        SCOPED_TRACE(kept);
        const double measured = changeContrast([&](bool shown) {
            for (size_t k = 0; k < kept.size(); ++k)
                name[k] = shown ? kept[k] : ' ';
        });
        EXPECT_GE(measured, 3.0) << "the name \"" << kept << "\" hardly stands out: " << measured;
    }
    expectPanelWhole(childrenOfKind<MenuGroup>(players).at(0), V3(0.0f, 0.0f, 0.0f));
    close(players);

    // The options hub and its pages.
    ContextOptions* options = show(new ContextOptions());
    shoot("options");
    Context* gameplay = show(new ContextOptionsGameplay());
    shoot("options-gameplay");
    // The options' captions, grey over the background, read.
    for (MenuItem* item : childrenOfKind<MenuItem>(gameplay))
        if (item->captionLocation != 5)
            expectCaptionReadable(item);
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
        for (MenuKey* k : childrenOfKind<MenuKey>(controls))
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
    // The captions beside the boxes, over the background and in the framed panel.
    for (MenuItem* item : childrenOfKind<MenuItem>(graphics))
        if (item->captionLocation != 5)
            expectCaptionReadable(item);
    expectPanelWhole(childrenOfKind<MenuGroup>(graphics).at(0), V3(200.0f, 0.0f, 0.0f));
    MenuEnum* videoMode = childrenOfKind<MenuEnum>(graphics).at(1);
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
    // The level whose bubble is shown beat its record in points, apples and time.
    for (int record : {LevelStats::RECORD_SCORE, LevelStats::RECORD_APPLES, LevelStats::RECORD_TIME})
        player.levels[3].bNewRecord[record] = 1;
    player.levels[6].bUnlocked = 1;
    player.currentLevel = 6;
    mouseAway();
    ContextValley* valley = show(new ContextValley(), 4.0);
    shoot("valley");
    // The titles of the open levels above their markers read over the map.
    FontQuad* titleFonts[] = {global->fontSmall, global->fontSmallOutline};
    FontQuad blank;
    int titles = 0;
    for (int i = 0; i <= 6; ++i) {
        ValleyMarker* m = valley->getMarker(i);
        const V3 at = valley->pCamera->worldToScreen(m->position.x, m->position.y, m->position.z);
        if (at.x < 60.0f || at.x > 740.0f || at.y < 40.0f || at.y > 560.0f)
            continue; // not in the view
        SCOPED_TRACE(testing::Message() << "level " << i);
        // Every text of the map goes with the fonts; only the title's place above the marker is
        // looked at.
        u3test::PixelBox title;
        title.left = pixelX(at.x - 400.0f - 60.0f);
        title.right = pixelX(at.x - 400.0f + 60.0f);
        title.top = pixelY(at.y - 300.0f + 32.0f);
        title.bottom = pixelY(at.y - 300.0f + 10.0f);
        const double measured = changeContrast(
            [&](bool shown) {
                global->fontSmall = shown ? titleFonts[0] : &blank;
                global->fontSmallOutline = shown ? titleFonts[1] : &blank;
            },
            &title);
        EXPECT_GE(measured, 3.0) << "the title hardly stands out: " << measured;
        ++titles;
    }
    EXPECT_GE(titles, 3) << "too few titles in the view";
    // The bubble of a won level under the mouse.
    ValleyMarker* marker = valley->getMarker(3);
    valley->scrollX.set(marker->position.x);
    run(0.5);
    const V3 screen = valley->pCamera->worldToScreen(marker->position.x, marker->position.y, marker->position.z);
    qel->input->mousePos = V3(screen.x, screen.y, 0.0f);
    run(0.5);
    shoot("valley-bubble");
    // The ticks and stars stand beside the figures, one text line apart, without covering or
    // touching them or one another.
    ValleyBubble* bubble = valley->bubble;
    ASSERT_NE(bubble, nullptr);
    std::vector<std::pair<QelBase*, u3test::PixelBox>> drawn;
    for (BasicLink* l = bubble->firstChild; l; l = l->next) {
        QelBase* child = static_cast<QelBase*>(l);
        std::unique_ptr<MemoryImageFile> without = drawnWithout(child);
        drawn.push_back({child, u3test::differenceBox(*without, picture())});
    }
    int icons = 0;
    for (const auto& [icon, iconBox] : drawn) {
        if (dynamic_cast<RenderableText*>(icon) || iconBox.empty())
            continue;
        ++icons;
        for (const auto& [other, box] : drawn) {
            if (other == icon || box.empty())
                continue;
            // At least one pixel free between them (side by side they touched).
            const bool apart = box.right + 1 < iconBox.left || iconBox.right + 1 < box.left ||
                               box.bottom + 1 < iconBox.top || iconBox.bottom + 1 < box.top;
            EXPECT_TRUE(apart) << "an icon covers "
                               << (dynamic_cast<RenderableText*>(other)
                                       ? "\"" + std::string(static_cast<RenderableText*>(other)->text.c_str()) + "\""
                                       : std::string("another icon"));
        }
    }
    EXPECT_GE(icons, 3);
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
    ASSERT_NO_FATAL_FAILURE(playFirstLevel());
    mouseAway();

    // A hint panel: the level's first, or one made here when the level shows none at once.
    OverlayHint* hint = firstHint();
    if (!hint)
        hint = openHint();
    ASSERT_NE(hint, nullptr);
    run(0.5);
    shoot("hint-panel");
    expectPanelWhole(childrenOfKind<MenuGroup>(hint).at(0), V3(0.0f, 0.0f, 0.0f));
    closeHint();

    // A speech bubble over the pig.
    {
        NetRole* saved = NetRole::current();
        NetRole::setCurrent(level->server);
        c->findPig()->showSpeechBubble(qelText(Language::HINTENDLEVEL0), V3(0.0f, 40.0f, 0.0f), false);
        NetRole::setCurrent(saved);
        run(0.5);
        shoot("speech-bubble");
    }

    // Play with the HUD: a few apples, a score and a message.
    c->levelStats.applesGot = std::min(2, c->levelStats.applesTotal);
    c->levelStats.score = 1250;
    // The message types itself out at 20 letters a second; shot once every letter has faded in
    // and before the first fades out.
    GameController::screens->showMessage(c, 1, qelText(Language::LEVELCOMPLETE), 1.5f);
    run(1.0);
    shoot("level");
    // The apples stand on the HUD's bar: it reaches beyond the last one (the apples not yet got,
    // dark and half clear, hardly showed on the sky beside it).
    {
        const int n = c->levelStats.applesTotal;
        ASSERT_GT(n, 0);
        const float step = n <= 10 ? 25.0f : 16.0f;
        const int x = pixelX(-400.0f + 128.0f + (float)(n - 1) * step + 16.0f), y = pixelY(300.0f - 20.0f);
        const UColor withBar = pixelOf(picture(), x, y);
        c->contextHUD->inactive = 1;
        draw();
        c->contextHUD->inactive = 0;
        const UColor without = pixelOf(picture(), x, y);
        EXPECT_GT(largestChannelDifference(withBar, without), 40) << "the bar ends before the last apple";
    }
    run(1.0); // the message gone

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
    expectPanelWhole(childrenOfKind<MenuGroup>(stats).at(0), V3(0.0f, 0.0f, 0.0f));
    for (RenderableText* text : childrenOfKind<RenderableText>(stats))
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
    std::vector<EndLevelStat*> rows = childrenOfKind<EndLevelStat>(c->contextHUD);
    ASSERT_GE(rows.size(), 7u);
    for (EndLevelStat* row : rows) {
        ASSERT_EQ(row->state, EndLevelStat::STATE_MOVING);
        for (RenderableText* text : {row->labelText, row->valueText, row->scoreText})
            if (!text->text.empty())
                expectReadable(text);
        // Settled in the table, a row is still large enough to read: its label's letters, with
        // their shadow, stand at least 11 units high (at half the small font's size they were
        // six-pixel smudges).
        SCOPED_TRACE(row->labelText->text.c_str());
        row->labelText->inactive = 1;
        draw();
        std::unique_ptr<MemoryImageFile> without = u3test::copyPicture(picture());
        row->labelText->inactive = 0;
        draw();
        const u3test::PixelBox ink = u3test::differenceBox(*without, picture());
        ASSERT_FALSE(ink.empty());
        EXPECT_GE((ink.bottom - ink.top + 1) * 600.0 / height(), 11.0);
    }
    leaveLevel();
}

// ---- The small font over the skies -----------------------------------------------------------

// The small code-page font's texts where they stand over a level's sky: the end-of-level rows (as
// each is shown in the middle, and the total at its place), the statistics overlay and a hint
// panel. Each is drawn over the brightest colour of each season's sky, with the level itself
// left out, and each text stands out from it.
TEST_P(Gallery, TheSmallFontOverTheBrightestSkyOfEverySeason) {
    if (IsSkipped() || HasFatalFailure())
        return;
    mainMenu();
    ASSERT_NO_FATAL_FAILURE(playFirstLevel());
    mouseAway();
    if (firstHint())
        closeHint();
    const char* seasons[] = {"spring", "summer", "autumn", "winter"};
    for (int season = 0; season < GameController::SEASON_COUNT; ++season) {
        SCOPED_TRACE(seasons[season]);
        c->season = static_cast<GameController::SeasonEnum>(season);
        // The sky alone, and its brightest colour.
        c->contextGame->inactive = 1;
        c->contextHUD->inactive = 1;
        draw();
        UColor brightest(0, 0, 0, 255);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (luminance(pixelOf(picture(), x, y)) > luminance(brightest))
                    brightest = pixelOf(picture(), x, y);
        c->contextHUD->inactive = 0;
        c->contextBackground->inactive = 1;
        backdrop = UColor(brightest.r, brightest.g, brightest.b, 255);
        SCOPED_TRACE(testing::Message() << "sky (" << (int)brightest.r << ", " << (int)brightest.g << ", "
                                        << (int)brightest.b << ")");

        // End-of-level rows, one with a badge: shown at full size in the middle while they count,
        // and the total row, which keeps its size, at its place.
        const struct {
            const char* label;
            const char* value;
            int score;
            bool badge, total;
        } rows[] = {{"Bonus apples", "12/12", 150, true, false},
                    {"Time", "01:05/01:30", 75, false, false},
                    {"Total", "", 975, false, true}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.label);
            auto* row = new EndLevelStat(r.label, r.value, r.score, 0.0, 0.0f, r.total ? -80.0f : 200.0f, 0.0f,
                                         UColor(255, 0, 0, 255), 0, false, r.badge, r.total);
            c->contextHUD->add(row);
            for (int i = 0; i < 100 && row->state != EndLevelStat::STATE_COUNTING; ++i)
                step();
            run(0.6); // counted up and faded in
            for (RenderableText* text : {row->labelText, row->valueText, row->scoreText})
                if (!text->text.empty())
                    expectReadable(text);
            if (r.total) {
                run(3.0);
                ASSERT_EQ(row->state, EndLevelStat::STATE_MOVING);
                shoot(formatString("end-total-%s", seasons[season]));
                for (RenderableText* text : {row->labelText, row->scoreText})
                    expectReadable(text);
            }
            c->contextHUD->remove(row);
            delete row;
        }

        // The statistics overlay: its white and green texts on the panel.
        press(global->hst.keys[2 * HSTblock::CONTROL_ALTFIRE]);
        OverlayStats* stats = dynamic_cast<OverlayStats*>(root->getOverlay());
        ASSERT_NE(stats, nullptr);
        run(0.5);
        shoot(formatString("statistics-%s", seasons[season]));
        for (RenderableText* text : childrenOfKind<RenderableText>(stats))
            if (text->color.r == 255 || text->color.g == 255)
                expectReadable(text);
        press(global->hst.keys[2 * HSTblock::CONTROL_ALTFIRE]);
        run(0.2);
        ASSERT_EQ(root->getOverlay(), nullptr);

        // A hint panel: its title and its lines. The world ticks until the hint opens it.
        c->contextGame->inactive = 0;
        OverlayHint* hint = openHint();
        ASSERT_NE(hint, nullptr);
        c->contextGame->inactive = 1;
        run(0.5);
        shoot(formatString("hint-panel-%s", seasons[season]));
        for (RenderableText* text : childrenOfKind<RenderableText>(hint))
            if (text->color.r == 255)
                expectReadable(text);
        closeHint();

        c->contextGame->inactive = 0;
        c->contextBackground->inactive = 0;
        backdrop = UColor(0, 0, 0, 255);
    }
    leaveLevel();
}

INSTANTIATE_TEST_SUITE_P(Sizes, Gallery, testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
