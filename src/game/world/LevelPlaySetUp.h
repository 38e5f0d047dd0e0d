#pragma once
// What a level brings to play beyond its file, added when a level that is not being edited
// arrives (GameController::netPostReplicateGlobal): the registered objects come to the clients
// with the server's calls, and each peer makes its own hills and weather. A level being edited
// keeps only what it is made of, so a level saved from the editor never holds these.
class GameController;
class NetRole;

class LevelPlaySetUp {
public:
    // The server's boundary and (but on a bonus level) piglets, and every peer's hills and
    // weather; role is the current role, or null.
    static void addPlayTimeObjects(GameController* level, NetRole* role);

private:
    // The walls and floor around the playing area: a plain object with a closed hull.
    static void addBoundary(GameController* level, NetRole* role);
    // The hills and weather of the level's season (the weather only at high detail).
    static void addHillsAndWeather(GameController* level);
    // The three piglets beside the pig in the draw order.
    static void addPiglets(GameController* level, NetRole* role);
};
