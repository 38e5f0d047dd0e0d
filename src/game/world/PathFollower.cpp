#include "game/world/PathFollower.h"

#include <cmath>

#include "engine/UColor.h"
#include "object/PropertyBool.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyReference.h"

U3_IMPLEMENT_CLASS_ID(PathFollower, 0xf9d47497u, A99Object, BasicLink)

PathFollower::PathFollower() = default;

PathFollower::~PathFollower() {
    pPath.set(nullptr);
    pTerrain.set(nullptr);
}

void PathFollower::tick(double time, double dt) {
    A99Object::tick(time, dt);
    // A path of no segments (one not yet drawn) moves nothing: the point stays
    // where the follower was put.
    if (isEditMode() || !onPath())
        return;
    BezierPath* path = pPath.get();

    if (bActivated)
        pathAlpha += pathDir * pathSpeed * dt;

    if (path->bLooping) {
        // Into [0, 1) in one step: a far overshoot (a large speed or time step)
        // would take many passes of adding or subtracting 1, or never end once the
        // value is too large for a step of 1 to change it.
        pathAlpha -= std::floor(pathAlpha);
        if (!(pathAlpha < 1.0f))
            pathAlpha = 0.0f;
    } else {
        if (pathAlpha <= 0.0f) {
            pathAlpha = 0.0f;
            if (!bOnceOnly) {
                endpointTimer -= dt;
                if (endpointTimer < 0.0) {
                    pathDir = 1;
                    endpointTimer = endpointDelay;
                }
            }
        }
        if (pathAlpha >= 1.0f) {
            pathAlpha = 1.0f;
            if (!bOnceOnly) {
                endpointTimer -= dt;
                if (endpointTimer < 0.0) {
                    pathDir = -1;
                    endpointTimer = endpointDelay;
                }
            }
        }
    }

    const float t = bSinusoidal ? easeFactor(pathAlpha, EASE_SINE_SLOW_BOTH) : pathAlpha;
    pathPosition = path->position + path->evaluate(t, &pathAngle);
    if (Terrain* terrain = pTerrain.get())
        terrain->getHeightAt(pathPosition.x, &pathPosition.y, nullptr, &pathAngle);
}

bool PathFollower::onPath() const {
    const BezierPath* path = pPath.get();
    return path && path->hasSegments();
}

void PathFollower::netPostReplicate() {
    A99Object::netPostReplicate();
    endpointTimer = endpointDelay;
    pathPosition = position - offsetFromPath();
}

void PathFollower::netPostReplicateGlobal() {
    A99Object::netPostReplicateGlobal();
    dropRefusedReshapings();
}

void PathFollower::onEdited() {
    A99Object::onEdited();
    pathPosition = position - offsetFromPath();
}

void PathFollower::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    // In in-memory copies the references travel as raw pointers.
    list->add(new PropertyReference<BezierPath>("pPath", PROP_RAWPOINTER, &pPath));
    list->add(new PropertyReference<Terrain>("pTerrain", PROP_RAWPOINTER, &pTerrain));
    list->add(new PropertyFloat("pathAlpha", 0, &pathAlpha));
    list->add(new PropertyFloat("pathSpeed", 0, &pathSpeed));
    list->add(new PropertyInt("pathDir", 0, &pathDir));
    list->add(new PropertyBool("bSinusoidal", 0, &bSinusoidal));
    list->add(new PropertyBool("bOnceOnly", 0, &bOnceOnly));
    list->add(new PropertyBool("bActivated", 0, &bActivated));
    list->add(new PropertyDouble("endpointDelay", 0, &endpointDelay));
}

void PathFollower::renderObject() {
    A99Object::renderObject();
    if (!isEditMode())
        return;
    const UColor blue(0, 0, 255, 255);
    if (BezierPath* path = pPath.get())
        drawEditorArrow(position, path->position, blue);
    if (Terrain* terrain = pTerrain.get())
        drawEditorArrow(position, terrain->position, blue);
}
