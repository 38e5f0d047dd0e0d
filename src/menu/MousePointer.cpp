#include "menu/MousePointer.h"

#include "engine/Log.h"
#include "engine/Qel.h"
#include "object/Resources.h"
#include "render/Texture.h"
#include "scene/Context.h"

MousePointer::MousePointer() {
    texture = findResource<Texture>("mousePointer");
    size_t frame = qel->bDebugLock ? 1 : 0;
    QEL_ASSERT(frame < texture->skins.size());
    pSkin = texture->skins[frame];
    updateVisuals();
}

void MousePointer::tick(double, double) {
    // During this tick the current screen is the layer the pointer lives on.
    const V3& mouse = qel->currentContext->mouseWorldPos;
    position = V3(mouse.x, mouse.y, 0.0f);
    updateVisuals();
}
