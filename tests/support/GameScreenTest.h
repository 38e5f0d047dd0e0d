#pragma once
// Window tests of the game's own screens, drawn with the data set: the data-set picture fixture
// with the effects' and the game's classes registered. Registering the game's classes fills the
// menus' snow hook; the fixture puts it back as it found it, so that later tests in the program
// find the menus' own.
#include "ClassRegistry.h"
#include "DataSetPictures.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "menu/screens/ContextPost.h"

namespace u3test {

class GameScreenTest : public DataSetPictures {
protected:
    // A test that sizes its window first opens it itself with openGameScreen.
    void SetUp() override { savedSnow = ContextPost::makeSnow; }
    void TearDown() override {
        ScreenTest::TearDown();
        ContextPost::makeSnow = savedSnow;
    }

    // Opens the window (the screen test's set-up) and registers the classes and the data set;
    // the caller checks IsSkipped() and HasFatalFailure() after it.
    void openGameScreen() {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        registerClasses({registerFxClasses, registerGameClasses});
        ASSERT_NO_FATAL_FAILURE(registerDataSet());
    }

private:
    QelBase* (*savedSnow)(Camera*, float, float) = nullptr;
};

} // namespace u3test
