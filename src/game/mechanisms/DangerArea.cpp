#include "game/mechanisms/DangerArea.h"

#include <cmath>

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/world/GameController.h"
#include "object/PropertyBool.h"
#include "object/PropertyEnum.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(DangerArea, 0xa6bad06au, A99Object, BasicLink)

DangerArea::DangerArea() {
    pSkin = static_cast<Skin*>(qel->resourceManager->find("editor_areas:0", true));
    collisionSensitivity = 0.7f;
    // The containment tests work in the area's local frame.
    bHasInvXform = true;
    updateVisuals();
}

DangerArea::~DangerArea() {}

void DangerArea::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->dangerAreaList;
}

void DangerArea::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyBool("bRectangularArea", 0, &bRectangularArea));
    list->add(new PropertyEnum<TypeEnum>("areaType", 0, &areaType, TYPE_COUNT));
}

bool DangerArea::containsPoint(V3 p) {
    if (!pSkin || !isPointInsideBounds(p))
        return false;
    if (bRectangularArea)
        return isPointInside(p.x, p.y, p.z);
    const float dx = p.x - boundsCenter.x, dy = p.y - boundsCenter.y, dz = p.z - boundsCenter.z;
    return sqrtf(dx * dx + dy * dy + dz * dz) < pSkin->width * 0.5f;
}

bool DangerArea::containsObject(A99Object* o) {
    if (!pSkin || !boundsIntersecting(o))
        return false;
    const float R = o->boundsRadius * o->collisionSensitivity;
    const V3 local = world2local(o->boundsCenter);
    const float c = local.x, d = local.y, z = local.z;
    const float e = pSkin->width * 0.5f, h = pSkin->height * 0.5f;
    const float g = scale.x != 0.0f ? R / std::fabs(scale.x) : 0.0f;
    const float f = scale.y != 0.0f ? R / std::fabs(scale.y) : 0.0f;
    if (!bRectangularArea)
        return (e + g) * (e + g) > c * c + d * d + z * z;
    if (c < -e - g || c >= e + g || d < -h - f || d >= h + f)
        return false;
    const float ac = std::fabs(c), ad = std::fabs(d);
    if (ac >= e && ad >= h) {
        const float u = (ac - e) / e, v = (ad - h) / h;
        return u * u + v * v < 1.0f;
    }
    return true;
}
