/*
 * Gives the two-slot basket its look and offsets at creation and its slots through the construct
 * call.
 */
#include "game/pig/BasketB.h"

#include <iterator>

#include "game/pig/RPC_BasketB_construct.h"
#include "object/PropertyRPC.h"

U3_IMPLEMENT_CLASS_ID(BasketB, 0xc3257a1cu, Basket, BasicLink)

namespace {

// Where the apples sit, in slot order, in the basket's frame.
const V3 slotLocationsB[] = {
    V3(7.0f, 17.0f, 0.0f),
    V3(-9.0f, 28.0f, 0.0f),
};

} // namespace

BasketB::BasketB() {
    setLook("basketB:0", "basketB:1");
    physPointOffset = V3(0.0f, 17.0f, 0.0f);
    carryOffset = V3(0.0f, 28.0f, 0.0f);
}

BasketB::~BasketB() = default;

void BasketB::addPropertiesTo(QelBase* list) {
    Basket::addPropertiesTo(list);
    list->add(new PropertyRPC<RPC_BasketB_construct, BasketB>("construct", PROP_CONSTRUCTOR, this));
}

void BasketB::construct() {
    RPC_BasketB_construct call;
    call.target = this;
    call.send();
    call.execute();
}

// The order matters: settle moves apples towards the first entry, so a lone apple ends up in the
// lower place at height 17, not at 28.
void BasketB::local_construct() { buildSlots(slotLocationsB, static_cast<int>(std::size(slotLocationsB))); }
