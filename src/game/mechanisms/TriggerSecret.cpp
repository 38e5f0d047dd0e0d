#include "game/mechanisms/TriggerSecret.h"

#include "audio/Sound.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/world/GameController.h"
#include "language/Language.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(TriggerSecret, 0x4f47049au, TriggerArea, BasicLink)

TriggerSecret::TriggerSecret() { editorSkin = static_cast<Skin*>(qel->resourceManager->find("editor_icons:3", true)); }

TriggerSecret::~TriggerSecret() = default;

void TriggerSecret::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->secretList;
}

void TriggerSecret::onPigEnter() {
    if (bFound)
        return;
    static_cast<Sound*>(qel->resourceManager->find("secretArea", true))->playRandomPitch();
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    GC->local_setMessage(1, Language::SECRETAREA, UString(), 2.0f);
    GC->levelStats.secretsFound += 1;
    GC->levelStats.addScore(POINTS);
    bFound = true;
}
