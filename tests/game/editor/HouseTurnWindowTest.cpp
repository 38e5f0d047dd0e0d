// a1's house given a turn that is no number, in a real window with the data set and the shipped
// a1, at 800x600 and 1024x768, as a designer does it: the house clicked, "nan" typed into its turn
// (rotation.z) and Return pressed. The console says why it is not set, the house is drawn as
// before and a click finds it. Then forty nines are typed and left without Return, and the grave
// key plays the level: the console says why they are not set either, and the house plays where
// it stood, unturned. The pictures go to U3_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataSetPictures.h"
#include "EditorWindowFixture.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIProperty.h"
#include "game/editor/TestEnvironment.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "qel/Console.h"
#include "scene/EventManager.h"

namespace {

class HouseTurnWindow : public editortest::EditorOnShippedLevel {};

TEST_P(HouseTurnWindow, AHouseGivenATurnThatIsNoNumberIsStillDrawnFoundAndPlayed) {
    if (IsSkipped() || HasFatalFailure())
        return;
    A99Object* house = controller()->findHouse();
    ASSERT_NE(house, nullptr);
    const V3 at = house->position;
    CameraBlender* view = controller()->contextGame->getBlender();
    view->jumpTo(at.x, at.y, -400.0f);
    editor()->editorCamera = view->position;
    frame();
    moveTo(overLevel(at));
    ASSERT_EQ(qel->eventManager->pUnderMouse.get(), house) << "the pointer over a1's house finds something else";
    click();
    ASSERT_EQ(editor()->getEdited(), house);
    GUIProperty* rotation = row("rotation");
    ASSERT_NE(rotation, nullptr);
    GUIProperty* turn = row(rotation, "z");
    ASSERT_NE(turn, nullptr);
    const V3 overTurn = overSheet(centre(turn));
    moveTo(overTurn);
    draw();
    keep(name("house-selected"));
    const std::unique_ptr<MemoryImageFile> before = u3test::copyPicture(picture());

    click();
    size_t lines = qel->console->lines.size();
    type(key::DIK_N, 'n');
    type(key::DIK_A, 'a');
    type(key::DIK_N, 'n');
    type(key::DIK_RETURN, 13);
    EXPECT_NE(saidSince(lines).find("Not set: 'z' is not a number; kept 0.0"), std::string::npos) << saidSince(lines);
    EXPECT_EQ(house->rotation.z, 0.0f);
    moveTo(overTurn);
    draw();
    keep(name("house-turn-nan"));
    // A reach of a quarter of the house's height at 1:1 on an 800x600 field of view.
    EXPECT_EQ(u3test::differingPixels(*before, picture(), around(at, 24)), 0)
        << "the house is drawn otherwise than before";
    moveTo(overLevel(at));
    EXPECT_EQ(qel->eventManager->pUnderMouse.get(), house) << "a click where the house stands finds it no more";

    moveTo(overTurn);
    click();
    typeText(std::string(40, '9'));
    lines = qel->console->lines.size();
    type(key::DIK_GRAVE, '`');
    ASSERT_FALSE(env->server->bEditing) << saidSince(lines);
    EXPECT_NE(saidSince(lines).find("Not set: 'z' is 999999999999999999999..., beyond what a level can hold; kept 0.0"),
              std::string::npos)
        << saidSince(lines);
    for (int i = 0; i < 60; ++i)
        frame();
    A99Object* played = controller()->findHouse();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->position, at);
    EXPECT_EQ(played->rotation.z, 0.0f);
    draw();
    keep(name("house-turn-nan-played"));
    // The house in play, with the view over it.
    controller()->contextGame->getBlender()->jumpTo(at.x, at.y, -400.0f);
    frame();
    draw();
    keep(name("house-turn-nan-played-at-house"));
    qel->console->executeCommand("edit");
    frame();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HouseTurnWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
