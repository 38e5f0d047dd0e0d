#include "game/pig/BasketSlot.h"

#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/pig/RPC_BasketSlot_construct.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"

U3_IMPLEMENT_CLASS_ID(BasketSlot, 0x7005c13cu, QelBase, BasicLink)

BasketSlot::BasketSlot() = default;

// The link goes both ways and is dropped by whichever side goes first: an apple never keeps a
// slot that is gone.
BasketSlot::~BasketSlot() {
    if (apple && apple->pSlot == this)
        apple->pSlot = nullptr;
    apple = nullptr;
}

void BasketSlot::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyPointer("pBasket", 0, &pBasket, Basket::classDescriptor()));
    list->add(PropertyContainer::vector("location", &location));
}

void BasketSlot::local_construct(Basket* basket, V3 where) {
    pBasket = basket;
    location = where;
}

void BasketSlot::sendConstruct(BasketSlot* slot, Basket* basket, V3 location) {
    RPC_BasketSlot_construct call;
    call.target = slot;
    call._pBasket = basket;
    call._location = V3(location.x, location.y, 0.0f);
    call.send();
    call.execute();
}
