#include "game/mechanisms/Drawbridge.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "engine/Log.h"
#include "fx/InterpolatedValue.h"
#include "game/geometry/Hull.h"
#include "game/mechanisms/RPC_Drawbridge_construct.h"
#include "object/PropertyBool.h"
#include "object/PropertyFloat.h"
#include "object/PropertyRPC.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(Drawbridge, 0x2c60881bu, A99Object, BasicLink)

namespace {

// The length of the editor's arrows along the end angles.
constexpr float ARROW_LENGTH = 345.0f;

} // namespace

Drawbridge::Drawbridge() {
    pSkin = findResource<Skin>("drawbridge:0");
    staticPart.set(findResource<Skin>("drawbridge:1"), nullptr, nullptr, nullptr);
    chain.set(findResource<Skin>("fence:5"), nullptr, nullptr, nullptr);
    material = MATERIAL_WOOD;
    // Whatever stands on the deck is carried through the pose of the frame's start.
    bHasInvXform = true;
}

Drawbridge::~Drawbridge() = default;

void Drawbridge::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyBool("bLowered", 0, &bLowered));
    list->add(new PropertyFloat("raisedAngle", 0, &raisedAngle));
    list->add(new PropertyFloat("loweredAngle", 0, &loweredAngle));
    list->add(new PropertyRPC<RPC_Drawbridge_construct, Drawbridge>("construct", PROP_CONSTRUCTOR, this));
}

void Drawbridge::construct() {
    RPC_Drawbridge_construct call;
    call.target = this;
    call.send();
    call.execute();
}

void Drawbridge::local_construct() {
    EditorObject::local_construct();
    local_createHull();
    QEL_ASSERT(pHull!=NULL);
    pHull->addVertex(-HALF_LENGTH, 0.0f, 0.0f, false);
    pHull->addVertex(HALF_LENGTH, 0.0f, 0.0f, true);
}

float Drawbridge::angleFor(float t) const {
    // A mirrored bridge swings as the mirror image of its unmirrored one.
    const float sign = isMirrored() ? -1.0f : 1.0f;
    return InterpolatedValue::interpolate(EASE_SINE_SLOW_BOTH, sign * raisedAngle, sign * loweredAngle, t);
}

UString Drawbridge::whyNot(Reshaping reshaping) const {
    if (reshaping != TURNING)
        return UString();
    return "a drawbridge turns its deck between raisedAngle and loweredAngle (its sheet), as bLowered says";
}

void Drawbridge::standAtRest() {
    rotation.z = angleFor(bLowered ? 1.0f : 0.0f);
    updateVisuals();
}

void Drawbridge::netPostReplicate() {
    A99Object::netPostReplicate();
    if (isEditMode())
        standAtRest();
}

void Drawbridge::onEdited() {
    A99Object::onEdited();
    if (isEditMode())
        standAtRest();
}

// Mirrored exactly one way the deck swings between its angles negated: it is posed anew.
void Drawbridge::mirror(bool leftToRight) {
    A99Object::mirror(leftToRight);
    if (isEditMode())
        standAtRest();
}

void Drawbridge::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;
    progress += static_cast<float>(bLowered ? dt : -dt);
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress != lastProgress) {
        rotation.z = angleFor(progress);
        updateVisuals();
    }
    lastProgress = progress;
}

void Drawbridge::updateVisuals() {
    A99Object::updateVisuals();
    staticPart.position = position;
    staticPart.scale = scale;
    staticPart.updateVisuals();

    // The chain hangs from the standing part's hook, which the standing part's place and scale
    // put in the world, to the deck's end. It is laid out in the standing part's frame: stretched
    // along the line between them as the frame sees it, then scaled and mirrored with the frame.
    const V3 hook = transformPoint(V3(ANCHOR_X, ANCHOR_Y, 0.0f), staticPart.ownTransform());
    const V3 deckEnd = local2world(V3(DECK_END_X, DECK_END_Y, 0.0f));
    V3 d = deckEnd - hook;
    if (scale.x != 0.0f && scale.y != 0.0f)
        d = V3(d.x / scale.x, d.y / scale.y, d.z / scale.x);
    const float length = d.length();
    const float width = chain.pSkin && chain.pSkin->width > 0.0f ? chain.pSkin->width : 1.0f;
    chain.position = V3((hook.x + deckEnd.x) * 0.5f, (hook.y + deckEnd.y) * 0.5f, (hook.z + deckEnd.z) * 0.5f);
    chain.postScale = scale;
    chain.rotation.z = std::atan2(d.y, d.x);
    chain.scale = V3(length / width, 1.0f, 1.0f);
    chain.updateVisuals();
}

void Drawbridge::renderObject() {
    A99Object::renderObject();
    staticPart.draw();
    chain.draw();
    if (!isEditMode())
        return;
    // Along the deck as it stands at either end of its swing.
    const float sign = isMirrored() ? -1.0f : 1.0f;
    const float length = scale.x * ARROW_LENGTH;
    for (float a : {sign * raisedAngle, sign * loweredAngle})
        drawEditorArrow(position, position + V3(length * std::cos(a), length * std::sin(a), 0.0f),
                        UColor(255, 255, 255, 255));
}

void Drawbridge::onSwitch() {
    const bool wasLowered = bLowered;
    bLowered = !bLowered;
    playSoundAt(findResource<Sound>(wasLowered ? "drawbridgeRaise" : "drawbridgeLower"), false);
}
