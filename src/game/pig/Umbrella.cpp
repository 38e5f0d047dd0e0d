#include "game/pig/Umbrella.h"

#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(Umbrella, 0x25493ff4u, Cargo, BasicLink)

Umbrella::Umbrella() {
    pSkin = findResource<Skin>("umbrella:0");
    physPointOffset = V3(0.0f, -4.0f, 0.0f);
    carryOffset = V3(-8.0f, 20.0f, 0.0f);
    // Behind the pig's centre in its own, mirrored frame.
    bMirror = true;
}

Umbrella::~Umbrella() = default;
