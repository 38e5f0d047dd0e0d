#pragma once
// The base of the level objects that travel along a Bezier path: each tick it
// advances a fraction of the path's length, handles the ends (wrapping round on
// a looping path; waiting and turning back, or stopping, on an open one) and
// computes a point and a heading on the path, optionally on the surface of a
// terrain. Subclasses place and turn themselves from pathPosition and
// pathAngle; it never moves the object itself. A follower with no path to
// follow (none, or one of no segments) keeps the place it was given: its point
// is where it stands, so that it places itself there.
#include <cstdint>

#include "engine/V3.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/Terrain.h"
#include "game/world/A99Object.h"
#include "object/ReferenceBase.h"

class PathFollower : public A99Object {
    U3_DECLARE_CLASS()
public:
    PathFollower();
    ~PathFollower() override;

    // Nothing moves in edit mode, without a path or on a path of no segments: the
    // point keeps its last value.
    void tick(double time, double dt) override;
    // A loaded follower waits the whole delay at the first end it reaches. Its point
    // starts where it stands.
    void netPostReplicate() override;
    // Once the level is read whole (its path known): put back unturned or unscaled where its
    // class sets that itself in play (dropRefusedReshapings).
    void netPostReplicateGlobal() override;
    // The point follows the follower the designer moved.
    void onEdited() override;
    void addPropertiesTo(QelBase* list) override;
    // In edit mode, arrows to the path and to the terrain.
    void renderObject() override;

    // Whether there is a path to follow: one with segments.
    bool onPath() const;
    // Where the follower stands against its path point: a creature drawn above
    // the point says how far (at the current pathAngle).
    virtual V3 offsetFromPath() const { return V3(0.0f, 0.0f, 0.0f); }

    // The point of the last tick in world coordinates (the path's position added,
    // not its rotation or scale), its y on the terrain's surface when there is
    // one. Until a path moves it, the point at which the follower stands where it
    // was put (its position less offsetFromPath).
    V3 pathPosition;
    // The path's direction there in radians, or the terrain's heading.
    float pathAngle = 0.0f;
    // The fraction of the path's length: 0 the start, 1 the end.
    float pathAlpha = 0.0f;
    // Change of pathAlpha per second.
    float pathSpeed = 0.1f;
    // +1 towards the end, -1 towards the start; other values scale the speed.
    int32_t pathDir = 1;
    // The wait at an end of an open path before turning, and what is left of it.
    double endpointDelay = 0.0;
    double endpointTimer = 0.0;
    bool bActivated = true;
    Reference<BezierPath> pPath{this};
    Reference<Terrain> pTerrain{this};
    // Eases in and out along the path.
    bool bSinusoidal = false;
    // Stops at an end of an open path instead of turning.
    bool bOnceOnly = false;
};
