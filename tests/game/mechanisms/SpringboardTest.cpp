#include <cmath>
#include <string>
#include <vector>

#include "MechanismLevel.h"
#include "engine/Angles.h"
#include "game/mechanisms/Springboard.h"
#include "game/pig/Apple.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"

namespace {

// A whole number of steps makes up the second of the wobble.
constexpr double SPRINGBOARD_TICK = 0.125;

class Springboards : public gametest::MechanismLevel {
protected:
    void SetUp() override {
        MechanismLevel::SetUp();
        for (int i = 0; i < 8; ++i)
            addSkin("apple:" + std::to_string(i), 32.0f, 32.0f);
        board = new Springboard();
        place(board, pig->position);
    }
    // One tick of the springboard alone.
    void tickBoard(double dt = SPRINGBOARD_TICK) {
        now += dt;
        board->tick(now, dt);
    }
    void pigInside(bool inside) {
        pig->setPosition(inside ? board->position : board->position + V3(500.0f, 0.0f, 0.0f));
    }
    int launches() const { return playedCount("springboardSound"); }

    Springboard* board = nullptr;
    double now = 0.0;
};

TEST_F(Springboards, ThePigIsThrownAlongTheBoardsUpDirectionWhateverItsState) {
    struct Case {
        const char* what;
        float rotation;
        V3 scale;
        bool fainted;
        V3 velocity;
    };
    const V3 plain(1.0f, 1.0f, 1.0f);
    const Case cases[] = {
        {"upright", 0.0f, plain, false, V3(0.0f, 1024.0f, 0.0f)},
        {"turned a quarter left", PI / 2.0f, plain, false, V3(-1024.0f, 0.0f, 0.0f)},
        {"turned a quarter right", -PI / 2.0f, plain, false, V3(1024.0f, 0.0f, 0.0f)},
        {"upright, the pig fainted", 0.0f, plain, true, V3(0.0f, 1024.0f, 0.0f)},
        {"scaled and mirrored left to right", 0.0f, V3(-1.6f, 1.6f, 1.0f), false, V3(0.0f, 1024.0f, 0.0f)},
        // Drawn upside down, its up is the world's down.
        {"mirrored upside down", 0.0f, V3(1.0f, -1.0f, 1.0f), false, V3(0.0f, -1024.0f, 0.0f)},
        {"mirrored upside down, turned a quarter left", PI / 2.0f, V3(1.0f, -1.0f, 1.0f), false,
         V3(1024.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->cooldown = 0.0f;
        board->rotation.z = c.rotation;
        board->scale = c.scale;
        board->updateVisuals();
        if (c.fainted) {
            ASSERT_TRUE(pig->faint(nullptr, true));
        }
        pig->velocity = V3(5.0f, -300.0f, 0.0f);
        pigInside(true);
        const int before = launches();
        tickBoard();
        EXPECT_NEAR(pig->velocity.x, c.velocity.x, 0.01f);
        EXPECT_NEAR(pig->velocity.y, c.velocity.y, 0.01f);
        EXPECT_EQ(launches(), before + 1);
        pigInside(false);
        tickBoard();
    }
}

TEST_F(Springboards, APigThatStaysIsThrownOnceASecond) {
    pigInside(true);
    std::vector<double> times;
    for (int i = 0; i < 24; ++i) {
        const int before = launches();
        tickBoard();
        if (launches() > before)
            times.push_back(now);
    }
    EXPECT_EQ(times, (std::vector<double>{0.125, 1.125, 2.125}));
}

TEST_F(Springboards, APigEnteringDuringTheWobbleIsThrownWhenItEndsIfStillInside) {
    pigInside(true);
    tickBoard();
    ASSERT_EQ(launches(), 1);
    pigInside(false);
    tickBoard();
    pigInside(true);
    pig->velocity = V3(0.0f, 0.0f, 0.0f);
    // The rest of the second: inside, but not thrown.
    for (int i = 0; i < 6; ++i)
        tickBoard();
    EXPECT_EQ(launches(), 1);
    EXPECT_FLOAT_EQ(pig->velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(board->cooldown, 0.0f);
    tickBoard();
    EXPECT_EQ(launches(), 2);
    EXPECT_FLOAT_EQ(pig->velocity.y, 1024.0f);

    // One that has left by then is not.
    pigInside(false);
    for (int i = 0; i < 12; ++i)
        tickBoard();
    EXPECT_EQ(launches(), 2);
}

// The wobble squeezes the scale the designer gave the board, and ends at it: an unscaled board
// wobbles through the plain heights 1 - c sin(2 pi c) as ever, c the seconds of wobble left, up to
// 1.75 and down to 0.75 of its height, and the board stays on top of it at the placed scale.
TEST_F(Springboards, TheWobbleSqueezesThePlacedScaleAndEndsAtIt) {
    // The heights after each tick of an eighth of a second, from the launch (c = 7/8) to the end
    // (c = 0), where the sine is known exactly.
    const float h = std::sqrt(0.5f);
    const float heights[] = {1.0f + 0.875f * h, 1.75f, 1.0f + 0.625f * h, 1.0f,
                             1.0f - 0.375f * h, 0.75f, 1.0f - 0.125f * h, 1.0f};
    const V3 placedScales[] = {V3(1.0f, 1.0f, 1.0f), V3(2.0f, 2.0f, 1.0f), V3(-1.6f, 1.6f, 1.0f),
                               V3(1.0f, -1.0f, 1.0f)};
    for (const V3& placed : placedScales) {
        SCOPED_TRACE(::testing::Message() << "placed scale " << placed.x << ", " << placed.y);
        board->setScale(placed);
        const int before = launches();
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(::testing::Message() << "launch " << launch + 1);
            pigInside(true);
            for (int tick = 0; tick < 8; ++tick) {
                SCOPED_TRACE(::testing::Message() << "tick " << tick);
                tickBoard();
                pigInside(false);
                EXPECT_EQ(board->cooldown, 0.875f - 0.125f * static_cast<float>(tick));
                EXPECT_EQ(board->scale.x, placed.x);
                EXPECT_NEAR(board->scale.y, placed.y * heights[tick], 1e-5f);
                EXPECT_EQ(board->scale.z, placed.z);
                // The board sits on the squashed base, drawn at the placed scale.
                const float boardAbove = board->board.position.y - board->position.y;
                EXPECT_NEAR(boardAbove, Springboard::BOARD_Y * placed.y * heights[tick], 0.01f);
                EXPECT_EQ(board->board.scale, placed);
            }
            // Thrown once at the start, and at rest at the placed scale at the end.
            EXPECT_EQ(launches(), before + launch + 1);
            EXPECT_EQ(board->scale, placed);
        }
    }
}

// At any frame length the wobble stays within the placed width and ends exactly at the placed
// scale, so a scaled board never drifts from what the designer drew.
TEST_F(Springboards, AScaledBoardEndsItsWobbleAtItsPlacedScaleAtAnyFrameLength) {
    const V3 placed(1.6f, -1.6f, 1.0f);
    board->setScale(placed);
    for (const double dt : {1.0 / 20, 1.0 / 30, 1.0 / 60, 1.0 / 100, 1.0 / 125}) {
        SCOPED_TRACE(::testing::Message() << "frames of " << dt << " s");
        pigInside(true);
        tickBoard(dt);
        pigInside(false);
        ASSERT_GT(board->cooldown, 0.0f);
        for (int i = 0; board->cooldown > 0.0f && i < 1000; ++i) {
            tickBoard(dt);
            EXPECT_EQ(board->scale.x, placed.x);
            EXPECT_EQ(board->board.scale, placed);
        }
        EXPECT_EQ(board->cooldown, 0.0f);
        EXPECT_EQ(board->scale, placed);
    }
}

TEST_F(Springboards, OnlyLooseApplesTouchingTheBoardArePushedAway) {
    pig->setPosition(V3(-1500.0f, 100.0f, 0.0f));
    struct Case {
        const char* what;
        V3 offset;
        bool resting;
        bool spoiled;
        bool pushed;
    };
    const Case cases[] = {
        {"loose, right of the board", V3(30.0f, 0.0f, 0.0f), false, false, true},
        {"loose, above the board", V3(0.0f, 30.0f, 0.0f), false, false, true},
        {"resting on it", V3(30.0f, 0.0f, 0.0f), true, false, false},
        {"spoiled", V3(30.0f, 0.0f, 0.0f), false, true, false},
        {"loose but apart", V3(200.0f, 0.0f, 0.0f), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Apple* apple = Apple::create(board->position + c.offset, false);
        apple->setPosition(board->position + c.offset);
        apple->bResting = c.resting;
        apple->bSpoiled = c.spoiled;
        apple->bHasLanded = true;
        apple->velocity = V3(0.0f, 0.0f, 0.0f);
        tickBoard();
        const V3 d = apple->position - board->position;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (c.pushed) {
            EXPECT_NEAR(apple->velocity.x, 128.0f * d.x / length, 0.01f);
            EXPECT_NEAR(apple->velocity.y, 128.0f * d.y / length, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(apple->velocity.x, 0.0f);
            EXPECT_FLOAT_EQ(apple->velocity.y, 0.0f);
            EXPECT_EQ(apple->bResting, c.resting);
        }
        apple->deleteMe();
    }
    EXPECT_EQ(launches(), 0);
}

TEST_F(Springboards, NothingHappensWhileTheEditorPausesTheWorld) {
    setEditing(true);
    pigInside(true);
    pig->velocity = V3(0.0f, 0.0f, 0.0f);
    tickBoard();
    EXPECT_EQ(launches(), 0);
    EXPECT_FLOAT_EQ(pig->velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(board->cooldown, 0.0f);
}

} // namespace
