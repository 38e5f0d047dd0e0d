/*
 * Turns a type number into a picture, a score value and a colour, moves the sweet while the level
 * is played and pays it out when taken. Edits, replication and the editor keys all end in setType,
 * so those three follow the type. In play refPosition is the lasting place and tick works position
 * out from it; in the editor onEdited goes the other way and copies position into refPosition.
 */
#include "game/pig/Sweet.h"

#include <cmath>

#include "app/ControlKeys.h"
#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/Angles.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/UString.h"
#include "fx/EffectGlint.h"
#include "fx/EffectRisingText.h"
#include "game/world/GameController.h"
#include "object/Event.h"
#include "object/PropertyFloat.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_ID(Sweet, 0x0620ee08u, A99Object, BasicLink)

namespace {

struct SweetRow {
    int value;
    UColor colour;
};

// The index is the type number held in the "type" property, so moving a row changes the worth and
// colour of sweets already placed.
const SweetRow sweetRows[Sweet::TYPE_COUNT] = {
    {100, UColor(255, 148, 33, 255)},    {200, UColor(0, 255, 0, 255)},       {500, UColor(255, 255, 0, 255)},
    {750, UColor(210, 191, 210, 255)},   {1000, UColor(168, 107, 49, 255)},   {1500, UColor(255, 0, 0, 255)},
    {2000, UColor(244, 106, 113, 255)},  {3000, UColor(0, 128, 255, 255)},    {4000, UColor(128, 255, 0, 255)},
    {5000, UColor(255, 229, 255, 255)},  {7500, UColor(255, 128, 128, 255)},  {10000, UColor(205, 97, 77, 255)},
    {12500, UColor(240, 111, 54, 255)},  {15000, UColor(188, 162, 139, 255)}, {20000, UColor(255, 0, 255, 255)},
    {50000, UColor(255, 255, 255, 255)},
};

} // namespace

Sweet::Sweet() { collisionSensitivity = 0.75f; }

Sweet::~Sweet() = default;

bool Sweet::typeInfo(int t, int* valueOut, UColor* colourOut) {
    if (t < 0 || t >= TYPE_COUNT)
        return false;
    *valueOut = sweetRows[t].value;
    *colourOut = sweetRows[t].colour;
    return true;
}

void Sweet::setType(int newType) {
    Texture* frames = findResource<Texture>("sweets");
    const int last = static_cast<int>(frames->skins.size()) - 1;
    // With 16 pictures last is 15, so 20 becomes 15 and -3 becomes 0, and a key step past either
    // end changes nothing.
    type = newType < 0 ? 0 : newType > last ? last : newType;
    Skin* skin = type >= 0 ? frames->skins[type] : nullptr;
    if (skin != pSkin) {
        pSkin = skin;
        updateVisuals();
    }
    // The clamp above counts pictures, not rows: a type with a picture but no row ends here, its
    // value and colour still those of the type before.
    if (!typeInfo(type, &value, &colour))
        QEL_ERROR("Unhandled type.");
}

void Sweet::tick(double time, double dt) {
    A99Object::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode() || !bOnScreen)
        return;
    // The height comes from the clock and not from dt, so a sweet that was off screen rejoins the
    // wave in step. One bob takes 2 * PI / 4, about 1.57 seconds, and sweets about 402 units apart
    // along x move alike.
    position = V3(refPosition.x,
                  refPosition.y +
                      BOB_HEIGHT * std::cos(BOB_RATE * static_cast<float>(time) + refPosition.x * BOB_PHASE_PER_UNIT),
                  refPosition.z);
    updateVisuals();
}

void Sweet::collect(A99Object*) {
    GameController* GC = GameController::current();
    if (GC) {
        GC->levelStats.addScore(value);
        GC->levelStats.sweetsGot++;
        if (GC->fgEffectsList) {
            if (effectsDetail() >= 1)
                GC->fgEffectsList->add(new EffectGlint(5, position.x, position.y, position.z, 15.0f, 40.0f, 0.0f,
                                                       2.0f * PI, colour, 1.0 / 2.0));
            FontQuad* font = findResource<FontQuad>("fontSmallOutline");
            GC->fgEffectsList->add(new EffectRisingText(font, position.x, position.y, position.z,
                                                        formatString("%d", value), colour, 0.0f, 64.0f, 0.0f, 0.75));
        }
    }
    // Type 0 plays at -8, type 8 at 0 and type 15 at 7.
    findResource<Sound>("sweetPickup")->playNote(type - NOTE_BASE_TYPE);
    // The walk of the sweet list removes it on every peer.
    pendingDelete = 1;
}

bool Sweet::onEvent(Event* event) {
    const QelInput* in = qel ? qel->input : nullptr;
    if (event->code == EVENT_KEY && in && in->modifiers == QelInput::MOD_NONE) {
        if (isKeyPressed(key::DIK_2)) {
            setType(type + 1);
            return true;
        }
        if (isKeyPressed(key::DIK_1)) {
            setType(type - 1);
            return true;
        }
    }
    return A99Object::onEvent(event);
}

void Sweet::netPostReplicate() {
    A99Object::netPostReplicate();
    // SweetPath::makeSweets adds the new sweet through homeList right after this call, so the list
    // must be set here.
    if (GameController* GC = GameController::current())
        homeList = GC->sweetList;
    setType(type);
}

void Sweet::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(PropertyContainer::vector("refPosition", &refPosition));
    // The place it bobs about in play: where it is put, taken at every edit.
    showOnly(list, "refPosition");
    // The property writes the bare number; picture, value and colour catch up in onEdited or
    // netPostReplicate.
    list->add(new PropertyInt("type", 0, &type));
}

void Sweet::onEdited() {
    A99Object::onEdited();
    // Without this the next tick in play would pull the sweet back to its old resting place.
    refPosition = position;
    // A type set in the sheet shows its picture at once, held to the pictures there are as it
    // is when played.
    setType(type);
}

UString Sweet::whyNotPictured() const {
    return "a sweet shows the picture of its type (its sheet, or the keys 1 and 2)";
}
