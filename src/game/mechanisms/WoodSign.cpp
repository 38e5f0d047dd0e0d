/*
 * Draws a sign from two renderables: the object itself is the post, and deco is the board.
 * updateVisuals derives the board's picture, place and turn from the type, decoRotationZ and the
 * post's transform. Edits and the turning key both go through onEdited, which rebuilds the board.
 */
#include "game/mechanisms/WoodSign.h"

#include <cmath>

#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "object/Event.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "scene/Context.h"

U3_IMPLEMENT_CLASS_ID(WoodSign, 0xb50d302au, A99Object, BasicLink)

const V3 WoodSign::BOARD_OFFSET[WoodSign::TYPE_COUNT] = {
    V3(0.0f, 0.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), V3(0.0f, 18.0f, 0.0f), V3(0.0f, 18.0f, 0.0f), V3(-4.0f, 0.0f, 0.0f),
};

namespace {} // namespace

WoodSign::WoodSign() { set(findResource<Skin>("woodsign:0"), nullptr, nullptr, nullptr); }

WoodSign::~WoodSign() = default;

void WoodSign::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyEnum<TypeEnum>("type", 0, &type, TYPE_COUNT));
    list->add(new PropertyFloat("decoRotationZ", 0, &decoRotationZ));
}

void WoodSign::updateVisuals() {
    // The base goes first because the board copies the post's xform below.
    A99Object::updateVisuals();
    const int t = static_cast<int>(type);
    if (t >= 0 && t < TYPE_COUNT) {
        // Type 0 is a post alone, so the board gives up its picture, though its place is still
        // set.
        if (t == TYPE_POST) {
            deco.pSkin = nullptr;
        } else {
            // The type is also the picture's number: type 3 takes "woodsign:3" and the offset (0,
            // 18, 0).
            const UString name = formatString("woodsign:%d", t);
            deco.pSkin = findResource<Skin>(name.c_str());
        }
        const V3 origin = pSkin ? pSkin->origin : V3(0.0f, 0.0f, 0.0f);
        deco.position = origin + BOARD_OFFSET[t];
    }
    // The board follows the post's place, turn, scale and mirroring.
    deco.postXform = xform;
    // The turn is set outside the range test, so a board with an unknown type still turns with its
    // property.
    deco.rotation.z = decoRotationZ;
    deco.updateVisuals();
}

void WoodSign::onEdited() {
    A99Object::onEdited();
    updateVisuals();
}

void WoodSign::renderObject() {
    A99Object::renderObject();
    deco.draw();
}

bool WoodSign::onEvent(Event* event) {
    const QelInput* input = qel ? qel->input : nullptr;
    if (event->code == EVENT_KEY && input && input->keys[key::DIK_A]) {
        QelBase* screen = findAncestorOfKind(Context::classDescriptor());
        // Without a context above the sign, the mouse falls back to the sign's own position and
        // the direction is a zero vector.
        const V3 mouse = screen ? static_cast<Context*>(screen)->mouseWorldPos : position;
        // The board turns in the post's frame, which may be turned, scaled or mirrored.
        decoRotationZ = angleInFrame(V3(mouse.x - position.x, mouse.y - position.y, 0.0f));
        // Goes through the edit path so that the board is rebuilt at once with its new turn.
        onEdited();
        return true;
    }
    return A99Object::onEvent(event);
}
