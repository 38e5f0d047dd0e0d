#pragma once
// The default contents of a brand-new level, so that the editor starts from a playable world
// rather than an empty one: a grassy backdrop, the terrain with its three strips dressed for the
// level's season, the pig, the house and one apple. The level controller has it made
// (LevelContents::addNewLevelContents) on the server at the end of its construction; a level file
// brings its own contents instead.
class EditorObject;
class GameController;

// The frames of the ground's three strips in one season: what stands on the ground's line, the
// earth filling the band below it, and the top edge hanging from the line.
struct SeasonGround {
    const char* tufts;
    const char* earth;
    const char* edge;
};

class NewLevelContents {
public:
    // Creates the objects in the order they are listed above (the terrain's strips around the
    // pig as the draw order wants them), each registered, constructed on every peer and put into
    // its list. The skins they name must exist.
    static void add(GameController* controller);
    // The construct call of a pig's or piglet's look (1 the pig, 2 to 4 the piglets), for the
    // new level's pig and the play-time set-up's piglets.
    static void sendLookConstruct(EditorObject* object, int lookType);
    // The ground of a season (0 spring to 3 winter): green turf and tufts in spring, a deeper
    // green in summer, faded grass and fallen leaves in autumn, snow in winter. A season outside
    // the range has spring's ground.
    static const SeasonGround& groundOf(int season);
    // Gives the strips of the level that show a season's ground the frames of the controller's
    // season, each in its own place (tufts, earth, edge); other strips keep their frames.
    static void dressGround(GameController* controller);
};
