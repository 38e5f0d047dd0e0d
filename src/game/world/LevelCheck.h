#pragma once
// Whether a level can run as a state has brought it (a level file, a saved state, a server's
// world): what the level's objects rely on without a second look is checked once here, and a
// level that lacks it fails the packet that brought it (naming what it lacks), so that the state
// is refused rather than met later.
class GameController;
class NetRole;
class Packet;

class LevelCheck {
public:
    // The level's three screens, its eighteen lists (each a plain list of the game screen's
    // own, none named twice, the speech bubbles' one empty), ground hulls that are the ground's
    // and, when it is to be played, a pig and a house first in their lists.
    static void checkLevel(GameController* level, Packet* packet, bool playing);
    // The same for the whole world a role has just read: the game's root with its controller
    // and, if any, a player list that is a plain list of the root's own, that controller's level
    // (to be played unless the role edits it with its editor), and level objects, proxies, hulls
    // and segments that name each other.
    static void checkWorld(NetRole* role, Packet* packet);
};
