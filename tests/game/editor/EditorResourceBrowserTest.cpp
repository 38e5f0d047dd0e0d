// The resource browser: its grid of registered resources, the wheel and middle-button view,
// the click that sets the field, the typed filter and the blinking mark of the current value.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "ScopedQel.h"
#include "TestSupport.h"
#include "audio/Sound.h"
#include "engine/KeyNumbers.h"
#include "engine/Logger.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "game/editor/EditorResourceBrowser.h"
#include "game/editor/EditorResourceBrowserEntry.h"
#include "game/editor/WheelZoom.h"
#include "object/Event.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "scene/Camera.h"
#include "scene/EventManager.h"

namespace {

struct SkinDraw {
    const Skin* skin;
    V3 at; // where the skin's own origin lands
    UColor colour;
};

std::vector<SkinDraw>* drawLog = nullptr;

// A picture that notes every draw with the world position of its origin.
class RecordingBrowserSkin : public Skin {
public:
    void draw(Renderable* r) override {
        if (drawLog)
            drawLog->push_back({this, V3(r->xform.m[12], r->xform.m[13], r->xform.m[14]), r->color});
    }
};

// Stands in for the edited level object: notes the events it receives.
class EditedObject : public QelBase {
public:
    bool onEvent(Event* event) override {
        codes.push_back(event->code);
        return true;
    }
    std::vector<int> codes;
};

class ResourceBrowsing : public ::testing::Test {
protected:
    // An odd field of view (halves 80 and 60) on a screen of another size: the grid and the
    // depth follow the field of view.
    static constexpr int FOV_WIDTH = 161;
    static constexpr int FOV_HEIGHT = 121;

    void SetUp() override {
        engine->logger = new Logger();
        QelGraphics* graphics = new NullGraphics();
        graphics->fovWidth = FOV_WIDTH;
        graphics->fovHeight = FOV_HEIGHT;
        graphics->screenWidth = 1024;
        graphics->screenHeight = 768;
        engine->graphics = graphics;
        engine->resourceManager = &resources;
        engine->eventManager = &events;
        engine.setFrameDelta(0.02);
        drawLog = &draws;
        circle = skin("editor_circle:0", 32, 32);
        icon = skin("editor_icons:0", 32, 32);
        browser = std::make_unique<EditorResourceBrowser>();
    }

    void TearDown() override {
        browser.reset();
        drawLog = nullptr;
        engine->eventManager = nullptr;
        engine->resourceManager = nullptr;
    }

    Skin* skin(const char* name, float width, float height, int originCode = 5) {
        auto made = std::make_unique<RecordingBrowserSkin>();
        made->width = width;
        made->height = height;
        made->setOrigin(originCode);
        Skin* result = made.get();
        resources.addResource(name, result);
        owned.push_back(std::move(made));
        return result;
    }

    Sound* sound(const char* name) {
        auto made = std::make_unique<Sound>(UString(name), false, 1);
        Sound* result = made.get();
        resources.addResource(name, result);
        owned.push_back(std::move(made));
        return result;
    }

    std::vector<EditorResourceBrowserEntry*> entries() const {
        std::vector<EditorResourceBrowserEntry*> out;
        for (BasicLink* node = browser->firstChild; node; node = node->next)
            out.push_back(static_cast<EditorResourceBrowserEntry*>(node));
        return out;
    }

    EditorResourceBrowserEntry* entry(const std::string& name) const {
        for (EditorResourceBrowserEntry* e : entries())
            if (e->resourceName == name)
                return e;
        ADD_FAILURE() << "no entry " << name;
        return nullptr;
    }

    std::vector<std::string> shownNames() const {
        std::vector<std::string> out;
        for (EditorResourceBrowserEntry* e : entries())
            if (!e->picture.bHidden)
                out.push_back(e->resourceName);
        return out;
    }

    Camera& camera() { return *browser->pCamera; }
    QelInput& input() { return engine.input(); }

    // Puts the pointer over a point of the browser's world at depth 0.
    void pointAt(V3 world) {
        camera().tick(0.0, 0.0);
        V3 screen = camera().worldToScreen(world.x, world.y, 0.0f);
        input().mousePos = V3(screen.x, screen.y, 0.0f);
    }

    // The world point under the pointer as the camera now stands.
    V3 underPointer() {
        camera().tick(0.0, 0.0);
        return camera().screenToWorld(input().mousePos.x, input().mousePos.y, 0.0f);
    }

    // One frame of the browser with the buttons as given (the previous frame's as they were)
    // and this frame's pointer and wheel motion.
    void frame(bool left = false, bool middle = false, V3 motion = V3(0.0f, 0.0f, 0.0f)) {
        QelInput& in = input();
        for (int b = 0; b < QelInput::MOUSE_BUTTONS; ++b)
            in.oldMouseButtons[b] = in.mouseButtons[b];
        in.mouseButtons[0] = left;
        in.mouseButtons[2] = middle;
        in.mouseDelta = motion;
        in.mousePos = V3(in.mousePos.x + motion.x, in.mousePos.y + motion.y, in.mousePos.z + motion.z);
        engine->frameCounter++;
        browser->tick(0.0, 0.0);
        in.mouseDelta = V3(0.0f, 0.0f, 0.0f);
    }

    // One frame in which the key went down and typed the character.
    void type(int keyNumber, char c) {
        QelInput& in = input();
        in.keys[keyNumber] = 1;
        in.oldKeys[keyNumber] = 0;
        in.typedKey = keyNumber;
        in.typedChar = c;
        in.typedText = UString(1, c);
        frame();
        in.keys[keyNumber] = 0;
        in.typedKey = 0;
        in.typedChar = 0;
        in.typedText.clear();
    }

    u3test::ScopedAppData appData;
    u3test::FakeClock clock{1000 * 1000};
    u3test::ScopedQel engine{true};
    ResourceManager resources;
    EventManager events;
    std::vector<SkinDraw> draws;
    std::vector<std::unique_ptr<QelBase>> owned;
    Skin* circle = nullptr;
    Skin* icon = nullptr;
    std::unique_ptr<EditorResourceBrowser> browser;
};

TEST_F(ResourceBrowsing, TheGridIsSortedByNameScaledAndWrapped) {
    // Registered out of order; byte order puts capitals first and a prefix before its longer
    // name. The grid starts at (-60, 40) and a row ends once x passes 60.
    skin("c", 100, 20);
    skin("b2", 40, 200);
    skin("b", 160, 40);
    skin("Apple", 80, 40);
    sound("apple");
    skin("d", 32, 32, 7); // origin at the top-left corner
    struct Expected {
        const char* name;
        float cornerX, cornerY;
        float scale;
        const Skin* picture; // null: the resource itself
    } expected[] = {
        {"Apple", -60, 40, 0.5f, nullptr}, // longer side 80: half size, 40 × 20
        {"apple", -20, 40, 0.5f, icon}, // a sound shows the generic icon, 16 × 16
        {"b", -4, 40, 0.25f, nullptr}, // 160 wide: scaled to 40 × 10
        {"b2", 36, 40, 0.2f, nullptr}, // 200 high: scaled to 8 × 40
        {"c", 44, 40, 0.4f, nullptr}, // 40 × 8; the next x, 84, is past 60
        {"d", -60, 0, 0.5f, nullptr}, // a new row, 40 (the tallest) lower
        {"editor_circle:0", -44, 0, 0.5f, nullptr},
        {"editor_icons:0", -28, 0, 0.5f, nullptr},
    };
    EditedObject object;
    QelBase* field = nullptr;
    browser->browse(&object, &field, QelBase::classDescriptor());

    std::vector<EditorResourceBrowserEntry*> grid = entries();
    ASSERT_EQ(grid.size(), std::size(expected));
    for (size_t i = 0; i < grid.size(); ++i) {
        const Expected& want = expected[i];
        EditorResourceBrowserEntry* e = grid[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(e->resourceName, want.name);
        const Skin* picture = want.picture ? want.picture : static_cast<Skin*>(resources.find(want.name, true));
        EXPECT_EQ(e->picture.pSkin, picture);
        EXPECT_FLOAT_EQ(e->slot.x, want.cornerX);
        EXPECT_FLOAT_EQ(e->slot.y, want.cornerY);
        EXPECT_FLOAT_EQ(e->picture.scale.x, want.scale);
        EXPECT_FLOAT_EQ(e->picture.scale.y, want.scale);
        // The picture's top-left corner lies on the cell's corner, whatever the skin's origin.
        V3 corner = e->picture.local2world(V3(-picture->width / 2, picture->height / 2, 0.0f));
        EXPECT_NEAR(corner.x, want.cornerX, 1e-4);
        EXPECT_NEAR(corner.y, want.cornerY, 1e-4);
    }

    // Another class lists only its own kind.
    browser->browse(&object, &field, Sound::classDescriptor());
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0]->resourceName, "apple");
}

TEST_F(ResourceBrowsing, ALeftClickSetsTheFieldOnlyFromAShownPictureUnderThePointerAndCloses) {
    Skin* grass = skin("grass", 32, 32);
    Skin* rock = skin("rock", 32, 32);
    struct Case {
        const char* what;
        const char* typed; // the filter typed before the click
        const char* pointAt; // the entry under the pointer, or null for empty space
        bool heldBefore; // the button was already down in the previous frame
        const Skin* stored; // the field afterwards
        bool closes;
    } cases[] = {
        {"a picture", "", "grass", false, grass, true},
        {"another picture", "", "rock", false, rock, true},
        {"empty space", "", nullptr, false, icon, true},
        {"a picture the filter hides", "ro", "grass", false, icon, true},
        {"a picture the filter shows", "ro", "rock", false, rock, true},
        {"a button held from before", "", "grass", true, icon, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditedObject object;
        Skin* value = icon;
        browser->browse(&object, reinterpret_cast<QelBase**>(&value), Skin::classDescriptor());
        browser->bCloseRequested = false;
        for (const char* t = c.typed; *t; ++t)
            type(key::DIK_A, *t);
        V3 target = c.pointAt ? entry(c.pointAt)->slot + V3(3.0f, -3.0f, 0.0f) : V3(0.0f, -50.0f, 0.0f);
        pointAt(target);
        input().mouseButtons[0] = c.heldBefore;
        frame(true);
        input().mouseButtons[0] = 0;
        EXPECT_EQ(value, c.stored);
        EXPECT_EQ(browser->bCloseRequested, c.closes);
        const bool changed = c.stored != icon;
        EXPECT_EQ(object.codes, changed ? std::vector<int>{EVENT_VALUE_CHANGED} : std::vector<int>{});
    }
}

TEST_F(ResourceBrowsing, AFieldOfAnObjectDestroyedWhileBrowsingIsNotWritten) {
    skin("grass", 32, 32);
    auto object = std::make_unique<EditedObject>();
    QelBase* field = nullptr;
    browser->browse(object.get(), &field, Skin::classDescriptor());
    pointAt(entry("grass")->slot + V3(3.0f, -3.0f, 0.0f));
    frame();
    object.reset(); // the field lived in the object; it must not be touched now
    QelBase* stale = nullptr;
    browser->targetField = &stale;
    frame(true);
    EXPECT_EQ(stale, nullptr);
    EXPECT_TRUE(browser->bCloseRequested);
}

TEST_F(ResourceBrowsing, TheWheelZoomsAboutThePointerWithinTheDepthLimits) {
    skin("grass", 32, 32);
    EditedObject object;
    QelBase* field = nullptr;
    browser->browse(&object, &field, Skin::classDescriptor());
    ASSERT_FLOAT_EQ(camera().position.z, -80.0f); // half the field of view's width
    pointAt(V3(30.0f, 20.0f, 0.0f));
    frame();
    const V3 anchor = underPointer();

    struct Step {
        float wheel;
        float depth;
    } steps[] = {
        {-120, -40}, // in: half the depth
        {-120, -25}, // in again: held at the nearest
        {-120, -25}, {120, -50}, // out: twice the depth
        {120, -100},
    };
    for (const Step& s : steps) {
        frame(false, false, V3(0.0f, 0.0f, s.wheel));
        EXPECT_FLOAT_EQ(camera().position.z, s.depth) << s.wheel;
        // The view moved about the pointer: the same world point is still under it.
        V3 under = underPointer();
        EXPECT_NEAR(under.x, anchor.x, 1e-3) << s.depth;
        EXPECT_NEAR(under.y, anchor.y, 1e-3) << s.depth;
        EXPECT_FLOAT_EQ(camera().position.x, camera().lookAt.x);
        EXPECT_FLOAT_EQ(camera().position.y, camera().lookAt.y);
    }
    // In halves the depth and moves halfway to the pointer; out doubles it and moves away by
    // the whole distance.
    browser->browse(&object, &field, Skin::classDescriptor());
    camera().position = V3(10.0f, 0.0f, -80.0f);
    camera().lookAt = V3(10.0f, 0.0f, 0.0f);
    pointAt(V3(30.0f, 20.0f, 0.0f));
    frame(false, false, V3(0.0f, 0.0f, -120.0f));
    EXPECT_NEAR(camera().position.x, 20.0f, 1e-3);
    EXPECT_NEAR(camera().position.y, 10.0f, 1e-3);
    EXPECT_FLOAT_EQ(camera().position.z, -40.0f);
    frame(false, false, V3(0.0f, 0.0f, 120.0f));
    EXPECT_NEAR(camera().position.x, 10.0f, 1e-3);
    EXPECT_NEAR(camera().position.y, 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(camera().position.z, -80.0f);
    for (int i = 0; i < 12; ++i)
        frame(false, false, V3(0.0f, 0.0f, 120.0f));
    EXPECT_FLOAT_EQ(camera().position.z, wheelzoom::FARTHEST);
    // At either limit a step further leaves the view where it is, the pointer off the centre.
    for (const float wheel : {120.0f, -120.0f}) {
        if (wheel < 0.0f) {
            for (int i = 0; i < 12; ++i)
                frame(false, false, V3(0.0f, 0.0f, wheel));
            ASSERT_FLOAT_EQ(camera().position.z, wheelzoom::NEAREST);
        }
        pointAt(camera().position + V3(0.4f, -0.25f, 0.0f) * -camera().position.z);
        const V3 position = camera().position, lookAt = camera().lookAt;
        for (int i = 0; i < 3; ++i)
            frame(false, false, V3(0.0f, 0.0f, wheel));
        EXPECT_EQ(camera().position, position) << wheel;
        EXPECT_EQ(camera().lookAt, lookAt) << wheel;
    }
}

TEST_F(ResourceBrowsing, TheMiddleButtonDragsTheViewWithThePointer) {
    skin("grass", 32, 32);
    EditedObject object;
    QelBase* field = nullptr;
    browser->browse(&object, &field, Skin::classDescriptor());
    pointAt(V3(10.0f, 10.0f, 0.0f));
    frame();
    const V3 grabbed = underPointer();
    frame(false, true, V3(25.0f, -12.0f, 0.0f));
    frame(false, true, V3(-5.0f, 30.0f, 0.0f));
    V3 under = underPointer();
    EXPECT_NEAR(under.x, grabbed.x, 1e-3);
    EXPECT_NEAR(under.y, grabbed.y, 1e-3);
    // The drawn view (from the position) and the pointer's world (from the look-at point) agree.
    EXPECT_FLOAT_EQ(camera().position.x, camera().lookAt.x);
    EXPECT_FLOAT_EQ(camera().position.y, camera().lookAt.y);
    // Without the button the pointer moves over a still view.
    const V3 still = camera().position;
    frame(false, false, V3(40.0f, 40.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera().position.x, still.x);
    EXPECT_FLOAT_EQ(camera().position.y, still.y);
}

TEST_F(ResourceBrowsing, BrowsingAgainKeepsThePositionForTheSameClassAndResetsTheZoomAndFilter) {
    skin("grass", 32, 32);
    sound("moo");
    EditedObject object;
    QelBase* field = nullptr;
    browser->browse(&object, &field, Skin::classDescriptor());
    const std::vector<EditorResourceBrowserEntry*> built = entries();
    pointAt(V3(30.0f, 20.0f, 0.0f));
    frame(false, false, V3(0.0f, 0.0f, -120.0f));
    type(key::DIK_G, 'g');
    const V3 moved = camera().position;
    ASSERT_NE(moved.x, 0.0f);
    ASSERT_EQ(browser->filterText, "g");

    skin("grass2", 32, 32); // registered after the grid was built
    browser->browse(&object, &field, Skin::classDescriptor());
    EXPECT_FLOAT_EQ(camera().position.x, moved.x);
    EXPECT_FLOAT_EQ(camera().position.y, moved.y);
    EXPECT_FLOAT_EQ(camera().lookAt.x, moved.x);
    EXPECT_FLOAT_EQ(camera().position.z, -80.0f);
    EXPECT_EQ(browser->filterText, "");
    EXPECT_EQ(entries(), built); // the same entries, without the newcomer

    browser->browse(&object, &field, Sound::classDescriptor());
    EXPECT_FLOAT_EQ(camera().position.x, 0.0f);
    EXPECT_FLOAT_EQ(camera().position.y, 0.0f);
    EXPECT_FLOAT_EQ(camera().lookAt.x, 0.0f);
    EXPECT_FLOAT_EQ(camera().lookAt.y, 0.0f);
    EXPECT_EQ(shownNames(), std::vector<std::string>{"moo"});

    // Back to skins: rebuilt, now with the newcomer.
    browser->browse(&object, &field, Skin::classDescriptor());
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"editor_circle:0", "editor_icons:0", "grass", "grass2"}));
}

TEST_F(ResourceBrowsing, TypingShowsOnlyTheNamesThatContainItAndBackspaceEmptiesIt) {
    for (const char* name : {"rock_big", "rock_small", "grass_big"})
        skin(name, 32, 32);
    EditedObject object;
    QelBase* field = nullptr;
    browser->browse(&object, &field, Skin::classDescriptor());
    struct Step {
        int keyNumber;
        char c;
        const char* filter;
        std::vector<std::string> shown;
    } steps[] = {
        {key::DIK_B, 'b', "b", {"grass_big", "rock_big"}},
        {key::DIK_I, 'i', "bi", {"grass_big", "rock_big"}},
        {key::DIK_RETURN, '\r', "bi", {"grass_big", "rock_big"}}, // no name holds a control character
        {key::DIK_X, 'x', "bix", {}},
        {key::DIK_BACK, 8, "", {"editor_circle:0", "editor_icons:0", "grass_big", "rock_big", "rock_small"}},
        {key::DIK_S, 's', "s", {"editor_icons:0", "grass_big", "rock_small"}},
    };
    for (const Step& s : steps) {
        type(s.keyNumber, s.c);
        EXPECT_EQ(browser->filterText, s.filter);
        EXPECT_EQ(shownNames(), s.shown) << s.filter;
    }
    // Only the shown pictures are drawn.
    draws.clear();
    browser->render();
    std::vector<const Skin*> drawn;
    for (const SkinDraw& d : draws)
        drawn.push_back(d.skin);
    EXPECT_EQ(drawn, (std::vector<const Skin*>{icon, static_cast<Skin*>(resources.find("grass_big", true)),
                                               static_cast<Skin*>(resources.find("rock_small", true))}));
}

TEST_F(ResourceBrowsing, TheCurrentSkinBlinksEightFramesOnAndEightOff) {
    Skin* grass = skin("grass", 32, 32);
    Sound* moo = sound("moo");
    EditedObject object;
    struct Case {
        const char* what;
        RuntimeClass* browsed;
        QelBase* value;
        const char* marked; // the entry with the circle, or null
    } cases[] = {
        {"a skin", Skin::classDescriptor(), grass, "grass"},
        // The sound's picture is the icon, yet only the icon's own entry is the value.
        {"the icon among all resources", QelBase::classDescriptor(), icon, "editor_icons:0"},
        {"a sound", QelBase::classDescriptor(), moo, nullptr},
        {"nothing", Skin::classDescriptor(), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QelBase* field = c.value;
        browser->browse(&object, &field, c.browsed);
        // The circle's own picture in the grid is not the mark.
        const V3 circlePicture = entry("editor_circle:0")->picture.position;
        std::string pattern;
        for (int f = 0; f < 32; ++f) {
            engine->frameCounter = f;
            draws.clear();
            browser->render();
            std::vector<V3> circles;
            for (const SkinDraw& d : draws)
                if (d.skin == circle && (d.at.x != circlePicture.x || d.at.y != circlePicture.y) && d.colour.r == 255 &&
                    d.colour.g == 255 && d.colour.b == 255 && d.colour.a == 255)
                    circles.push_back(d.at);
            pattern += circles.empty() ? '.' : '#';
            if (c.marked && !circles.empty()) {
                ASSERT_EQ(circles.size(), 1u);
                EXPECT_FLOAT_EQ(circles[0].x, entry(c.marked)->slot.x);
                EXPECT_FLOAT_EQ(circles[0].y, entry(c.marked)->slot.y);
            }
        }
        EXPECT_EQ(pattern, c.marked ? "########........########........" : std::string(32, '.'));
    }
}

} // namespace
