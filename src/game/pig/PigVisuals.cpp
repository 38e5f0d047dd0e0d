#include "game/pig/PigVisuals.h"

#include <cmath>

#include "app/AngleHelpers.h"
#include "engine/Angles.h"
#include "engine/Random.h"
#include "engine/UString.h"
#include "game/geometry/HullSegment.h"
#include "game/pig/PropertyFigure.h"
#include "game/pig/RPC_PigVisuals_construct.h"
#include "game/world/GameController.h"
#include "language/LevelTexts.h"
#include "object/PropertyRPC.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_ID(PigVisuals, 0xf2354267u, PhysicsObject, BasicLink)

namespace {

// 16 random bits as a fraction in [0, 1).

// A leg's place and angle at rest and its swing at a walk phase angle.
struct Leg {
    Renderable PigVisuals::*part;
    float restX;
    float swingSign;
    float restAngle;
    bool back; // swings a quarter of a half turn later
};

const Leg LEGS[4] = {
    {&PigVisuals::legFrontA, 6.0f, 1.0f, PI / 16.0f, false},
    {&PigVisuals::legFrontB, -18.0f, -1.0f, -PI / 16.0f, false},
    {&PigVisuals::legBackA, 18.0f, 1.0f, PI / 16.0f, true},
    {&PigVisuals::legBackB, -6.0f, -1.0f, -PI / 16.0f, true},
};

const float LEG_REST_Y = -32.0f;

} // namespace

PigVisuals::PigVisuals() {
    physPointOffset = V3(0.0f, 40.0f, 0.0f);
    collisionSensitivity = 0.6f;
    hatAmount.set(1.0f);
    for (Renderable* part : {&tailPart, &eyesPart, &lidsPart, &mouthPart, &detailPart, &hatPart, &legFrontA, &legFrontB,
                             &legBackA, &legBackB})
        part->bSkipVisibility = true;
    legFrontB.scale = V3(0.9f, 0.9f, 1.0f);
    legBackA.scale = V3(0.9f, 0.9f, 1.0f);
    legBackB.scale = V3(0.8f, 0.8f, 1.0f);
    // The far legs are in shadow.
    legBackA.color = UColor(192, 192, 192, 255);
    legBackB.color = UColor(192, 192, 192, 255);
    for (const Leg& leg : LEGS) {
        Renderable& part = this->*leg.part;
        part.position = V3(leg.restX, LEG_REST_Y, 0.0f);
        part.rotation = V3(0.0f, 0.0f, leg.restAngle);
    }
}

PigVisuals::~PigVisuals() = default;

void PigVisuals::addPropertiesTo(QelBase* list) {
    PhysicsObject::addPropertiesTo(list);
    list->add(new PropertyFigure("type", &type));
    auto* construct = new PropertyRPC<RPC_PigVisuals_construct, PigVisuals>("construct", PROP_CONSTRUCTOR, this);
    // One not built yet (a row of the class list) is offered the figure of its class; a built
    // one's call keeps the argument level files have always held for it.
    if (type == TYPE_NONE)
        construct->rpc._type = figureOfClass();
    list->add(construct);
}

UString PigVisuals::figureFault(const UString& named, int32_t type) {
    if (buildsFigure(type))
        return UString();
    return formatString("%s %d builds no figure (1 the pig, 2 to 4 the piglets)", named.c_str(),
                        static_cast<int>(type));
}

void PigVisuals::local_construct(int32_t newType) {
    EditorObject::local_construct();
    type = static_cast<TypeEnum>(newType);
    buildFigure();
}

void PigVisuals::buildFigure() {
    pSkin = findResource<Skin>(type == TYPE_PIG ? "pig-body:0" : "piglets:3");
    setUpParts();
    updateVisuals();
}

void PigVisuals::netPostReplicate() {
    PhysicsObject::netPostReplicate();
    if (type != 0 && pSkin && !legFrontA.pSkin) {
        setUpParts();
        updateVisuals();
    }
}

void PigVisuals::onEdited() {
    // Only a new type: a body the designer chose for the figure it has stays. A figure that
    // stands at its own size as it plays (the pig, a piglet) takes the new figure's size too,
    // standing on the same feet.
    if (type != partsType && buildsFigure(type)) {
        const bool ownSize = !whyNot(SCALING).empty() && buildsFigure(partsType);
        const V3 feet = position - restOffsetOf(partsType);
        buildFigure();
        if (ownSize) {
            scale = ownScale();
            position = feet + restOffset();
            updateVisuals();
        }
    }
    PhysicsObject::onEdited();
}

V3 PigVisuals::restOffsetOf(int32_t figure) const {
    const float halfHeight = pSkin ? pSkin->height * 0.5f : 0.0f;
    V3 offset = physPointOffset;
    offset.y -= (1.0f - ownScaleOf(figure).y) * halfHeight;
    return offset;
}

void PigVisuals::setUpParts() {
    partsType = type;
    const bool pig = type == TYPE_PIG;
    switch (type) {
    case TYPE_PIGLET_A: detailPart.pSkin = findResource<Skin>("piglets:2"); break;
    case TYPE_PIGLET_B: detailPart.pSkin = findResource<Skin>("piglets:1"); break;
    case TYPE_PIGLET_C: detailPart.pSkin = findResource<Skin>("piglets:0"); break;
    default: detailPart.pSkin = findResource<Skin>("pig-body:1"); break;
    }
    Skin* leg = findResource<Skin>("pig-body:2");
    for (const Leg& l : LEGS)
        (this->*l.part).pSkin = leg;
    tailFrames = findResource<Texture>("pig-tail");
    eyeFrames = findResource<Texture>("pig-eyes");
    lidFrames = findResource<Texture>("pig-blink");
    // A piglet has neither mouth nor hat, also when it was the pig before.
    mouthFrames = pig ? findResource<Texture>("pig-mouth") : nullptr;
    hatPart.pSkin =
        pig ? findResource<Skin>(GameController::levelNumber() == LAST_LEVEL ? "chefHat:0" : "santaHat:0") : nullptr;
    // The parts sit at the body's hotspot.
    for (Renderable* part : {&tailPart, &eyesPart, &lidsPart, &mouthPart, &detailPart, &hatPart})
        part->position = pSkin->origin;
    tailPart.pSkin = frameOf(tailFrames, 0.5f);
    eyesPart.pSkin = frameOf(eyeFrames, eyeLook.value);
    lidsPart.pSkin = frameOf(lidFrames, blink.value);
    mouthPart.pSkin = frameOf(mouthFrames, mouth.value);
}

Skin* PigVisuals::frameOf(Texture* frames, float v) {
    if (!frames || frames->skins.empty())
        return nullptr;
    const int n = static_cast<int>(frames->skins.size());
    int i = static_cast<int>(v * static_cast<float>(n - 1));
    if (i < 0)
        i = 0;
    if (i > n - 1)
        i = n - 1;
    return frames->skins[i];
}

void PigVisuals::animate(double t, double dt) {
    const bool pig = type == TYPE_PIG;
    const float fdt = static_cast<float>(dt);
    const float b = pig ? 1.0f : 2.0f;

    // Walk cycle.
    walkBlend += (bWalking ? 2.0f : -2.0f) * b * fdt;
    walkBlend = std::min(1.0f, std::max(0.0f, walkBlend));
    walkPhase += 4.0f * b * fdt;
    walkPhase -= std::floor(walkPhase);

    // Squash: wider and lower, then a short stretch, over a quarter of a second.
    const float m = 1.0f + 0.15f * squash * std::sin(-TWO_PI * squash);
    V3 newScale(static_cast<float>(facing) * m, 1.0f / m, 1.0f);
    if (!pig)
        newScale = V3(newScale.x * PIGLET_SIZE, newScale.y * PIGLET_SIZE, newScale.z * PIGLET_SIZE);
    squash = std::max(0.0f, squash - 4.0f * fdt);

    // Lean with the ground.
    HullSegment* ground = groundSegment.get();
    tilt.setTarget(ground ? ground->getWorldAngle() : 0.0f, 0.0f);
    tilt.tick(t, dt);
    spin.tick(t, dt);

    // The body's bottom stays on the ground while it is squashed (and for a smaller piglet).
    const float halfHeight = pSkin ? pSkin->height * 0.5f : 0.0f;
    V3 offset = physPointOffset;
    offset.y -= (1.0f - newScale.y) * halfHeight;
    offset = rotateAboutZ(offset, tilt.value);
    V3 newPosition = physPoint.position + offset;

    const float rock = walkBlend * (PI / 64.0f) * std::cos(TWO_PI * walkPhase);
    V3 newRotation(0.0f, 0.0f, tilt.value + spin.value + rock);

    // Legs: each blends from its rest pose to its swing by walkBlend.
    const float theta = -TWO_PI * walkPhase;
    for (const Leg& leg : LEGS) {
        Renderable& part = this->*leg.part;
        const float a = leg.back ? theta + PI / 4.0f : theta;
        const V3 swing(leg.swingSign * 3.0f * std::cos(a), leg.swingSign * 2.0f * std::sin(a), 0.0f);
        part.position = V3(leg.restX + walkBlend * swing.x, LEG_REST_Y + walkBlend * swing.y, 0.0f);
        const float swingAngle = leg.swingSign * (PI / 4.0f) * std::cos(a);
        part.rotation = V3(0.0f, 0.0f, leg.restAngle + walkBlend * angleDifference(leg.restAngle, swingAngle));
    }

    // Tail and face detail wobble after a sweet.
    const float a = 0.5f + 0.5f * wag * std::cos(4.0f * TWO_PI * wag);
    detailPart.rotation = V3(0.0f, 0.0f, (a - 0.5f) * 0.1f);
    tailPart.pSkin = frameOf(tailFrames, a);
    wag = std::max(0.0f, wag - fdt);

    // Eyes look around; the first pass only schedules.
    if (!bFainted && t > eyeTime) {
        if (eyeTime > 0.0)
            eyeLook.setTarget(type == TYPE_PIGLET_B ? 0.5f * randomFraction() : randomFraction(), 0.0f);
        eyeTime = type == TYPE_PIGLET_A ? t + 0.1 : t + 0.25 + 2.75 * randomFraction();
    }
    eyesPart.pSkin = frameOf(eyeFrames, eyeLook.value);
    eyeLook.tick(t, dt);

    // Blinking; the sleepy piglet opens its eyes only half way.
    if (!bFainted && t > blinkTime) {
        if (blinkTime > 0.0) {
            blink.set(1.0f);
            blink.setTarget(type == TYPE_PIGLET_B ? 0.5f : 0.0f, 0.0f);
        }
        blinkTime = type == TYPE_PIGLET_A ? t + 0.25 + 19.75 * randomFraction() : t + 0.25 + 2.75 * randomFraction();
    }
    lidsPart.pSkin = frameOf(lidFrames, blink.value);
    blink.tick(t, dt);
    mouth.tick(t, dt);
    mouthPart.pSkin = frameOf(mouthFrames, mouth.value);

    hatAmount.tick(t, dt);
    hatPart.color.a = static_cast<uint8_t>(static_cast<int>(255.0f * hatAmount.value));

    // The body and, through updateVisuals, every part.
    set(nullptr, &newPosition, &newRotation, &newScale);
}

void PigVisuals::startFaint() {
    bFainted = true;
    blink.setTarget(1.0f, 0.0f);
    mouth.set(1.0f);
    mouth.setTarget(0.6875f, 0.0f);
    spin.setTarget(static_cast<float>(facing) * PI, 0.0f);
}

void PigVisuals::resetPose() {
    bFainted = false;
    blink.setTarget(0.0f, 0.0f);
    mouth.set(0.0f);
    spin.set(0.0f);
}

void PigVisuals::startSlurp() {
    mouth.set(0.0f);
    mouth.setTarget(1.0f, 0.0f);
}

void PigVisuals::startWag() { wag = 1.0f; }

void PigVisuals::updateVisuals() {
    A99Object::updateVisuals();
    const bool pig = type == TYPE_PIG;
    for (Renderable* part : {&tailPart, &eyesPart, &lidsPart, &mouthPart, &detailPart, &legFrontA, &legFrontB,
                             &legBackA, &legBackB, &hatPart}) {
        if (!pig && (part == &mouthPart || part == &hatPart))
            continue;
        part->postXform = xform;
        part->updateVisuals();
    }
}

void PigVisuals::renderObject() {
    // Blinks ten times a second while protected.
    if (protectionTime != 0.0) {
        const double tenths = 10.0 * protectionTime;
        if (tenths - std::floor(tenths) <= 0.5)
            return;
    }
    const bool pig = type == TYPE_PIG;
    legBackB.render();
    legBackA.render();
    tailPart.render();
    A99Object::renderObject();
    eyesPart.render();
    lidsPart.render();
    if (pig)
        mouthPart.render();
    detailPart.render();
    legFrontB.render();
    legFrontA.render();
    if (pig)
        hatPart.render();
}
