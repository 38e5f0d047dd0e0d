/*
 * Tests how a speech bubble sets its lifetime and size from its text, places itself beside its
 * owner, draws, and goes away. Most tests build a bubble with make(), which puts it in the
 * controller's list and then gives it its text, and read its fields directly. Placement is read
 * after a tick() called by hand, because the tick moves the bubble to its owner and may mirror or
 * turn it to fit the view. The last test instead goes through the owner's showSpeechBubble() and
 * whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FixedDisplay.h"
#include "HintFixture.h"
#include "fx/StretchSkin.h"
#include "game/screens/SpeechBubble.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/TextParagraph.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace gametest {
namespace {

class SpeechBubbles : public HintLevel {
protected:
    // The bubble joins the controller's list before its text is set. A duration of 0.0 asks
    // setText() to work out the lifetime from the text; any other value in these tests is the
    // lifetime itself.
    SpeechBubble* make(A99Object* owner, int kind, const UString& text, double duration = 0.0) {
        auto* b = new SpeechBubble(owner, V3(0.0f, 0.0f, 0.0f), kind);
        controller->speechBubbleList->add(b);
        b->setText(text, duration);
        return b;
    }
    // The cast is unchecked, so it holds only while a bubble's pSkin is a StretchSkin. The size
    // tests rely on that to read width, height and origin.
    StretchSkin* skinOf(SpeechBubble* b) { return static_cast<StretchSkin*>(b->pSkin); }
};

// The expected values fit a tenth of a second per byte with a floor of 2.5 s: 30 bytes give 3.0,
// while 10 bytes would give 1.0 and are raised to 2.5. The floor does not apply to an explicit
// duration, so 1.2 s stays 1.2 s.
TEST_F(SpeechBubbles, LifetimeGrowsWithTheTextAndAnExplicitDurationWins) {
    struct Case {
        const char* what;
        size_t bytes;
        double duration;
        double lifetime;
    } cases[] = {
        {"30 bytes", 30, 0.0, 3.0},
        {"10 bytes, the minimum", 10, 0.0, 2.5},
        {"25 bytes, exactly the minimum", 25, 0.0, 2.5},
        {"30 bytes told 1.2 s", 30, 1.2, 1.2},
        {"10 bytes told 7 s", 10, 7.0, 7.0},
    };
    A99Object* owner = addObject();
    for (const Case& c : cases) {
        // A run of plain 'a' takes one byte per character, so the text is exactly c.bytes long.
        SpeechBubble* b = make(owner, 1, UString(std::string(c.bytes, 'a').c_str()), c.duration);
        EXPECT_DOUBLE_EQ(b->lifetime, c.lifetime) << c.what;
    }
}

TEST_F(SpeechBubbles, AnEmptyTextEndsTheBubbleButKeepsItsText) {
    SpeechBubble* b = make(addObject(), 1, "Hello there");
    TextParagraph* paragraph = b->paragraph;
    // Taken as a copy before the second setText(), so the later comparison would show a resize.
    const float width = skinOf(b)->width;
    // The duration of 5 s is there to lose: an empty text sets the lifetime to 0 whatever duration
    // comes with it, and leaves the paragraph and the skin alone.
    b->setText(UString(), 5.0);
    EXPECT_EQ(b->lifetime, 0.0);
    EXPECT_EQ(b->paragraph, paragraph);
    EXPECT_EQ(skinOf(b)->width, width);
}

TEST_F(SpeechBubbles, SizeKeepsItsMinimumAndGrowsWithTheLines) {
    A99Object* owner = addObject();
    // A line of text takes the font's height plus one unit of spacing.
    const int lineStep = TINY_HEIGHT + 1;
    // A short word: the smallest bubble.
    SpeechBubble* small = make(owner, 1, "Hi");
    EXPECT_EQ(skinOf(small)->width, SpeechBubble::MIN_WIDTH);
    EXPECT_EQ(skinOf(small)->height, SpeechBubble::MIN_HEIGHT);
    // A long text breaks at a third of the view's width and grows in both directions.
    std::string words;
    // 40 words of five characters make 200 characters, far too many for one line.
    for (int i = 0; i < 40; ++i)
        words += "word ";
    SpeechBubble* big = make(owner, 1, UString(words.c_str()));
    int lines = 0;
    for (BasicLink* n = big->paragraph->firstChild; n; n = n->next)
        ++lines;
    // Stops the test if the text did not wrap, since the height check below would then say little
    // about growth by lines.
    ASSERT_GT(lines, 3);
    // Integer division makes the limit 266 units for the 800 wide view.
    EXPECT_LE(big->paragraph->width, 800 / 3);
    // The skin is 40 units larger than the text in each direction. Five lines, for example, would
    // need a height of 5 * lineStep + 40.
    EXPECT_EQ(skinOf(big)->width, static_cast<float>(big->paragraph->width + 40));
    EXPECT_EQ(skinOf(big)->height, static_cast<float>(lines * lineStep + 40));
    // The lower left corner is the origin, so the bubble grows right and up.
    EXPECT_EQ(skinOf(big)->origin.x, -0.5f * skinOf(big)->width);
    EXPECT_EQ(skinOf(big)->origin.y, -0.5f * skinOf(big)->height);
}

// Each expected position is the owner's position cut to whole units, plus the kind's offset, plus
// the bubble's own offset (5, 6). Mirroring flips only the kind's sideways part: the first kind
// stands at 100 + 35 + 5 = 140, mirrored at 100 - 35 + 5 = 70.
TEST_F(SpeechBubbles, FollowsItsOwnerOnWholeUnitsBesideItByKindAndMirror) {
    struct Case {
        const char* what;
        int kind;
        bool mirrored;
        V3 expected;
    } cases[] = {
        {"the pig's bubble", 1, false, V3(100.0f + 35.0f + 5.0f, 50.0f + 30.0f + 6.0f, 3.0f)},
        {"the pig's bubble mirrored", 1, true, V3(100.0f - 35.0f + 5.0f, 50.0f + 30.0f + 6.0f, 3.0f)},
        {"a speaker's bubble", 2, false, V3(100.0f - 18.0f + 5.0f, 50.0f + 24.0f + 6.0f, 3.0f)},
        {"a speaker's bubble mirrored", 2, true, V3(100.0f + 18.0f + 5.0f, 50.0f + 24.0f + 6.0f, 3.0f)},
    };
    A99Object* owner = addObject(V3(100.7f, 50.2f, 3.0f));
    // Radius and sensitivity multiply to the height for kind 2, 30 * 0.8 = 24. Kind 1 rises by 30
    // in the table, so the 0.8 must not reach it.
    owner->boundsRadius = 30.0f;
    owner->collisionSensitivity = 0.8f; // 24 units up
    for (const Case& c : cases) {
        auto* b = new SpeechBubble(owner, V3(5.0f, 6.0f, 0.0f), c.kind);
        controller->speechBubbleList->add(b);
        // A negative x scale is how a bubble is told to start mirrored; it is set before the tick
        // that places the bubble.
        if (c.mirrored)
            b->scale = V3(-1.0f, 1.0f, 1.0f);
        b->setText("Hello", 0.0);
        b->tick(0.0, 0.05);
        // The level camera sits at a whole x and y: no fraction is added.
        EXPECT_EQ(b->position, c.expected) << c.what;
        // The owner is shared by the cases, so only the bubble goes at the end of each.
        b->deleteMe();
    }
}

TEST_F(SpeechBubbles, StaysWhollyInsideTheViewBesideItsOwnerNearEveryEdge) {
    // Where the owner stands, as a fraction of the half view from the view's centre, and where
    // the bubble must then be: mirrored (growing left of the owner) and turned (hanging below
    // it, tail up). An owner out of sight keeps its bubble beside it as given.
    struct Case {
        const char* what;
        int kind;
        bool givenMirrored;
        // A value of 1 or -1 is the edge itself: 0.9 in an 800 wide view puts the owner 360 units
        // right of the centre.
        float fx, fy;
        // inSight picks the set of checks: inside the view and close to the owner, or exactly at
        // the offset as given.
        bool mirrored, below, inSight;
    } cases[] = {
        {"mid view: as given", 1, false, 0.0f, 0.0f, false, false, true},
        {"mid view mirrored: as given", 1, true, 0.0f, 0.0f, true, false, true},
        {"right edge: grows left", 1, false, 0.9f, 0.0f, true, false, true},
        {"left edge, mirrored: grows right", 1, true, -0.9f, 0.0f, false, false, true},
        {"top edge: hangs below", 1, false, 0.0f, 0.95f, false, true, true},
        {"top right corner", 1, false, 0.95f, 0.95f, true, true, true},
        {"top left corner, mirrored", 1, true, -0.95f, 0.95f, false, true, true},
        {"on the bottom edge: above as given", 1, false, 0.0f, -1.0f, false, false, true},
        {"a speaker at the right edge", 2, false, 0.97f, 0.0f, true, false, true},
        {"a speaker on the right edge itself: pushed in", 2, false, 1.0f, 0.0f, true, false, true},
        {"a speaker at the left edge, mirrored", 2, true, -0.97f, 0.0f, false, false, true},
        {"a speaker at the top", 2, false, -0.3f, 0.97f, false, true, true},
        {"out of sight to the right", 1, false, 1.3f, 0.0f, false, false, false},
        {"out of sight below the left corner, mirrored", 1, true, -1.3f, -1.4f, true, false, false},
        {"a speaker out of sight above", 2, false, 0.0f, 1.2f, false, false, false},
    };
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    // A centre away from zero exposes code that takes view coordinates for world coordinates.
    const V3 centre(1234.0f, -321.0f, 0.0f);
    for (const V3 size : {V3(800.0f, 600.0f, 0.0f), V3(1024.0f, 768.0f, 0.0f)}) {
        DisplayInfo info;
        info.fovWidth = size.x;
        info.fovHeight = size.y;
        u3test::FixedDisplay display(info);
        Camera* camera = controller->contextGame->pCamera;
        // Standing back by half the view's width makes the visible width at depth 0 equal to
        // size.x, for example 400 units back for 800. The assertion below confirms it before any
        // edge is compared.
        camera->position = V3(centre.x, centre.y, -0.5f * size.x);
        camera->lookAt = centre;
        const ViewRect view = camera->getViewRectAtDepth(0.0f);
        ASSERT_EQ(view.right - view.left, size.x);
        for (const Case& c : cases) {
            for (const char* text : {"Hi", words.c_str()}) {
                // text[2] tells the two texts apart: "Hi" has its terminator there, the long text
                // a letter.
                const std::string what =
                    std::string(c.what) + (text[2] ? ", long text, " : ", short text, ") + std::to_string(int(size.x));
                const V3 at(centre.x + c.fx * 0.5f * size.x, centre.y + c.fy * 0.5f * size.y, 0.0f);
                A99Object* owner = addObject(at);
                owner->boundsRadius = 30.0f;
                // With a sensitivity of 1 the speaker's bubble rises by the full radius of 30, the
                // same as the pig's, so one dy serves both kinds.
                owner->collisionSensitivity = 1.0f;
                auto* b = new SpeechBubble(owner, V3(0.0f, 0.0f, 0.0f), c.kind);
                controller->speechBubbleList->add(b);
                if (c.givenMirrored)
                    b->scale = V3(-1.0f, 1.0f, 1.0f);
                b->setText(UString(text), 0.0);
                b->tick(0.0, 0.05);
                // The signs of the scale carry the outcome: negative x is mirrored, negative y
                // hangs below the owner.
                EXPECT_EQ(b->scale.x < 0.0f, c.mirrored) << what;
                EXPECT_EQ(b->scale.y < 0.0f, c.below) << what;
                // The picture (tail, border and all) spans the skin's size about its centre.
                const float w = skinOf(b)->width, h = skinOf(b)->height;
                const V3 mid = b->boundsCenter;
                if (!c.inSight) {
                    // The speaker's offset is negative because its unmirrored bubble starts left
                    // of the owner; mirroring turns -18 into +18.
                    const float dx = c.kind == 1 ? 35.0f : -18.0f, dy = 30.0f; // the speaker: 30 radius x 1
                    // On whole units: the camera stands on whole units.
                    EXPECT_EQ(b->position.x, std::trunc(at.x) + (c.mirrored ? -dx : dx)) << what;
                    EXPECT_EQ(b->position.y, std::trunc(at.y) + dy) << what;
                } else {
                    EXPECT_GE(mid.x - 0.5f * w, view.left) << what;
                    EXPECT_LE(mid.x + 0.5f * w, view.right) << what;
                    EXPECT_GE(mid.y - 0.5f * h, view.bottom) << what;
                    EXPECT_LE(mid.y + 0.5f * h, view.top) << what;
                    // Beside its owner: the tail's corner stays at the kind's offset from it.
                    EXPECT_EQ(mid.x < at.x, c.mirrored) << what;
                    EXPECT_EQ(mid.y < at.y, c.below) << what;
                    // One unit more than the offsets of 35 and 18, to allow for whole-unit
                    // placement. It is an upper bound because a bubble pushed in from an edge may
                    // stand closer to its owner.
                    EXPECT_LE(std::fabs(b->position.x - at.x), c.kind == 1 ? 36.0f : 19.0f) << what;
                    EXPECT_LE(std::fabs(b->position.y - at.y), 31.0f) << what;
                }
                b->deleteMe();
                // The owner leaves the object list before it is deleted, so the next case starts
                // without it.
                controller->objectList->remove(owner);
                owner->deleteMe();
            }
        }
    }
}

// The second argument of tick() is the time that passes: 0.05 s leaves the 0.1 s bubble alive, and
// 0.06 s more brings it to 0.11 s, past its end. The tick only marks it with pendingDelete.
TEST_F(SpeechBubbles, GoesInTheTickAfterItsOwnerGoesOrItsTimeRunsOut) {
    A99Object* owner = addObject(V3(0.0f, 0.0f, 0.0f));
    SpeechBubble* b = make(owner, 2, "Bzzz", 0.1);
    b->tick(0.0, 0.05);
    EXPECT_FALSE(b->pendingDelete);
    b->tick(0.0, 0.06);
    EXPECT_TRUE(b->pendingDelete);

    SpeechBubble* orphan = make(owner, 2, "Bzzz");
    controller->objectList->remove(owner);
    owner->deleteMe();
    // The link to the owner clears at once; the bubble is deleted in the next tick.
    EXPECT_EQ(orphan->owner.get(), nullptr);
    frame();
    // The list must be empty of both bubbles, the one that timed out and the orphan.
    EXPECT_TRUE(children(controller->speechBubbleList).empty());
}

TEST_F(SpeechBubbles, DrawsDefaultTextBlackAtHalfAlphaAndMarkedTextInItsColour) {
    // A font with one real glyph, drawn without the string cache, so every glyph is a draw.
    auto glyphTexture = std::make_unique<Texture>(8, 8, 0);
    Quad glyph;
    glyph.pTexture = glyphTexture.get();
    glyph.width = 6.0f;
    glyph.height = 10.0f;
    // The font now points at a local of this test, so the pointer has to be cleared before the
    // test returns.
    fontTiny->symbolData['x'].pQuad = &glyph;
    fontTiny->bUseCache = false;
    // The first and last x have the default colour and the middle one is marked red; the mark
    // {000001} switches back to the default.
    SpeechBubble* b = make(addObject(), 1, "x \x1E{ff0000}x\x1E{000001} x");
    b->tick(0.0, 0.01);
    draws.clear();
    b->render();
    // A set folds the many equal vertices together, leaving one entry per colour used.
    std::set<std::vector<int>> colours;
    for (const auto& d : draws.draws)
        if (d.texture == glyphTexture.get())
            for (const Vertex& v : d.vertices)
                colours.insert({v.colour.r, v.colour.g, v.colour.b, v.colour.a});
    // The half alpha of 128 belongs to the default colour only; marked text is drawn at 255.
    EXPECT_EQ(colours, (std::set<std::vector<int>>{{0, 0, 0, 128}, {255, 0, 0, 255}}));
    // Nothing at all once its time is up.
    b->lifetime = 0.0;
    // The recorded draws are emptied first, so what remains afterwards comes from this render
    // alone.
    draws.clear();
    b->render();
    EXPECT_TRUE(draws.draws.empty());
    fontTiny->symbolData['x'].pQuad = nullptr;
}

TEST_F(SpeechBubbles, TheGameShowsOneBubbleAtATimeWithAPop) {
    A99Object* left = addObject(V3(-100.0f, 0.0f, 0.0f));
    A99Object* right = addObject(V3(100.0f, 0.0f, 0.0f));
    left->showSpeechBubble("first", V3(0.0f, 0.0f, 0.0f), false);
    SpeechBubble* first = bubble();
    right->showSpeechBubble("second", V3(0.0f, 0.0f, 0.0f), true);
    ASSERT_EQ(children(controller->speechBubbleList).size(), 1u);
    // Only the pointers are compared; the first bubble has been replaced and must not be read.
    EXPECT_NE(bubble(), first);
    EXPECT_EQ(bubble()->text, "second");
    // Right of the camera: mirrored, so it grows to the left of its corner.
    EXPECT_EQ(bubble()->scale.x, -1.0f);
    // The frame places the bubble before its bounds are compared with its corner.
    frame();
    EXPECT_LT(bubble()->boundsCenter.x, bubble()->position.x);
}

} // namespace
} // namespace gametest
