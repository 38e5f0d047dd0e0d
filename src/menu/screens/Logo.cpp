/*
 * Draws the title from two member pictures and passes the logo's state on to them by hand: the
 * colour on each tick, the transform whenever the visuals are updated.
 */
#include "menu/screens/Logo.h"

#include "engine/Qel.h"
#include "object/Resources.h"
#include "render/Skin.h"

namespace {} // namespace

Logo::Logo(bool decorated) : bDecorated(decorated) {
    logoPart.pSkin = findResource<Skin>("logo:0");
    decoration.pSkin = findResource<Skin>(qel->bHoliday ? "logoVava:1" : "logoVava:0");
    decoration.position = V3(0.0f, -180.0f, 0.0f);
    updateVisuals();
}

Logo::~Logo() {}

float Logo::decorationScale(double time) {
    double x = time - 2.0;
    if (x < 0.0)
        return 0.0f;
    if (x > 1.0)
        return 1.0f;
    // At 2.5 s x is 0.5 and the scale 1 - 0.25 = 0.75: growth starts fast and slows towards full
    // height.
    return static_cast<float>(1.0 - (1.0 - x) * (1.0 - x));
}

void Logo::tick(double time, double dt) {
    RenderableTimed::tick(time, dt);
    logoPart.color = color;
    decoration.color = color;
    decoration.scale = V3(1.0f, decorationScale(timeInState), 1.0f);
    decoration.updateVisuals();
}

void Logo::render() {
    if (delay > 0.0 || bHidden)
        return;
    logoPart.render();
    if (bDecorated)
        decoration.render();
}

void Logo::updateVisuals() {
    Renderable::updateVisuals();
    for (Renderable* part : {&logoPart, &decoration}) {
        // The transform must be handed over before the part rebuilds its visuals, or the part
        // would lag one update behind the logo.
        part->postXform = xform;
        part->updateVisuals();
    }
}
