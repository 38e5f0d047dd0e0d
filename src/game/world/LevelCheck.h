#pragma once
// Whether a level can run as a state has brought it (a level file, a saved state, a server's
// world): what the level's objects rely on without a second look is checked once here, and a
// level that lacks it fails the packet that brought it (naming what it lacks), so that the state
// is refused rather than met later.
#include "engine/UString.h"

class GameController;
class Hull;
class NetRole;
class Packet;
class QelBase;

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
    // Why the object cannot stand as the level's list numbered index (in the order of
    // GameController::listAt), or empty when it can: it is a plain list of the game screen's
    // own, none of the level's other lists numbered below othersBelow names it too, and the
    // speech bubbles' list is empty. The one rule for a level that is read and for a list the
    // designer sets.
    static UString listFault(GameController* level, int index, const QelBase* list, int othersBelow);
    // Why the hull cannot be marked as a ground's (its segments evenly spaced, found by their
    // number), or empty when it can or is not so marked: only a ground's hull, with a segment
    // between each two of its samples, is.
    static UString groundHullFault(const Hull* hull, bool evenlySpaced);
};
