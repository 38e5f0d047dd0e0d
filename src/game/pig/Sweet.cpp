#include "game/pig/Sweet.h"

#include "game/world/GameController.h"

U3_IMPLEMENT_CLASS_ID(Sweet, 0x0620ee08u, A99Object, BasicLink)

Sweet::Sweet() { collisionSensitivity = 0.75f; }

Sweet::~Sweet() = default;

void Sweet::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->sweetList;
}

void Sweet::collect(A99Object*) {
    if (GameController* GC = GameController::current()) {
        GC->levelStats.addScore(value);
        GC->levelStats.sweetsGot++;
    }
    // The walk of the sweet list removes it on every peer.
    pendingDelete = 1;
}
