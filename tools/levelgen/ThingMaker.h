#pragma once
// What the makers of a level's things share: the level being made and the editor's operations
// on it. Each object is made as the editor makes one: registered with the role, constructed on
// every peer, replicated, added to its home list, then moved and set up. The makers of each
// family of things (ThingFamilies.h) use it.
#include <map>
#include <string>
#include <vector>

#include "Ground.h"
#include "LevelDescriptions.h"
#include "engine/V3.h"
#include "game/world/A99Object.h"
#include "net/NetRole.h"

class BezierPath;
class GameController;
class Skin;
class Terrain;
class TerrainDeco;

namespace levelgen {

class ThingMaker {
public:
    ThingMaker(const LevelDescription& level, GameController* controller, Terrain* terrain);

    // Makes the pools' liquids, before the things, so that whatever lives in a pool finds it.
    void makePools();
    // Makes the thing at the index of the level's list; false, with the reason in error, when
    // it cannot be made.
    bool make(size_t index);
    // Gives every switch the thing whose id it names, once everything is made; false, with the
    // reason in error, for a name no thing carries.
    bool connectSwitches();

    // A plain level object of the class, with its proxy, in its home list.
    template <class T>
    T* add() {
        T* object = new T();
        role->registerObject(object, 0);
        object->sendConstruct();
        postReplicate(object);
        object->homeList->netAdd(object);
        return object;
    }
    // Ends the making of an object that had its own construct call, and moves it to (x, y).
    A99Object* finish(A99Object* object, float x, float y);
    void postReplicate(QelBase* object);

    // The ground's top at x.
    float ground(float x) const { return groundTop(level, x); }
    // Raises the playing area's top to keep room above a thing that reaches this high.
    void reach(float top);

    // A straight path from (x, y) by (run, rise), as the editor draws one with two vertices.
    void shapePath(BezierPath* path, float x, float y, float run, float rise);
    // Gives a path its points, in its own frame (the first at its origin): a path the
    // construct call made straight keeps its two vertices, moved; a new path gets them added.
    // It curves smoothly through them, or with cornered runs straight from point to point.
    void reshape(BezierPath* path, const std::vector<V3>& points, bool cornered = false);
    // A closed box hull of the half sizes around the object's origin.
    void box(A99Object* object, float halfWidth, float halfHeight);
    // A level object that only shows a frame, at (x, y), stretched by (sx, sy) and turned by
    // angle: scenery that belongs to a mechanism or a pool.
    A99Object* picture(const char* frame, float x, float y, float sx, float sy, float angle = 0.0f);
    // An upright object (it throws or points along its own up) rests on the lower of the ground
    // under its two edges, lift being the distance from its origin down to its base: on a slope
    // its uphill edge stands in the ground rather than its downhill edge in the air.
    void standUpright(A99Object* object, float x, float halfWidth, float lift);
    // An object set down on a slope: turned to the ground between its two edges (within the
    // steepest rest), so that both rest on it, lift being the distance from its origin down to
    // its base.
    void standOnSlope(A99Object* object, float x, float halfWidth, float lift);
    // The earth strip that fills the ground: what lies behind the ground is drawn before it.
    TerrainDeco* earthStrip();
    // A strip of the frame glued along the ground from one x to another, thinning out at both
    // ends, nudged along the ground's normal and its thickness scaled.
    TerrainDeco* strip(const char* frame, float from, float to, int32_t flags, float nudge, float thickness);
    // The pool dug for the thing at the index, or null.
    const DugPool* poolOf(size_t thing) const;

    const LevelDescription& level;
    GameController* controller;
    Terrain* terrain;
    NetRole* role;
    std::vector<DugPool> pools;
    // The index of the thing being made.
    size_t index = 0;
    // What each thing of the level became, by index.
    std::vector<A99Object*> made;
    // The liquid's danger area and its body, by the index of the thing each pool belongs to.
    std::map<size_t, A99Object*> poolAreas, poolBodies;
    // The highest point any thing reaches, with room kept above it.
    float highest = -1e9f;
    std::string error;
};

// Moves the object as the editor's move does: one that keeps a physics point moves it along.
void place(A99Object* object, float x, float y);
Skin* skinNamed(const char* name);

} // namespace levelgen
