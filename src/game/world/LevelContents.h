#pragma once
// What a level is made of beside the world's own classes: the default contents of a brand-new
// level (terrain, strips, pig, house, apple) and the play-time set-up's piglets, the season's
// hills and its weather, all of classes in the folders above the world. The game installs its own
// when it registers its classes (GameController::contents); a test may put one in its place that
// leaves parts out.
class Camera;
class EditorObject;
class GameController;
class NetRole;
class QelBase;
class RuntimeClass;

class LevelContents {
public:
    virtual ~LevelContents() = default;

    // The default contents of a brand-new level, made on the server at the end of the level
    // controller's construction; a level file brings its own instead.
    virtual void addNewLevelContents(GameController* level) = 0;
    // A new piglet registered with the role, with the construct call of its look (2 to 4) sent;
    // null when the level gets none.
    virtual EditorObject* newPiglet(NetRole* role, int look) = 0;
    // The season's hills: null for a season outside 0 to 3.
    virtual QelBase* newHills(int season) = 0;
    // The season's weather layer over the camera: null at the Low detail setting, for a density
    // that gives no particle, in summer or in an unknown season. The density is held to [0, 4]
    // before it sizes the particle array.
    virtual QelBase* newWeather(int season, Camera* camera, float areaScale, float density) = 0;
    // The classes a level that plays must have first in its pig and house lists: the code that
    // finds the pig and the house takes them as objects of these classes.
    virtual RuntimeClass* pigClass() const = 0;
    virtual RuntimeClass* houseClass() const = 0;
};
