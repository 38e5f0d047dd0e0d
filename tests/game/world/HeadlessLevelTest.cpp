#include <cstdlib>

#include "HeadlessLevel.h"
#include "app/LevelTable.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "render/VertexBuffer.h"

using u3test::HeadlessLevel;

TEST_F(HeadlessLevel, StartsWithEmptyListsAndAnEditorButNoLevelContents) {
    for (int i = 0; i < GameController::LIST_COUNT; ++i) {
        // The assertion ends the test on a null list, because the next line dereferences the same
        // pointer.
        ASSERT_NE(*controller->listAt(i), nullptr) << GameController::listName(i);
        EXPECT_TRUE(children(*controller->listAt(i)).empty()) << GameController::listName(i);
    }
    EXPECT_NE(controller->editor, nullptr);
    EXPECT_FALSE(controller->isEditMode());
    setEditing(true);
    EXPECT_TRUE(controller->isEditMode());
}

TEST_F(HeadlessLevel, FramesCountAndInputIsWrittenDirectly) {
    setFrameNumber(41);
    // One frame takes the counter from 41 to 42. The first key list ends up in keys and the second
    // in oldKeys.
    frame({key::DIK_A}, {key::DIK_S}, QelInput::MOD_SHIFT);
    EXPECT_EQ(engine->frameCounter, 42);
    EXPECT_TRUE(engine.input().keys[key::DIK_A]);
    EXPECT_TRUE(engine.input().oldKeys[key::DIK_S]);
    EXPECT_EQ(engine.input().modifiers, QelInput::MOD_SHIFT);
    EXPECT_DOUBLE_EQ(engine->getFrameDelta(), FRAME);
    // The delta is the new position minus the old one: 4 - 1 = 3 and 6 - 2 = 4.
    setMouse(V3(1, 2, 0), V3(4, 6, 0));
    EXPECT_FLOAT_EQ(controller->contextGame->mouseWorldDelta.x, 3.0f);
    EXPECT_FLOAT_EQ(controller->contextGame->mouseWorldDelta.y, 4.0f);
}

TEST_F(HeadlessLevel, LevelObjectsTickOnceThereIsAPig) {
    A99Object* object = addObject(V3(10, 0, 0));
    addPig(V3(0, 0, 0));
    frame();
    frame();
    EXPECT_GT(object->timeInState, 0.0);
}

TEST_F(HeadlessLevel, RandomNumbersRepeatFromTheSeed) {
    // This must be the first draw since the fixture seeded with SEED. A rand() call added to the
    // set-up after seeding would shift the sequence and fail the comparison.
    const int first = rand();
    srand(SEED);
    EXPECT_EQ(rand(), first);
}

TEST_F(HeadlessLevel, CapturesConsoleLogSoundsAndDraws) {
    qelConsole("hello %d", 7);
    qelLog("Someone", "logged %s", "this");
    EXPECT_EQ(consoleLines().back(), "hello 7");
    bool found = false;
    // The whole log is searched, so lines from other code don't matter, whereas the console check
    // above needs its message to be the last one.
    for (const std::string& line : logLines())
        found = found || line == "Someone(): logged this";
    EXPECT_TRUE(found);

    // The sound has to be registered first, since the look-up below finds it by name.
    addSound("pop");
    A99Object* object = addObject(V3(0, 0, 0));
    object->playSoundAt(static_cast<Sound*>(resources->find("pop", true)), true);
    ASSERT_EQ(playedSounds.size(), 1u);
    EXPECT_EQ(playedSounds[0].name, "pop");
    EXPECT_TRUE(playedSounds[0].forced);
    EXPECT_FLOAT_EQ(playedSounds[0].volume, 1.0f);

    VertexBuffer buffer(2);
    buffer.setColour(UColor(1, 2, 3, 4), true);
    // With a start of 0 and a count of -1, both of the buffer's vertices are expected in the
    // recorded draw. Checking blue on the second one shows that the colour wasn't applied to the
    // first alone.
    buffer.draw(nullptr, PRIM_LINES, 0, -1);
    ASSERT_EQ(draws.draws.size(), 1u);
    EXPECT_EQ(draws.draws[0].type, PRIM_LINES);
    ASSERT_EQ(draws.draws[0].vertices.size(), 2u);
    EXPECT_EQ(draws.draws[0].vertices[1].colour.b, 3);
}

// The data set's stand-ins are of the kinds the game takes them as: a level's start takes its
// music as a stream, which has no class of its own that a look-up could check.
TEST_F(HeadlessLevel, TheDataSetsStandInsAreOfTheKindsTheGameTakesThemAs) {
    addDataSetStandIns();
    for (int32_t level = 0; level < NUMLEVELS; ++level) {
        const UString music = levelNumberToMusic(level);
        // A null result and an object of another class both fail here, as dynamic_cast gives null
        // for either.
        EXPECT_NE(dynamic_cast<SoundStream*>(resources->find(music, false)), nullptr) << music.c_str();
    }
    EXPECT_NE(dynamic_cast<Sound*>(resources->find("appleBounce", false)), nullptr);
}
