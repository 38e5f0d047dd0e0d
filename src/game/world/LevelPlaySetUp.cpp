/*
 * Surrounds a level that is about to be played with what belongs to play alone. The server first
 * builds a hull around the playing area, then whichever peer runs this makes its own hills and
 * weather, and last the server puts piglets next to the pig. The server's objects are registered
 * with its role and join their lists through netAdd, while hills and weather go in through addLast
 * and are not registered here.
 */
#include "game/world/LevelPlaySetUp.h"

#include "app/Global.h"
#include "engine/Log.h"
#include "fx/ContextBlender.h"
#include "game/geometry/Hull.h"
#include "game/world/A99Object.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/LevelContents.h"
#include "net/NetRole.h"

void LevelPlaySetUp::addPlayTimeObjects(GameController* level, NetRole* role) {
    const bool server = role && role->bServer;
    if (server)
        addBoundary(level, role);
    addHillsAndWeather(level);
    if (server && !level->bBonusLevel)
        addPiglets(level, role);
}

void LevelPlaySetUp::addBoundary(GameController* level, NetRole* role) {
    A99Object* boundary = new A99Object();
    role->registerObject(boundary, 0);
    boundary->sendConstruct();
    boundary->netCallNetPostReplicate();
    boundary->netCallNetPostReplicateGlobal();
    level->objectList->netAdd(boundary);
    A99Object::createHull(boundary);
    // createHull leaves its result in pHull, so the field can only be read after that call.
    Hull* hull = boundary->pHull;
    QEL_ASSERT(hull!=NULL);
    int width, height;
    // With a view 600 high and an area whose bottom is -300, the floor comes to -600.
    GameController::viewSize(&width, &height);
    // The floor lies half a view below the bottom, out of sight of a camera kept in the area.
    const float floor = level->playingArea.bottom - static_cast<float>(height / 2);
    // The corners run down the left side, along the floor and up the right side; closeHull must
    // come after the last of them.
    hull->addVertex(level->playingArea.left, level->playingArea.top, 0.0f, true);
    hull->addVertex(level->playingArea.left, floor, 0.0f, true);
    hull->addVertex(level->playingArea.right, floor, 0.0f, true);
    hull->addVertex(level->playingArea.right, level->playingArea.top, 0.0f, true);
    hull->closeHull();
}

void LevelPlaySetUp::addHillsAndWeather(GameController* level) {
    // A season outside the four, which a level file may hold, has neither.
    if (level->season < 0 || level->season >= GameController::SEASON_COUNT)
        return;
    if (!GameController::contents)
        return;
    if (level->bgList) {
        if (QelBase* hills = GameController::contents->newHills(level->season))
            level->bgList->addLast(hills);
    }
    // Weather is a detail effect; summer has none.
    if (effectsDetail() >= 1 && level->weatherIntensity > 0.0f && level->weatherList && level->contextGame) {
        if (QelBase* weather = GameController::contents->newWeather(level->season, level->contextGame->pCamera, 1.0f,
                                                                    level->weatherIntensity))
            level->weatherList->addLast(weather);
    }
}

void LevelPlaySetUp::addPiglets(GameController* level, NetRole* role) {
    if (!GameController::contents)
        return;
    A99Object* pig = level->findPig();
    // Drawn as first piglet, pig, third piglet, second piglet.
    for (int look = 2; look <= 4; ++look) {
        // A null piglet ends the whole loop, so the looks after it are not asked for.
        EditorObject* piglet = GameController::contents->newPiglet(role, look);
        if (!piglet)
            return;
        piglet->netCallNetPostReplicate();
        piglet->netCallNetPostReplicateGlobal();
        QEL_ASSERT(piglet->homeList!=NULL);
        piglet->homeList->netAdd(piglet);
        // Look 2 goes before the pig, look 3 right after it, and look 4 then comes between the pig
        // and look 3: 2, pig, 4, 3.
        if (look == 2)
            piglet->placeProxyBefore(pig);
        else
            piglet->placeProxyAfter(pig);
    }
}
