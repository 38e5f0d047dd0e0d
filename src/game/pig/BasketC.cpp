/*
 * Gives the three-slot basket its skins and offsets and, once construct has sent and run its call,
 * its slots.
 */
#include "game/pig/BasketC.h"

#include <iterator>

#include "game/pig/RPC_BasketC_construct.h"
#include "object/PropertyRPC.h"

U3_IMPLEMENT_CLASS_ID(BasketC, 0xc3257a1du, Basket, BasicLink)

namespace {

// Where the apples sit, in slot order, in the basket's frame.
const V3 slotLocationsC[] = {
    V3(10.0f, -3.0f, 0.0f),
    V3(-12.0f, 14.0f, 0.0f),
    V3(12.0f, 24.0f, 0.0f),
};

} // namespace

BasketC::BasketC() {
    setLook("basketC:0", "basketC:1");
    physPointOffset = V3(0.0f, 32.0f, 0.0f);
    carryOffset = V3(0.0f, 33.0f, 0.0f);
}

BasketC::~BasketC() = default;

void BasketC::addPropertiesTo(QelBase* list) {
    Basket::addPropertiesTo(list);
    list->add(new PropertyRPC<RPC_BasketC_construct, BasketC>("construct", PROP_CONSTRUCTOR, this));
}

void BasketC::construct() {
    RPC_BasketC_construct call;
    call.target = this;
    call.send();
    call.execute();
}

// The table's length sets the slot count, so a new location is a new slot; its place in the table
// decides when it fills, as the first empty slot is taken.
void BasketC::local_construct() { buildSlots(slotLocationsC, static_cast<int>(std::size(slotLocationsC))); }
