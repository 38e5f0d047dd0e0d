/*
 * Moves apples through an ordered list of slots. Each tick outside edit mode, once Cargo has
 * placed the basket, it closes gaps between the slots, then takes in apples whose position is
 * inside it, then measures the way to the house, so an apple caught in this tick can be delivered
 * in the same one. The apples' own calls change the links, and each step reads slot->apple afresh.
 * Until buildSlots has run there are no slots and nothing is taken.
 */
#include "game/pig/Basket.h"

#include "engine/Log.h"
#include "game/pig/Apple.h"
#include "game/pig/BasketSlot.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "object/LiveChildren.h"
#include "object/PropertySubObject.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(Basket, 0xa110a69au, Cargo, BasicLink)

Basket::Basket() { collisionSensitivity = 0.75f; }

// Apples still in the slots are drawn by their own proxies again; the slots go with the basket.
Basket::~Basket() {
    for (BasicLink* node = slots.firstChild; node; node = node->next) {
        BasketSlot* slot = static_cast<BasketSlot*>(static_cast<QelBase*>(node));
        // An apple that already points at another slot is left alone.
        if (Apple* apple = slot->apple)
            if (apple->pSlot == slot)
                apple->leaveSlot();
        slot->apple = nullptr;
    }
}

void Basket::addPropertiesTo(QelBase* list) {
    Cargo::addPropertiesTo(list);
    list->add(new PropertySubObject("slots", 0, &slots, BasketSlot::classDescriptor()));
}

void Basket::setLook(const char* backSkin, const char* frontSkin) {
    Skin* back = findResource<Skin>(backSkin);
    pSkin = back;
    V3 at = back ? back->origin : V3(0.0f, 0.0f, 0.0f);
    front.set(findResource<Skin>(frontSkin), &at, nullptr, nullptr);
}

void Basket::buildSlots(const V3* locations, int count) {
    EditorObject::local_construct();
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL);
    for (int i = 0; i < count; ++i) {
        BasketSlot* slot = new BasketSlot();
        // Registered before the construct call, which names the slot as its target; it joins the
        // list last, when it has its basket and location.
        role->registerObject(slot, 0);
        BasketSlot::sendConstruct(slot, this, locations[i]);
        slot->netCallNetPostReplicate();
        slot->netCallNetPostReplicateGlobal();
        slots.add(slot);
    }
}

// The index counts down to 0 along the walk, so a negative one or one past the last slot gives
// null.
BasketSlot* Basket::slotAt(int index) {
    for (BasketSlot* slot : liveChildren<BasketSlot>(&slots))
        if (index-- == 0)
            return slot;
    return nullptr;
}

int Basket::slotCount() {
    int n = 0;
    for ([[maybe_unused]] BasketSlot* slot : liveChildren<BasketSlot>(&slots))
        ++n;
    return n;
}

BasketSlot* Basket::firstEmptySlot() {
    for (BasketSlot* slot : liveChildren<BasketSlot>(&slots))
        if (!slot->apple)
            return slot;
    return nullptr;
}

int Basket::appleCount() {
    int n = 0;
    for (BasketSlot* slot : liveChildren<BasketSlot>(&slots))
        n += slot->apple ? 1 : 0;
    return n;
}

bool Basket::takeApple(Basket* basket, Apple* apple) {
    if (apple->bSpoiled || apple->pSlot)
        return false;
    BasketSlot* slot = basket->firstEmptySlot();
    if (!slot)
        return false;
    apple->putInSlot(slot);
    return true;
}

void Basket::updateVisuals() {
    Cargo::updateVisuals();
    // The front goes with the back at once, not a frame later.
    front.setPostXform(xform);
}

void Basket::tick(double time, double dt) {
    Cargo::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode())
        return;
    settle();
    fill();
    deliver();
}

// One pass moves an apple down by at most one slot: from empty, empty, A it reaches the second
// slot now and the first in the next tick. From empty, A, B both move in one pass, since A has
// left the second slot before B is looked at.
void Basket::settle() {
    BasketSlot* previous = nullptr;
    for (BasketSlot* slot : liveChildren<BasketSlot>(&slots)) {
        if (slot->apple && previous && !previous->apple)
            slot->apple->moveToSlot(previous);
        previous = slot;
    }
}

void Basket::fill() {
    // Hanging apples are taken too, as MOVED is not asked for.
    for (Apple* apple : Apple::inLevel(Apple::UNSPOILED | Apple::UNSLOTTED)) {
        if (!isPointInsideCollisionBounds(apple->position))
            continue;
        BasketSlot* slot = firstEmptySlot();
        if (!slot)
            return;
        apple->putInSlot(slot);
    }
}

void Basket::deliver() {
    A99Object* house = GameController::current()->houseIfAny();
    if (!house)
        return;
    const V3 d = house->position - position;
    // With a boundsRadius of 40 the reach is 40 * 0.75 + 30 = 60; squares are compared to spare
    // the root.
    const float reach = boundsRadius * collisionSensitivity + DELIVERY_DISTANCE;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= reach * reach)
        return;
    bool bDelivered = false;
    for (BasketSlot* slot : liveChildren<BasketSlot>(&slots)) {
        if (!slot->apple)
            continue;
        slot->apple->collect();
        bDelivered = true;
    }
    // An empty basket near the house stays.
    if (bDelivered)
        pendingDelete = true;
}

void Basket::renderObject() {
    A99Object::renderObject();
    for (BasketSlot* slot : liveChildren<BasketSlot>(&slots))
        if (slot->apple)
            slot->apple->renderObject();
    front.draw();
}
