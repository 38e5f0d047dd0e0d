/*
 * Ticks geysers by hand through delay, rest and eruption, and checks what each run leaves behind:
 * the state, the mixer's channels, the child effects and whether the pig has fainted. A test
 * builds its geyser with addGeyser, moves the clock with runUntil and then reads the results. The
 * clock belongs to the fixture, not to a geyser, so a test with several geysers sets it back to
 * zero or measures on from where it stands. Channel ids taken before a run keep its sounds apart
 * from earlier ones.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MechanismLevel.h"
#include "audio/MixerChannel.h"
#include "engine/Angles.h"
#include "fx/ContextBlender.h"
#include "fx/EffectPuffSmoke.h"
#include "fx/EffectSplash.h"
#include "game/mechanisms/Geyser.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "scene/Camera.h"

namespace {

// Whole eighths of a second: the rhythm's moments fall on ticks exactly.
constexpr double GEYSER_TICK = 0.125;

class Geysers : public gametest::MechanismLevel {
protected:
    // A geyser whose vent is at the offset from the pig's centre.
    Geyser* addGeyser(V3 offsetFromPig, double initialDelay, double idleTime, double eruptTime, float height = 250.0f) {
        // The times are set before place, which constructs and replicates the geyser: outside the
        // editor, one without an initial delay is already resting when this returns.
        Geyser* g = new Geyser();
        g->initialDelay = initialDelay;
        g->idleTime = idleTime;
        g->eruptTime = eruptTime;
        g->geyserHeight = height;
        place(g, pig->boundsCenter + offsetFromPig);
        return g;
    }
    // Ticks the geyser until the time, calling watch after each tick.
    template <class Watch>
    void runUntil(Geyser* g, double until, Watch watch) {
        // The tick that lands on the end is included: from 0 to 1.25 makes ten ticks. The clock
        // carries on between calls, so a following call with 1.375 adds just one.
        while (now + GEYSER_TICK <= until + 1e-9) {
            now += GEYSER_TICK;
            g->tick(now, GEYSER_TICK);
            watch();
        }
    }
    void runUntil(Geyser* g, double until) {
        runUntil(g, until, [] {});
    }
    template <class T>
    int childrenOf(Geyser* g) {
        int n = 0;
        for (QelBase* child : children(g))
            n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    Camera* camera() { return controller->contextGame->pCamera; }

    double now = 0.0;
};

// Three decimals show an eighth of a second in full, so equal moments give equal texts, such as
// "4.125 geyserRumble".
std::string at(double t, const char* what) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %s", t, what);
    return text;
}

TEST_F(Geysers, ItRumblesASecondBeforeEachEruptionAndErruptsOnItsRhythm) {
    // Beside the pig, out of the column.
    Geyser* g = addGeyser(V3(100.0f, 0.0f, 0.0f), 3.0, 2.0, 1.0);
    EXPECT_EQ(g->state, Geyser::STATE_START);
    std::vector<std::string> events;
    int state = g->state;
    // Moved on after each tick, so a channel counts only in the tick that opened it, however long
    // it goes on playing.
    int nextId = mixer->nextChannelId();
    runUntil(g, 12.5, [&] {
        // The state is looked at before the sounds, which fixes the order of events in one tick:
        // at 5.0 "erupting" comes before "geyserErupt".
        if (g->state != state) {
            state = g->state;
            events.push_back(at(now, state == Geyser::STATE_ERUPTING ? "erupting" : "resting"));
        }
        for (const char* name : {"geyserRumble", "geyserErupt"})
            if (!mixer->channelsOf(name, nextId).empty())
                events.push_back(at(now, name));
        nextId = mixer->nextChannelId();
    });
    // The rumble is heard in the first tick after its moment: the last second is entered when
    // less than a second is left.
    const std::vector<std::string> expected = {
        at(3.0, "resting"),  at(4.125, "geyserRumble"),  at(5.0, "erupting"),  at(5.0, "geyserErupt"),
        at(6.0, "resting"),  at(7.125, "geyserRumble"),  at(8.0, "erupting"),  at(8.0, "geyserErupt"),
        at(9.0, "resting"),  at(10.125, "geyserRumble"), at(11.0, "erupting"), at(11.0, "geyserErupt"),
        at(12.0, "resting"),
    };
    // Comparing the whole list also catches an extra or repeated event. One round takes 2 + 1
    // seconds, so each moment returns 3 seconds later.
    EXPECT_EQ(events, expected);
    // The widest circle has radius 30 and the pig 40, together 70, less than the 100 between pig
    // and column.
    EXPECT_FALSE(pig->state == Pig::STATE_FAINTED);
}

TEST_F(Geysers, ThePigInTheColumnFaintsOnlyAfterTheFirstQuarterSecondOfAnEruption) {
    Geyser* g = addGeyser(V3(0.0f, -150.0f, 0.0f), 0.0, 1.0, 1.0);
    ASSERT_EQ(g->state, Geyser::STATE_RESTING);
    // The eruption starts at 1.0, so this stops exactly on the quarter second, which still spares
    // the pig; the next tick is the first beyond it.
    runUntil(g, 1.25);
    ASSERT_EQ(g->state, Geyser::STATE_ERUPTING);
    EXPECT_DOUBLE_EQ(g->timeInState, 0.25);
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);
    runUntil(g, 1.375);
    EXPECT_EQ(pig->state, Pig::STATE_FAINTED);
    // Thrown away from the vent, upwards.
    EXPECT_GT(pig->velocity.y, 500.0f);
}

// The circles run evenly from 30 above the vent to 50 below the column's top, their radii from 15
// to 30. A height of 250 gives 30 to 200 in three steps of 170/3; a height of 70 puts the last
// circle at 20, below the first. A quarter turn left takes (0, 30) to (-30, 0).
TEST_F(Geysers, TheColumnsTestCircles) {
    struct Case {
        const char* what;
        float height;
        float rotation;
        std::vector<Geyser::TestCircle> circles;
    };
    const Case cases[] = {
        {"the default column",
         250.0f,
         0.0f,
         {{V3(0, 30, 0), 15.0f},
          {V3(0, 30 + 170.0f / 3, 0), 20.0f},
          {V3(0, 30 + 340.0f / 3, 0), 25.0f},
          {V3(0, 200, 0), 30.0f}}},
        {"turned a quarter left",
         250.0f,
         PI / 2.0f,
         {{V3(-30, 0, 0), 15.0f},
          {V3(-30 - 170.0f / 3, 0, 0), 20.0f},
          {V3(-30 - 340.0f / 3, 0, 0), 25.0f},
          {V3(-200, 0, 0), 30.0f}}},
        {"exactly two circles", 70.0f, 0.0f, {{V3(0, 30, 0), 15.0f}, {V3(0, 20, 0), 30.0f}}},
        {"shorter than one spacing: one circle at the start", 50.0f, 0.0f, {{V3(0, 30, 0), 15.0f}}},
        {"no height: still the one circle", 0.0f, 0.0f, {{V3(0, 30, 0), 15.0f}}},
    };
    Geyser* g = addGeyser(V3(500.0f, 0.0f, 0.0f), 100.0, 2.0, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->geyserHeight = c.height;
        g->rotation.z = c.rotation;
        g->updateVisuals();
        const std::vector<Geyser::TestCircle> circles = g->testCircles();
        // Stops the test on a wrong count, since the loop reads both lists with the same index.
        ASSERT_EQ(circles.size(), c.circles.size());
        for (size_t i = 0; i < circles.size(); ++i) {
            const V3 d = circles[i].centre - g->position;
            EXPECT_NEAR(d.x, c.circles[i].centre.x, 1e-3f) << i;
            EXPECT_NEAR(d.y, c.circles[i].centre.y, 1e-3f) << i;
            EXPECT_NEAR(circles[i].radius, c.circles[i].radius, 1e-4f) << i;
        }
    }
}

TEST_F(Geysers, AColumnShorterThanOneSpacingStillHurtsAtItsStart) {
    // The pig's centre 30 above the vent, 50 to the side: within 15 + the pig's 40.
    Geyser* g = addGeyser(V3(-50.0f, -30.0f, 0.0f), 0.0, 1.0, 1.0, 50.0f);
    // Half a second into the eruption, past the quarter second that spares the pig.
    runUntil(g, 1.5);
    EXPECT_EQ(pig->state, Pig::STATE_FAINTED);
}

// At 155 away, h is 145 / 290 = 0.5 and the volume 750; at 271, h is 0.9 and the volume 190.
// Nearer than 10 is full volume, and at exactly 300 no channel is opened at all.
TEST_F(Geysers, ItsSoundsArePlacedByThePigsDistanceAndSideAndNotHeardBeyond300) {
    struct Case {
        float dx;
        bool heard;
        float volume; // thousandths
    };
    // Volume 1 - h^2 with h the share of the way from 10 to 300.
    const Case cases[] = {
        {5.0f, true, 1000.0f}, {-155.0f, true, 750.0f}, {271.0f, true, 1000.0f * (1.0f - 0.9f * 0.9f)},
        {300.0f, false, 0.0f}, {-450.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // Set back so that the eruption falls at 2.0 in each case.
        now = 0.0;
        Geyser* g = addGeyser(V3(c.dx, 0.0f, 0.0f), 0.0, 2.0, 1.0);
        const int since = mixer->nextChannelId();
        runUntil(g, 2.0);
        ASSERT_EQ(g->state, Geyser::STATE_ERUPTING);
        for (const char* name : {"geyserRumble", "geyserErupt"}) {
            SCOPED_TRACE(name);
            const std::vector<MixerChannel*> channels = mixer->channelsOf(name, since);
            ASSERT_EQ(channels.size(), c.heard ? 1u : 0u);
            if (!c.heard)
                continue;
            EXPECT_NEAR(mixer->volumeTarget(channels[0]), c.volume, 1.0f);
            // Half the view's width pans fully: the geyser right of the pig is heard on the right.
            EXPECT_NEAR(mixer->panTarget(channels[0]), 1000.0f * c.dx / 400.0f, 1.0f);
        }
        g->deleteMe();
    }
}

TEST_F(Geysers, TheEruptionFollowsThePigAndFadesOutWhenTheRestBegins) {
    Geyser* g = addGeyser(V3(155.0f, 0.0f, 0.0f), 0.0, 2.0, 1.0);
    const int since = mixer->nextChannelId();
    runUntil(g, 2.0);
    std::vector<MixerChannel*> erupt = mixer->channelsOf("geyserErupt", since);
    ASSERT_EQ(erupt.size(), 1u);
    EXPECT_NEAR(mixer->volumeTarget(erupt[0]), 750.0f, 1.0f);
    // The pig walks up to the vent; the next refresh (every quarter second) follows it.
    pig->setPosition(g->position - V3(5.0f, 0.0f, 0.0f));
    // One refresh later the vent is 5 to the pig's right: full volume, and a pan of 1000 * 5 / 400
    // = 12.5. The pig now stands in the column, but at a quarter second it is not yet hurt.
    runUntil(g, 2.25);
    EXPECT_NEAR(mixer->volumeTarget(erupt[0]), 1000.0f, 1.0f);
    EXPECT_NEAR(mixer->panTarget(erupt[0]), 12.5f, 1.0f);
    // Frames left to fade mean that the volume glides to its new target instead of jumping.
    EXPECT_GT(erupt[0]->volumeFadeFrames, 0);
    runUntil(g, 3.0);
    ASSERT_EQ(g->state, Geyser::STATE_RESTING);
    // The geyser lets go of its channel when the rest begins; the pointer fetched earlier still
    // reaches it to read the fade.
    EXPECT_EQ(g->soundChannel, nullptr);
    EXPECT_NEAR(mixer->volumeTarget(erupt[0]), 0.0f, 0.5f);
    EXPECT_GT(erupt[0]->volumeFadeFrames, 0);
}

TEST_F(Geysers, WaterAlwaysSpoutsButSmokeOnlyAtHigherDetail) {
    for (int detail : {0, 1}) {
        SCOPED_TRACE(detail);
        global->hst.detail = detail;
        now = 0.0;
        // Far enough aside that the pig is not hit, near enough to stay on the screen.
        Geyser* g = addGeyser(V3(150.0f, 0.0f, 0.0f), 0.0, 1.0, 1.0);
        runUntil(g, 1.5);
        EXPECT_GT(childrenOf<EffectSplash>(g), 0);
        EXPECT_EQ(childrenOf<EffectPuffSmoke>(g) > 0, detail == 1);
        if (detail == 1) {
            // The smoke goes first, beneath the water.
            EXPECT_NE(dynamic_cast<EffectPuffSmoke*>(children(g).front()), nullptr);
            EXPECT_NE(dynamic_cast<EffectSplash*>(children(g).back()), nullptr);
        }
        g->deleteMe();
    }
}

TEST_F(Geysers, OffScreenTheRhythmGoesOnSilentDryAndHarmless) {
    // Only the camera moves away. The pig stays in the column, so being off screen is what spares
    // it.
    camera()->lookAt = V3(100000.0f, 0.0f, 0.0f);
    Geyser* g = addGeyser(V3(0.0f, -150.0f, 0.0f), 0.0, 2.0, 1.0);
    const int since = mixer->nextChannelId();
    std::vector<double> eruptions;
    runUntil(g, 8.5, [&] {
        // The time in the state is zero just in the tick that enters it, so each eruption is
        // listed once.
        if (g->state == Geyser::STATE_ERUPTING && g->timeInState == 0.0)
            eruptions.push_back(now);
    });
    EXPECT_FALSE(g->bOnScreen);
    EXPECT_EQ(eruptions, (std::vector<double>{2.0, 5.0, 8.0}));
    EXPECT_TRUE(mixer->channelsOf("geyserRumble", since).empty());
    EXPECT_TRUE(mixer->channelsOf("geyserErupt", since).empty());
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);
    EXPECT_TRUE(children(g).empty());
}

TEST_F(Geysers, InTheEditorTheRhythmDoesNotStart) {
    // Set before the geyser is placed, as placing it would otherwise start the rest at once.
    setEditing(true);
    Geyser* g = addGeyser(V3(0.0f, -150.0f, 0.0f), 0.0, 1.0, 1.0);
    const int since = mixer->nextChannelId();
    // Long enough for two full rounds of rest and eruption, had the rhythm started.
    runUntil(g, 4.0);
    EXPECT_EQ(g->state, Geyser::STATE_START);
    EXPECT_TRUE(mixer->channelsOf("geyserErupt", since).empty());
    EXPECT_TRUE(children(g).empty());
}

// A rest and an eruption that both take no time (or less, as a level file may have them) would
// change state back and forth for ever: each then lasts one tick. A rest of no time before an
// eruption that takes some is over at once.
TEST_F(Geysers, ARhythmOfNoTimeChangesOnceATick) {
    const struct { double idleTime, eruptTime; } cases[] = {{0.0, 0.0}, {-INFINITY, -1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idleTime << " " << c.eruptTime);
        Geyser* g = addGeyser(V3(100.0f, 0.0f, 0.0f), 0.0, c.idleTime, c.eruptTime);
        // With no time for either state, placing stops at the rest instead of running through it.
        EXPECT_EQ(g->state, Geyser::STATE_RESTING);
        std::vector<int> states;
        for (int i = 0; i < 4; ++i) {
            now += GEYSER_TICK;
            g->tick(now, GEYSER_TICK);
            states.push_back(g->state);
        }
        EXPECT_EQ(states, (std::vector<int>{Geyser::STATE_ERUPTING, Geyser::STATE_RESTING, Geyser::STATE_ERUPTING,
                                            Geyser::STATE_RESTING}));
    }
    Geyser* g = addGeyser(V3(100.0f, 0.0f, 0.0f), 0.0, 0.0, 1.0);
    // Here the eruption takes time, so the empty rest is already over within place.
    EXPECT_EQ(g->state, Geyser::STATE_ERUPTING);
    runUntil(g, now + 1.0);
    EXPECT_EQ(g->state, Geyser::STATE_ERUPTING) << "rested no time after the eruption";
    // Zero tells the new eruption from the old one, which would stand at 1.0: the rest between
    // them came and went in a single tick.
    EXPECT_DOUBLE_EQ(g->timeInState, 0.0);
}

} // namespace
