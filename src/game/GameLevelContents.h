#pragma once
// The game's contents of a level beside the world's own classes: a new level's default contents
// (NewLevelContents), the play-time set-up's piglets (Piglet, with their looks), the season's
// hills (Background) and weather (WeatherLayer). The game's registration installs one as
// GameController::contents.
#include "game/world/LevelContents.h"

class GameLevelContents : public LevelContents {
public:
    void addNewLevelContents(GameController* level) override;
    EditorObject* newPiglet(NetRole* role, int look) override;
    QelBase* newHills(int season) override;
    QelBase* newWeather(int season, Camera* camera, float areaScale, float density) override;
    RuntimeClass* pigClass() const override;
    RuntimeClass* houseClass() const override;
};
