#pragma once
// One place in a basket for one apple: the basket, the apple it holds and where it sits in the
// basket's frame. Apples fly into a slot and leave it through their own calls (putInSlot,
// moveToSlot, spoil, collect), which keep both sides of the link.
#include "engine/V3.h"
#include "object/QelBase.h"

class A99Object;
class Apple;
class Basket;

class BasketSlot : public QelBase {
    U3_DECLARE_CLASS()
public:
    BasketSlot();
    ~BasketSlot() override;

    void addPropertiesTo(QelBase* list) override;

    // Binds the slot to its basket and place on every peer (and here).
    static void sendConstruct(BasketSlot* slot, Basket* basket, V3 location);
    void local_construct(Basket* basket, V3 where);

    // The basket that owns the slot (a Basket; the apple only needs its frame): its
    // local2world places the slot in the world.
    A99Object* pBasket = nullptr;
    // The apple in the slot, or null; not a property.
    Apple* apple = nullptr;
    V3 location;
};
