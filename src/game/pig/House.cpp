#include "game/pig/House.h"

#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/UString.h"
#include "fx/EffectPuffSmoke.h"
#include "game/geometry/Hull.h"
#include "game/pig/RPC_House_construct.h"
#include "game/world/GameController.h"
#include "game/world/WorldHooks.h"
#include "net/NetRole.h"
#include "object/PropertyFloat.h"
#include "object/PropertyRPC.h"
#include "render/Skin.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_ID(House, 0x0555c344u, A99Object, BasicLink)

const float House::hullPoints[House::HULL_POINTS][2] = {
    {-60.0f, -30.0f}, {-115.0f, -31.0f}, {-173.0f, 23.0f}, {-90.0f, 145.0f}, {26.0f, 107.0f},
    {107.0f, 33.0f},  {117.0f, 6.0f},    {177.0f, -20.0f}, {165.0f, -42.0f}, {62.0f, -30.0f},
};

namespace {

constexpr double PI = 3.141592653589793;

Skin* findSkin(const char* name) { return static_cast<Skin*>(qel->resourceManager->find(name, true)); }

} // namespace

House::House() {
    set(findSkin("house:1"), nullptr, nullptr, nullptr);
    material = MATERIAL_WOOD;
    door.set(findSkin("house:2"), nullptr, nullptr, nullptr);
    door.bHidden = true;
}

House::~House() = default;

void House::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyFloat("triggerRadius", 0, &triggerRadius));
    list->add(new PropertyRPC<RPC_House_construct, House>("construct", PROP_CONSTRUCTOR, this));
}

void House::construct() {
    RPC_House_construct call;
    call.target = this;
    call.send();
    call.execute();
}

void House::local_construct() {
    if (pHull)
        return;
    EditorObject::local_construct();
    local_createHull();
    QEL_ASSERT(pHull!=NULL);
    for (const auto& p : hullPoints)
        pHull->addVertex(p[0], p[1], 0.0f, true);
    pHull->closeHull();
}

void House::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->houseList;
    door.set(nullptr, &position, nullptr, nullptr);
}

void House::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;
    (void)time;
    (void)dt;
}

void House::setDoorClosed(bool bClosed) {
    if (bClosed == bDoorClosed)
        return;
    bDoorClosed = bClosed;
    door.bHidden = !bClosed;
}

void House::renderObject() { A99Object::renderObject(); }
