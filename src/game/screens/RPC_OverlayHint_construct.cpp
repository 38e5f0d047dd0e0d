/*
 * Carries a hint panel's contents to the peers and builds the same panel here: construct fills the
 * call, sends it, then executes it locally.
 */
#include "game/screens/RPC_OverlayHint_construct.h"

#include "object/Packet.h"
#include "object/PropertyPointer.h"
#include "object/PropertyUString.h"
#include "render/Skin.h"

RPC_IMPLEMENT_CALL(RPC_OverlayHint_construct, 0x3a10f6fdu, RPC_SERVER | RPC_CLIENT)

void RPC_OverlayHint_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // The limit matches the default of cutText, which construct applies to both strings.
    packet->doUString(&_title, OverlayHint::TEXT_MAX);
    packet->doUString(&text, OverlayHint::TEXT_MAX);
    packet->doResource(icon);
}

void RPC_OverlayHint_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyUString("_title", 0, &_title));
    list->add(new PropertyUString("text", 0, &text));
    list->add(new PropertyPointer("icon", PROP_RESOURCE, &icon, Skin::classDescriptor()));
}

void RPC_OverlayHint_construct::call() { target->local_construct(_title, text, icon); }

void OverlayHint::construct(const UString& title, const UString& text, Skin* icon) {
    RPC_OverlayHint_construct call;
    call.target = this;
    // Cut before sending, so the local panel shows the same text as the peers'.
    call._title = cutText(title);
    call.text = cutText(text);
    call.icon = icon;
    call.send();
    call.execute();
}
