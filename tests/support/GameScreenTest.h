#pragma once
// Window tests of the game's own screens, drawn with the data set: the data-set picture fixture
// with the effects' and the game's classes registered. Registering the game's classes sets the
// menus' snow; the fixture puts it back as it found it, so that later tests in the program
// find the menus' own.
#include "ClassRegistry.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "DataSetPictures.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/geometry/Terrain.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/screens/ForegroundSnow.h"

namespace u3test {

class GameScreenTest : public DataSetPictures {
protected:
    // A test that sizes its window first opens it itself with openGameScreen.
    void SetUp() override { savedSnow = ForegroundSnow::get(); }
    void TearDown() override {
        ScreenTest::TearDown();
        ForegroundSnow::set(savedSnow);
    }

    // Opens the window (the screen test's set-up) and registers the classes and the data set
    // (with withLevelsArchive also the levels archive's, see registerDataSet); the caller checks
    // IsSkipped() and HasFatalFailure() after it.
    void openGameScreen(bool withLevelsArchive = false) {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        registerClasses({registerFxClasses, registerGameClasses});
        ASSERT_NO_FATAL_FAILURE(registerDataSet(withLevelsArchive));
    }

    // openGameScreen, then the detail level the pictures are drawn at; false when the test was
    // skipped or failed, and the caller returns.
    bool openGameScreenAtDetail(int detail, bool withLevelsArchive = false) {
        openGameScreen(withLevelsArchive);
        if (IsSkipped() || HasFatalFailure())
            return false;
        global->hst.detail = detail;
        return true;
    }

    // A new level leaves the pig and the house at the origin, where the pig falls out of the
    // playing area. A designer sets them down on the terrain: the pig at pigX, the house at
    // houseX, their collision point and outline resting on the ground, as the editor's move
    // does (the physics point follows).
    static void setPigAndHouseOnGround(GameController* c, float pigX = -150.0f, float houseX = 200.0f) {
        Terrain* terrain = nullptr;
        for (BasicLink* child = c->objectList->firstChild; child && !terrain; child = child->next)
            terrain = dynamic_cast<Terrain*>(static_cast<QelBase*>(child));
        ASSERT_NE(terrain, nullptr);
        float top = 0.0f;
        terrain->getHeightAt(pigX, &top, nullptr, nullptr);
        A99Object* pig = c->findPig();
        pig->setPosition(V3(pigX, top + 45.0f, pig->position.z));
        pig->onEdited();
        terrain->getHeightAt(houseX, &top, nullptr, nullptr);
        A99Object* house = c->findHouse();
        house->setPosition(V3(houseX, top + 35.0f, house->position.z));
        house->onEdited();
    }

    // The key goes down in one frame (with the modifier code) and is let go in the next.
    void press(int key, int modifiers = QelInput::MOD_NONE) {
        qel->input->keys[key] = 1;
        qel->input->modifiers = modifiers;
        frame();
        qel->input->keys[key] = 0;
        qel->input->modifiers = QelInput::MOD_NONE;
        frame();
    }

    // The first level of the levels archive (registered withLevelsArchive), as the valley map
    // starts it: pushed over a stand-in for the map that notes into the log, and run in frames of
    // the step until its play starts. The level screen is the caller's from the moment it is made
    // (deleteLevelScreen).
    void playFirstLevel(ContextLevelManager*& level, ScreenLog& log, double step) {
        auto* map = new RecordingScreen(log, "map");
        map->bDeleteWhenClosed = true;
        stack->push(map);
        frame(step);
        level = new ContextLevelManager(0);
        stack->push(level);
        frame(step);
        ASSERT_NE(level->server, nullptr);
        GameController* c = static_cast<MyRootObject*>(level->server->root)->gameController;
        for (int i = 0; i < 1000 && c->state != GameController::STATE_PLAYING; ++i)
            frame(step);
        ASSERT_EQ(c->state, GameController::STATE_PLAYING);
    }

    // A level screen belongs to whoever made it (the stack only unlinks it when it closes): it
    // is closed when still on the stack, deleted, and the pointer cleared. Null is left alone.
    template <class Screen>
    void deleteLevelScreen(Screen*& screen) {
        if (!screen)
            return;
        if (screen->parent) {
            screen->bCloseRequested = true;
            frame();
        }
        delete screen;
        screen = nullptr;
    }

private:
    ForegroundSnow* savedSnow = nullptr;
};

} // namespace u3test
