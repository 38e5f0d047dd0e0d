/*
 * Answers the world's requests for game objects by passing each to the class that makes or
 * describes it. The calls keep no state here, and only the piglet takes more than one step.
 */
#include "game/GameLevelContents.h"

#include "game/editor/NewLevelContents.h"
#include "game/mechanisms/Background.h"
#include "game/mechanisms/WeatherLayer.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/Piglet.h"
#include "net/NetRole.h"

void GameLevelContents::addNewLevelContents(GameController* level) { NewLevelContents::add(level); }

EditorObject* GameLevelContents::newPiglet(NetRole* role, int look) {
    Piglet* piglet = new Piglet();
    // The look is sent only after the piglet is registered with the role, so keep these calls in
    // this order.
    role->registerObject(piglet, 0);
    NewLevelContents::sendLookConstruct(piglet, look);
    return piglet;
}

QelBase* GameLevelContents::newHills(int season) { return Background::forSeason(season); }

QelBase* GameLevelContents::newWeather(int season, Camera* camera, float areaScale, float density) {
    return WeatherLayer::forLevel(season, camera, areaScale, density);
}

RuntimeClass* GameLevelContents::pigClass() const { return Pig::classDescriptor(); }

RuntimeClass* GameLevelContents::houseClass() const { return House::classDescriptor(); }
