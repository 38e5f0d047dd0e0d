#include "game/pig/Cargo.h"

#include "game/geometry/Xsect.h"
#include "game/world/GameController.h"
#include "game/world/PhysicsObject.h"

U3_IMPLEMENT_CLASS_ID(Cargo, 0x04f38d2cu, PhysicsObject, BasicLink)

Cargo::Cargo() { collisionSensitivity = 0.75f; }

Cargo::~Cargo() = default;

void Cargo::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->cargoList;
    startPosition = physPoint.position;
}

void Cargo::onEdited() {
    PhysicsObject::onEdited();
    physPoint.position = physPoint.oldPosition = position - physPointOffset;
}

void Cargo::setCarriedBy(Cargo* item, A99Object* carrier) {
    if (A99Object* old = item->carriedBy) {
        // Put down where the way from the carrier is clear: never through a wall.
        V3 from = IS_KIND_OF(old, PhysicsObject) ? static_cast<PhysicsObject*>(old)->physPoint.position : old->position;
        V3 to = item->physPoint.position;
        Xsect solver(from.x, from.y, from.z, to.x, to.y, to.z, 0);
        solver.considerAllHulls();
        if (solver.checkHits()) {
            solver.handleHit(Xsect::RESPONSE_STOP);
            to = solver.endPointWorld;
        }
        item->physPoint.position = item->physPoint.oldPosition = to;
        item->velocity = V3(0.0f, 0.0f, 0.0f);
        item->setGroundSegment(nullptr);
    }
    item->bMoved = true;
    item->carriedBy = carrier;
    if (carrier)
        item->setProxyParent(carrier);
}
