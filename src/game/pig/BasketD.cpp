/*
 * Sets up the six-slot basket, whose places form a heap of three, two and one and are built by the
 * construct call.
 */
#include "game/pig/BasketD.h"

#include <iterator>

#include "game/pig/RPC_BasketD_construct.h"
#include "object/PropertyRPC.h"

U3_IMPLEMENT_CLASS_ID(BasketD, 0xc3257a1eu, Basket, BasicLink)

namespace {

// Where the apples sit, in slot order, in the basket's frame.
const V3 slotLocationsD[] = {
    V3(-27.0f, 29.0f, 0.0f), V3(0.0f, 25.0f, 0.0f),  V3(30.0f, 27.0f, 0.0f),
    V3(-14.0f, 53.0f, 0.0f), V3(16.0f, 49.0f, 0.0f), V3(2.0f, 76.0f, 0.0f),
};

} // namespace

BasketD::BasketD() {
    setLook("basketD:0", "basketD:1");
    physPointOffset = V3(0.0f, 36.0f, 0.0f);
    carryOffset = V3(0.0f, 33.0f, 0.0f);
}

BasketD::~BasketD() = default;

void BasketD::addPropertiesTo(QelBase* list) {
    Basket::addPropertiesTo(list);
    list->add(new PropertyRPC<RPC_BasketD_construct, BasketD>("construct", PROP_CONSTRUCTOR, this));
}

void BasketD::construct() {
    RPC_BasketD_construct call;
    call.target = this;
    call.send();
    call.execute();
}

// The rows are listed from the bottom, at heights 25 to 29, 49 to 53 and 76, so apples take the
// lower rows first and the top place last.
void BasketD::local_construct() { buildSlots(slotLocationsD, static_cast<int>(std::size(slotLocationsD))); }
