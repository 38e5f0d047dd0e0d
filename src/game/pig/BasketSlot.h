#pragma once
// One place in a basket for one apple: the basket, the apple it holds and where it sits in the
// basket's frame. Apples fly into a slot and leave it through their own calls (putInSlot,
// moveToSlot, spoil, collect), which keep both sides of the link.
#include "engine/V3.h"
#include "object/QelBase.h"

class A99Object;
class Apple;

class BasketSlot : public QelBase {
public:
    BasketSlot() = default;
    ~BasketSlot() override = default;

    // The basket that owns the slot; its local2world places the slot in the world.
    A99Object* pBasket = nullptr;
    // The apple in the slot, or null; not a property.
    Apple* apple = nullptr;
    V3 location;
};
