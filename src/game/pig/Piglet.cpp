#include "game/pig/Piglet.h"

#include "engine/Log.h"
#include "game/world/GameController.h"

U3_IMPLEMENT_CLASS_ID(Piglet, 0xc2431325u, PhysicsObject, BasicLink)

Piglet::Piglet() = default;

Piglet::~Piglet() = default;

void Piglet::tick(double time, double dt) { PhysicsObject::tick(time, dt); }

void Piglet::netPostReplicate() {
    PhysicsObject::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->pigletList;
}

void Piglet::onEdited() { PhysicsObject::onEdited(); }

void Piglet::onStateChange() {}

bool Piglet::isNearHouse() {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    const V3 d = position - GC->findHouse()->position;
    return d.x * d.x + d.y * d.y + d.z * d.z < 70.0f * 70.0f;
}

float Piglet::chooseTargetX() { return targetX; }

double Piglet::hopDelay() { return 0.0; }
