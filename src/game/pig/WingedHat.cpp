#include "game/pig/WingedHat.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(WingedHat, 0x886feb5bu, Cargo, BasicLink)

WingedHat::WingedHat() {
    pSkin = static_cast<Skin*>(qel->resourceManager->find("wingedhat:0", true));
    physPointOffset = V3(0.0f, 2.0f, 0.0f);
    carryOffset = V3(-8.0f, 28.0f, 0.0f);
    // Behind the pig's centre in its own, mirrored frame.
    bMirror = true;
}

WingedHat::~WingedHat() = default;
