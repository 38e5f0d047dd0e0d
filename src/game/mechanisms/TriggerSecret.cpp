/*
 * Pays out a secret through the enter call that TriggerArea's tick makes. bFound is set at the end
 * of the payout and turns later entries away, so leaving and coming back earns nothing more.
 */
#include "game/mechanisms/TriggerSecret.h"

#include "audio/Sound.h"
#include "engine/Log.h"
#include "game/world/GameController.h"
#include "language/Language.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(TriggerSecret, 0x4f47049au, TriggerArea, BasicLink)

TriggerSecret::TriggerSecret() { editorSkin = findResource<Skin>("editor_icons:3"); }

TriggerSecret::~TriggerSecret() = default;

void TriggerSecret::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->secretList;
}

void TriggerSecret::onPigEnter() {
    if (bFound)
        return;
    findResource<Sound>("secretArea")->playRandomPitch();
    GameController* GC = GameController::current();
    // TriggerArea's tick has already found a controller before it calls this, so the assertion
    // matters to other callers.
    QEL_ASSERT(GC!=NULL);
    GC->local_setMessage(1, Language::SECRETAREA, UString(), 2.0f);
    GC->levelStats.secretsFound += 1;
    GC->levelStats.addScore(POINTS);
    bFound = true;
}
