#include "game/geometry/TerrainDeco.h"

#include <algorithm>

#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/geometry/RPC_TerrainDeco_construct.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainSkin.h"
#include "game/world/GameController.h"
#include "game/world/EditorView.h"
#include "object/Event.h"
#include "object/Property.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "object/PropertyReference.h"
#include "render/Quad.h"
#include "scene/EventManager.h"

U3_IMPLEMENT_CLASS_ID(TerrainDeco, 0x96fe1530u, A99Object, BasicLink)

namespace {

// The smallest pair count the editor's A key leaves.
constexpr int32_t FEWEST_EDITED_SEGMENTS = 4;

void addPair(QelBase* list, const char* name, float* pair) {
    PropertyContainer* group = new PropertyContainer(name, 0);
    group->add(new PropertyFloat("x", 0, &pair[0]));
    group->add(new PropertyFloat("y", 0, &pair[1]));
    list->add(group);
}

} // namespace

TerrainDeco::TerrainDeco() {
    bOwnsSkin = true;
    bHasInvXform = true;
}

TerrainDeco::~TerrainDeco() { pTerrain.set(nullptr); }

void TerrainDeco::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    // A strip dies with its ground, so the designer may point it at another ground but not
    // empty the row.
    list->add(new PropertyReference<Terrain>("pTerrain", PROP_RAWPOINTER | PROP_REQUIRED, &pTerrain));
    list->add(new PropertyPointer("pSkinRefQuad", PROP_RESOURCE, &pSkinRefQuad, Quad::classDescriptor()));
    addPair(list, "skinNudge", skinNudge);
    addPair(list, "skinNudgeAbs", skinNudgeAbs);
    addPair(list, "skinTexScale", skinTexScale);
    list->add(new PropertyInt("skinFlags", 0, &skinFlags));
    list->add(new PropertyInt("skinStartingSegment", 0, &skinStartingSegment));
    // The ground sample under the strip's place, found again at every edit.
    showOnly(list, "skinStartingSegment");
    // A deco as its class makes it, before its construct call, has no pairs yet.
    list->add(new PropertyInt("skinSegments", 0, &skinSegments, 0, MAX_SEGMENTS));
    list->add(new PropertyRPC<RPC_TerrainDeco_construct, TerrainDeco>("construct", PROP_CONSTRUCTOR, this));
}

void TerrainDeco::local_construct(Terrain* terrain, Quad* quad, int32_t segments, int32_t flags) {
    EditorObject::local_construct();
    pTerrain.set(terrain);
    pSkinRefQuad = quad;
    if (!pSkinRefQuad)
        qelFatalAssert("local_construct", __FILE__, __LINE__, "Assertion failed.", "pSkinRefQuad!=NULL");
    skinSegments = segments;
    if (skinSegments <= 0)
        qelFatalAssert("local_construct", __FILE__, __LINE__, "Assertion failed.", "skinSegments>0");
    skinFlags = flags;
}

TerrainSkin* TerrainDeco::skin() const { return ownSkin && pSkin == ownSkin ? ownSkin : nullptr; }

void TerrainDeco::netPostReplicate() {
    A99Object::netPostReplicate();
    deleteSkin();
    ownSkin = new TerrainSkin(this);
    pSkin = ownSkin;
    updateVisuals();
}

void TerrainDeco::netPostReplicateGlobal() {
    A99Object::netPostReplicateGlobal();
    onEdited();
}

void TerrainDeco::onEdited() {
    if (pendingDelete)
        return;
    Terrain* terrain = pTerrain.get();
    TerrainSkin* strip = skin();
    if (strip && terrain && !pSkinRefQuad && !bReportedNoFrame) {
        // A level file may name a frame this build does not have; the strip then stays empty.
        bReportedNoFrame = true;
        qelLog("TerrainDeco", "strip %d has no frame and draws nothing", objectUID);
    }
    if (!(rotation == V3(0.0f, 0.0f, 0.0f)) || !(scale == V3(1.0f, 1.0f, 1.0f))) {
        // The strip is glued to its ground by its first sample and runs along it sample by
        // sample: a turn or a scale (a level saved before the editor refused them) would only
        // tear it off its ground, differently while editing and in play.
        qelLog("TerrainDeco", "strip %d lies along its ground unturned and unscaled", objectUID);
        rotation = V3(0.0f, 0.0f, 0.0f);
        scale = V3(1.0f, 1.0f, 1.0f);
        updateVisuals();
    }
    if (strip && terrain && pSkinRefQuad) {
        skinStartingSegment = terrain->getSegmentIndex(terrain->position.x + position.x) - skinSegments / 2;
        strip->refresh();
        // A strip of no pairs (a deco not yet built) is empty: there is no first point to glue.
        if (skinSegments > 0) {
            const int line = (skinFlags & FLAG_BOTTOM_LINE) ? 1 : 0;
            const V3 drawn = local2world(strip->anchorOffset);
            const V3 sample = terrain->getVertexWorld(line, skinStartingSegment);
            strip->origin = strip->origin + (drawn - sample);
        }
    }
    EditorObject::onEdited();
    updateVisuals();
}

bool TerrainDeco::hasPicture() const {
    const Terrain* terrain = pTerrain.get();
    return A99Object::hasPicture() && skin() && skinSegments > 0 && pSkinRefQuad && terrain && terrain->segments > 0;
}

UString TerrainDeco::whyNot(Reshaping) const {
    return "a strip lies along its ground as the ground is (W and S nudge it up and down, Q and A lengthen and "
           "shorten it)";
}

bool TerrainDeco::getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) {
    *field = reinterpret_cast<QelBase**>(&pSkinRefQuad);
    *resourceClass = Quad::classDescriptor();
    return true;
}

bool TerrainDeco::onEvent(Event* event) {
    if (event->code == EVENT_REFERENCE_CLEARED && event->data == &pTerrain) {
        // A strip dies with its terrain.
        pendingDelete = true;
        return true;
    }
    if (event->code == EVENT_KEY && isEditMode() && onEditorKeys())
        return true;
    return A99Object::onEvent(event);
}

bool TerrainDeco::onEditorKeys() {
    QelInput* input = qel ? qel->input : nullptr;
    if (!input)
        return false;
    auto pressed = [input](int k) { return input->keys[k] && !input->oldKeys[k]; };
    const int mods = input->modifiers;
    if (pressed(key::DIK_T) && mods == QelInput::MOD_CTRL) {
        Terrain* terrain = pTerrain.get();
        if (!terrain)
            return false;
        GameController* GC = GameController::current();
        if (GC && GC->editor)
            GC->editor->edit(terrain);
        if (qel->eventManager)
            qel->eventManager->setFocus(terrain);
        return true;
    }
    bool changed = true;
    if (pressed(key::DIK_Z) && mods == QelInput::MOD_NONE) {
        const int32_t profile = skinFlags & (FLAG_RISE | FLAG_FALL);
        const int32_t next = profile == 0           ? FLAG_RISE
                             : profile == FLAG_RISE ? FLAG_FALL
                             : profile == FLAG_FALL ? (FLAG_RISE | FLAG_FALL)
                                                    : 0;
        skinFlags = (skinFlags & ~(FLAG_RISE | FLAG_FALL)) | next;
    } else if (pressed(key::DIK_X) && mods == QelInput::MOD_NONE) {
        skinFlags ^= FLAG_UP_NORMAL;
    } else if (pressed(key::DIK_C) && mods == QelInput::MOD_NONE) {
        const int32_t side = skinFlags & (FLAG_HANG | FLAG_BOTTOM_LINE);
        const int32_t next = side == 0 ? 3 : side == 3 ? 2 : side == 2 ? 1 : 0;
        skinFlags = (skinFlags & ~(FLAG_HANG | FLAG_BOTTOM_LINE)) | next;
    } else if (pressed(key::DIK_W) && (mods == QelInput::MOD_NONE || mods == QelInput::MOD_SHIFT)) {
        (mods == QelInput::MOD_NONE ? skinNudgeAbs : skinNudge)[1] += 1.0f;
    } else if (pressed(key::DIK_S) && (mods == QelInput::MOD_NONE || mods == QelInput::MOD_SHIFT)) {
        (mods == QelInput::MOD_NONE ? skinNudgeAbs : skinNudge)[1] -= 1.0f;
    } else {
        const int repeated = input->getKeyRepeated();
        if (repeated == key::DIK_Q)
            skinSegments = std::min(skinSegments + 1, MAX_SEGMENTS);
        else if (repeated == key::DIK_A)
            skinSegments = std::max(skinSegments - 1, FEWEST_EDITED_SEGMENTS);
        else
            changed = false;
    }
    if (changed)
        onEdited();
    return changed;
}
