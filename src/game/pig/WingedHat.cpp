#include "game/pig/WingedHat.h"

#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(WingedHat, 0x886feb5bu, Cargo, BasicLink)

WingedHat::WingedHat() {
    pSkin = findResource<Skin>("wingedhat:0");
    physPointOffset = V3(0.0f, 2.0f, 0.0f);
    carryOffset = V3(-8.0f, 28.0f, 0.0f);
    // Behind the pig's centre in its own, mirrored frame.
    bMirror = true;
}

WingedHat::~WingedHat() = default;
