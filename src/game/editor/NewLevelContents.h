#pragma once
// The default contents of a brand-new level, so that the editor starts from a playable world
// rather than an empty one: a grassy backdrop, the terrain with its three strips, the pig, the
// house and one apple. The level controller has it made (LevelContents::addNewLevelContents) on
// the server at the end of its construction; a level file brings its own contents instead.
class EditorObject;
class GameController;

class NewLevelContents {
public:
    // Creates the objects in the order they are listed above (the terrain's strips around the
    // pig as the draw order wants them), each registered, constructed on every peer and put into
    // its list. The skins they name must exist.
    static void add(GameController* controller);
    // The construct call of a pig's or piglet's look (1 the pig, 2 to 4 the piglets), for the
    // new level's pig and the play-time set-up's piglets.
    static void sendLookConstruct(EditorObject* object, int lookType);
};
