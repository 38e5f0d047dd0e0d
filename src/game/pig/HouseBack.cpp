/*
 * Draws the rear of the house with its blinking lights and gives it an outline for the pig to
 * stand on. The construct call is sent to the peers and then executed here, and local_construct
 * builds the outline once. After that, tick only picks the light frame that renderObject draws
 * over the picture.
 */
#include "game/pig/HouseBack.h"

#include "engine/Log.h"
#include "engine/Matrix.h"
#include "engine/UColor.h"
#include "game/geometry/Hull.h"
#include "game/pig/RPC_HouseBack_construct.h"
#include "object/PropertyRPC.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(HouseBack, 0x7573a015u, A99Object, BasicLink)

const float HouseBack::hullPoints[HouseBack::HULL_POINTS][2] = {
    {155.0f, -23.0f},  {172.0f, -58.0f},  {150.0f, -90.0f}, {-40.0f, -90.0f},
    {-170.0f, -77.0f}, {-206.0f, -39.0f}, {-186.0f, 24.0f},
};

HouseBack::HouseBack() {
    set(findResource<Skin>("house:0"), nullptr, nullptr, nullptr);
    material = MATERIAL_WOOD;
}

HouseBack::~HouseBack() = default;

void HouseBack::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyRPC<RPC_HouseBack_construct, HouseBack>("construct", PROP_CONSTRUCTOR, this));
}

void HouseBack::construct() {
    RPC_HouseBack_construct call;
    call.target = this;
    call.send();
    call.execute();
}

void HouseBack::local_construct() {
    // An existing hull marks the work as done; going on would add the same corners again.
    if (pHull)
        return;
    EditorObject::local_construct();
    local_createHull();
    QEL_ASSERT(pHull!=NULL);
    pHull->bPigOnly = true;
    // With no closeHull call, nothing joins the last corner (-186, 24) to the first (155, -23),
    // and the outline stays open there.
    for (const auto& p : hullPoints)
        pHull->addVertex(p[0], p[1], 0.0f, true);
}

void HouseBack::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;
    // Changes once per whole second: at 7.9 the frame is 1, at 8.0 it is 0.
    lightsFrame = static_cast<int>(time) % 2;
}

void HouseBack::renderObject() {
    A99Object::renderObject();
    // The back's lights are the third and fourth frames of the chain, where the back's place, turn
    // and scale put them.
    const char* frame = lightsFrame == 1 ? "house-xmaslights:3" : "house-xmaslights:2";
    drawSkinIn(findResource<Skin>(frame), ownTransform(), WHITE);
}
