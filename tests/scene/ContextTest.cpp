/*
 * Checks how a screen runs its contents: the clock it gives its children, the layers before and
 * after it, the mouse in its world, and the order of calls when it draws. Probes added as children
 * write to a shared journal and remember what they saw, and RecordingGraphics writes its calls to
 * the same journal, so one list shows the order across objects. Each test builds its own engine
 * object before any screen, sets the frame's length on it where time matters, and then calls
 * doTick or doRender on the outermost screen. The last tests cover creating scene classes by name
 * and finding the screen an object lives in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

#include "ScopedQel.h"
#include "FatalPath.h"
#include "engine/QelInput.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"
#include "scene/Camera.h"
#include "scene/Context.h"
#include "scene/SceneGraphics.h"
#include "scene/SceneClasses.h"

namespace {

// Shared by all probes and the recording graphics, and it outlives a single test, so a test clears
// it right before the call whose order it compares.
std::vector<std::string> journal;

// A child that notes its ticks and draws, and which screen was current when it ran.
class Probe : public QelBase {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    void tick(double time, double dt) override {
        journal.push_back("tick " + name);
        seenTime = time;
        seenDelta = dt;
        seenContext = qel->currentContext;
        // One entry for each tick, so several steps within a single doTick stay visible, where the
        // fields above keep just the last one.
        seenSteps.push_back(Context::currentStep());
    }
    void render() override {
        journal.push_back("render " + name);
        seenContext = qel->currentContext;
    }
    std::string name;
    double seenTime = -1.0;
    double seenDelta = -1.0;
    Context* seenContext = nullptr;
    std::vector<int32_t> seenSteps;
};

// The returned pointer is for reading what the probe saw while the screen is alive; the tests
// never delete a probe themselves.
Probe* addProbe(Context& screen, const char* name) {
    Probe* p = new Probe(name);
    screen.add(p);
    return p;
}

// Graphics that note each call in the journal and keep the projection as a plain matrix;
// registered for its lifetime in place of whatever the program registered.
class RecordingGraphics : public SceneGraphics {
public:
    // Registers itself while being constructed and puts the earlier graphics back when destroyed,
    // so two of these must end in the reverse order of their creation.
    RecordingGraphics() : previous(SceneGraphics::set(this)) {}
    ~RecordingGraphics() override { SceneGraphics::set(previous); }
    void clear(const UColor& colour) override { journal.push_back("clear"); }
    Matrix getProjection() override {
        journal.push_back("get projection");
        return projection;
    }
    void setProjection(const Matrix& m) override {
        journal.push_back("set projection");
        projection = m;
    }
    void setCameraProjection(float aspect, const V3& eye, const V3& target, const V3& up) override {
        journal.push_back("camera");
        projection.m[12] = eye.x; // any change will do
    }
    Matrix projection;

private:
    SceneGraphics* previous;
};

} // namespace

// Later tests lean on these values: a duration of 0 sets no time limit, and a clear colour with
// all bytes 0 means that nothing is cleared.
TEST(SceneContext, Defaults) {
    u3test::ScopedQel engine;
    Context c;
    EXPECT_FALSE(c.bCloseRequested);
    EXPECT_FALSE(c.bDeleteWhenClosed);
    EXPECT_TRUE(c.bEscapeCloses);
    EXPECT_FALSE(c.bFireCloses);
    EXPECT_FALSE(c.bConfirmClose);
    EXPECT_TRUE(c.bShowPointer);
    EXPECT_FALSE(c.bHideFps);
    EXPECT_TRUE(c.bFirstActivation);
    EXPECT_EQ(c.duration, 0.0);
    EXPECT_EQ(c.timeScale, 1.0);
    EXPECT_EQ(c.clearColour, UColor(0, 0, 0, 0));
    ASSERT_NE(c.pCamera, nullptr);
    EXPECT_FLOAT_EQ(c.pCamera->position.z, -400.0f);
}

TEST(SceneContext, DeltaIsClampedThenScaled) {
    u3test::ScopedQel engine;
    struct Case {
        double frameDelta, timeScale, maxFrame, delta;
    };
    // The clamp comes first: 0.5 is cut to 0.05 and then doubled to 0.10. Scaling first would give
    // 1.0 and clamp it to 0.05, so a time scale may lift the delta above the longest frame.
    const Case cases[] = {
        {0.5, 1.0, 0.05, 0.05}, // a long frame counts as the longest allowed
        {0.5, 2.0, 0.05, 0.10},  {0.5, 0.0, 0.05, 0.0}, // a screen with time scale 0 stands still
        {0.02, 1.0, 0.05, 0.02}, {0.02, 0.5, 0.05, 0.01},
    };
    for (const Case& k : cases) {
        engine->maxFrameDuration = k.maxFrame;
        engine.setFrameDelta(k.frameDelta);
        Context c;
        c.timeScale = k.timeScale;
        Probe* p = addProbe(c, "child");
        // Two ticks show that time adds up. The child sees the time with the current delta already
        // in it, which is why it ends at two deltas and not one.
        c.doTick(0, 0);
        c.doTick(0, 0);
        EXPECT_DOUBLE_EQ(c.deltaTime, k.delta) << k.frameDelta << " x " << k.timeScale;
        EXPECT_DOUBLE_EQ(c.time, 2 * k.delta);
        EXPECT_DOUBLE_EQ(p->seenDelta, k.delta) << "children tick on the screen's clock";
        EXPECT_DOUBLE_EQ(p->seenTime, 2 * k.delta);
    }
}

TEST(SceneContext, DebugSpeedKeysScaleTheDeltaBeforeTheClamp) {
    u3test::ScopedQel engine(true);
    engine->maxFrameDuration = 0.05;
    engine.setFrameDelta(0.02);
    struct Case {
        const char* name;
        bool locked, f10, f11;
        double delta;
    };
    // Here the order is the other way round from the time scale: the key's factor applies before
    // the clamp. F10 turns 0.02 into 0.002, while F11 takes it past 0.05 and is cut back to that.
    const Case cases[] = {
        {"no key", false, false, false, 0.02},
        {"F10 slows down", false, true, false, 0.002},
        {"F11 speeds up, up to the longest frame", false, false, true, 0.05},
        {"F11 wins over F10", false, true, true, 0.05},
        {"keys do nothing under the debug lock", true, true, true, 0.02},
    };
    for (const Case& k : cases) {
        engine->bDebugLock = k.locked;
        // Both keys are written for every case, so none stays pressed from the case before.
        engine.input().keys[key::DIK_F10] = k.f10;
        engine.input().keys[key::DIK_F11] = k.f11;
        Context c;
        c.doTick(0, 0);
        EXPECT_DOUBLE_EQ(c.deltaTime, k.delta) << k.name;
    }
}

TEST(SceneContext, DurationClosesOnlyWhenExceeded) {
    u3test::ScopedQel engine;
    // Raised above the frame's 0.5, or the clamp would shorten each tick and the time would miss
    // 2.0.
    engine->maxFrameDuration = 1.0;
    engine.setFrameDelta(0.5); // exact in binary: time reaches 2.0 exactly
    Context c;
    c.duration = 2.0;
    // Four ticks of 0.5 reach the duration exactly, which does not close the screen yet; the fifth
    // brings 2.5 and does.
    for (int i = 0; i < 4; ++i) {
        c.doTick(0, 0);
        EXPECT_FALSE(c.bCloseRequested) << "time " << c.time;
    }
    EXPECT_EQ(c.time, 2.0);
    c.doTick(0, 0);
    EXPECT_TRUE(c.bCloseRequested);

    // With the default duration of 0 the screen runs on, here to a time of 50.
    Context forever;
    for (int i = 0; i < 100; ++i)
        forever.doTick(0, 0);
    EXPECT_FALSE(forever.bCloseRequested);
}

// Each further step of a frame's contents counts as a step of its own, for the engine that ran
// it: the next engine object starts counting afresh, whatever steps one before it took.
TEST(SceneContext, StepsCountForTheEngineThatTookThem) {
    // The second round repeats the first with a new engine object; steps carried over from the
    // first would make the opening check of 0 fail.
    for (int engineNumber = 1; engineNumber <= 2; ++engineNumber) {
        SCOPED_TRACE(engineNumber);
        u3test::ScopedQel engine;
        EXPECT_EQ(Context::currentStep(), 0);
        engine->frameCounter = 7;
        engine.setFrameDelta(0.05);
        Context c;
        // A frame of 0.05 in steps of at most 0.01 ticks the child five times, and the numbers run
        // on from the frame counter: 7 to 11.
        c.maxStep = 0.01;
        Probe* p = addProbe(c, "child");
        c.doTick(0, 0);
        EXPECT_EQ(p->seenSteps, (std::vector<int32_t>{7, 8, 9, 10, 11}));
        // The four extra steps stay counted, so frame 8 has step 12 and does not reuse a number
        // the child has already seen.
        ++engine->frameCounter;
        EXPECT_EQ(Context::currentStep(), 12);
    }
}

TEST(SceneContext, LayersTickAroundTheScreenOnTheirOwnClocks) {
    u3test::ScopedQel engine;
    engine->maxFrameDuration = 1.0;
    engine.setFrameDelta(0.25);
    Context pre, screen, post;
    // Only the layer in front gets a faster clock: its time becomes 0.25 x 2 = 0.5, while the
    // screen and the layer after it stay at 0.25.
    pre.timeScale = 2.0;
    screen.pPre = &pre;
    screen.pPost = &post;
    Probe* a = addProbe(pre, "pre");
    Probe* b = addProbe(screen, "screen");
    Probe* c = addProbe(post, "post");
    // A screen that is already current tells restoring the old value apart from merely resetting
    // it to null.
    Context outer;
    engine->currentContext = &outer;
    journal.clear();
    screen.doTick(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick pre", "tick screen", "tick post"}));
    EXPECT_EQ(a->seenContext, &pre);
    EXPECT_EQ(b->seenContext, &screen);
    EXPECT_EQ(c->seenContext, &post);
    EXPECT_EQ(engine->currentContext, &outer) << "the current screen is restored";
    EXPECT_DOUBLE_EQ(pre.time, 0.5);
    EXPECT_DOUBLE_EQ(screen.time, 0.25);
    EXPECT_DOUBLE_EQ(post.time, 0.25);
}

TEST(SceneContext, MouseInTheScreensWorld) {
    u3test::ScopedQel engine(true);
    engine->maxFrameDuration = 1.0;
    engine.setFrameDelta(0.1);
    Context c;
    c.pCamera->position = V3(1000.0f, 0.0f, -400.0f);
    c.pCamera->lookAt = V3(1000.0f, 0.0f, 0.0f);
    engine->input->mousePos = V3(400.0f, 300.0f, 0.0f);
    // The first tick gives the second one a previous mouse position to measure its delta from.
    c.doTick(0, 0);
    EXPECT_FLOAT_EQ(c.mouseWorldPos.x, 1000.0f);
    EXPECT_FLOAT_EQ(c.mouseWorldPos.y, 0.0f);
    // At depth 0 one screen unit is one world unit with this camera, so moving by 10 and -20 on
    // screen moves the world point by the same amounts.
    engine->input->mousePos = V3(410.0f, 280.0f, 0.0f);
    c.doTick(0, 0);
    EXPECT_FLOAT_EQ(c.mouseWorldPos.x, 1010.0f);
    EXPECT_FLOAT_EQ(c.mouseWorldPos.y, -20.0f);
    EXPECT_FLOAT_EQ(c.mouseWorldPosPrev.x, 1000.0f);
    EXPECT_FLOAT_EQ(c.mouseWorldDelta.x, 10.0f);
    EXPECT_FLOAT_EQ(c.mouseWorldDelta.y, -20.0f);

    // The same screen point seen through a camera twice as far away.
    Context other;
    other.pCamera->position = V3(0.0f, 0.0f, -800.0f);
    // The tick brings the new distance into the camera's eye, which was set up for -400.
    other.pCamera->tick(0, 0);
    c.pCamera->tick(0, 0);
    // From 800 away, (200, 100) shows 100 right of and 50 above the middle of the screen. The
    // nearer camera shows depth 0 at full scale, so the same spot is 100 and 50 away from its own
    // centre at x = 1000.
    V3 p = c.convertFromContext(&other, V3(200.0f, 100.0f, 0.0f));
    EXPECT_FLOAT_EQ(p.x, 1000.0f + 100.0f);
    EXPECT_FLOAT_EQ(p.y, 50.0f);
}

TEST(SceneContext, RenderGoesThroughTheRegisteredGraphics) {
    u3test::ScopedQel engine;
    Context pre, screen, post;
    screen.pPre = &pre;
    screen.pPost = &post;
    addProbe(pre, "pre");
    addProbe(screen, "screen");
    addProbe(post, "post");
    struct Case {
        UColor colour;
        bool clears;
    };
    const Case cases[] = {
        {UColor(0, 0, 0, 0), false}, // a layer over another screen lets it show
        {UColor(0, 0, 0, 255), true},
        {UColor(0, 255, 0, 0), true},
    };
    for (const Case& k : cases) {
        RecordingGraphics graphics;
        graphics.projection.m[5] = 7.0f;
        const Matrix before = graphics.projection;
        screen.clearColour = k.colour;
        journal.clear();
        screen.doRender();
        // Each screen takes the projection, sets its camera, draws and gives the projection back
        // before the next one starts. The clear falls between the first layer and the screen's own
        // drawing; the layers keep their default colour and add no clear.
        std::vector<std::string> expected = {"get projection", "camera", "render pre", "set projection"};
        if (k.clears)
            expected.push_back("clear");
        for (const char* call : {"get projection", "camera", "render screen", "set projection", "get projection",
                                 "camera", "render post", "set projection"})
            expected.push_back(call);
        EXPECT_EQ(journal, expected);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(graphics.projection.m[i], before.m[i]) << "the projection is given back, element " << i;
    }

    // Without registered graphics the screens still draw their contents.
    SceneGraphics* registered = SceneGraphics::set(nullptr);
    // This colour asks for a clear, so the screen must also cope with having no graphics to send
    // it to.
    screen.clearColour = UColor(0, 0, 0, 255);
    journal.clear();
    screen.doRender();
    SceneGraphics::set(registered);
    EXPECT_EQ(journal, (std::vector<std::string>{"render pre", "render screen", "render post"}));
}

TEST(SceneContext, RegisteredClassesAndFindContext) {
    u3test::ScopedQel engine;
    registerSceneClasses();
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    for (const char* name : {"Context", "Camera"}) {
        RuntimeClass* c = registry->findByName(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->parent, QelBase::classDescriptor()) << name;
        EXPECT_EQ(c->id, RuntimeClass::hashName(name));
        // An object made through its class belongs to the caller, hence the delete below.
        QelBase* made = QelBase::createObject(c);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->getRuntimeClass(), c);
        delete made;
    }

    // Any object finds the screen it lives in.
    Context screen;
    QelBase* group = new QelBase();
    // The leaf sits two levels down, so a search that stopped at the direct parent would miss the
    // screen.
    QelBase* leaf = new QelBase();
    screen.add(group);
    group->add(leaf);
    EXPECT_EQ(leaf->findContext(), &screen);
    EXPECT_EQ(screen.findContext(), &screen);
}

// The suite's name ends in DeathTest, which makes GoogleTest run it before the other suites. The
// message is matched as a regular expression, so its full stop is escaped.
TEST(SceneContextDeathTest, FindContextOutsideAnyScreenIsFatal) {
    EXPECT_FATAL(
        {
            QelBase lonely;
            lonely.findContext();
        },
        "Could not find any Context object\\.");
}
