/*
 * Sets up the basket with a single slot: the constructor fixes its look and offsets, and the
 * construct call builds the slot.
 */
#include "game/pig/BasketA.h"

#include <iterator>

#include "game/pig/RPC_BasketA_construct.h"
#include "object/PropertyRPC.h"

U3_IMPLEMENT_CLASS_ID(BasketA, 0xc3257a1bu, Basket, BasicLink)

namespace {

// Where the apples sit, in slot order, in the basket's frame.
const V3 slotLocationsA[] = {
    V3(0.0f, 14.0f, 0.0f),
};

} // namespace

BasketA::BasketA() {
    setLook("basketA:0", "basketA:1");
    // Carried at full scale, the basket is held with its position 33 + 15 = 48 above the origin of
    // the carrier's frame.
    physPointOffset = V3(0.0f, 15.0f, 0.0f);
    carryOffset = V3(0.0f, 33.0f, 0.0f);
}

BasketA::~BasketA() = default;

void BasketA::addPropertiesTo(QelBase* list) {
    Basket::addPropertiesTo(list);
    list->add(new PropertyRPC<RPC_BasketA_construct, BasketA>("construct", PROP_CONSTRUCTOR, this));
}

void BasketA::construct() {
    RPC_BasketA_construct call;
    call.target = this;
    call.send();
    call.execute();
}

void BasketA::local_construct() { buildSlots(slotLocationsA, static_cast<int>(std::size(slotLocationsA))); }
