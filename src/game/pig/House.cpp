#include "game/pig/House.h"

#include <algorithm>
#include <vector>

#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/Angles.h"
#include "engine/Log.h"
#include "engine/Matrix.h"
#include "engine/UColor.h"
#include "engine/UString.h"
#include "fx/EffectPuffSmoke.h"
#include "game/geometry/Hull.h"
#include "game/pig/Cargo.h"
#include "game/pig/Pig.h"
#include "game/pig/Piglet.h"
#include "game/pig/RPC_House_construct.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"
#include "object/LiveChildren.h"
#include "object/PropertyRPC.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(House, 0x0555c344u, TriggerArea, BasicLink)

const float House::hullPoints[House::HULL_POINTS][2] = {
    {-60.0f, -30.0f}, {-115.0f, -31.0f}, {-173.0f, 23.0f}, {-90.0f, 145.0f}, {26.0f, 107.0f},
    {107.0f, 33.0f},  {117.0f, 6.0f},    {177.0f, -20.0f}, {165.0f, -42.0f}, {62.0f, -30.0f},
};

House::House() {
    set(findResource<Skin>("house:1"), nullptr, nullptr, nullptr);
    material = MATERIAL_WOOD;
    triggerRadius = 30.0f;
    door.set(findResource<Skin>("house:2"), nullptr, nullptr, nullptr);
    door.bHidden = true;
}

House::~House() = default;

void House::addPropertiesTo(QelBase* list) {
    TriggerArea::addPropertiesTo(list);
    list->add(new PropertyRPC<RPC_House_construct, House>("construct", PROP_CONSTRUCTOR, this));
}

void House::construct() {
    RPC_House_construct call;
    call.target = this;
    call.send();
    call.execute();
}

void House::local_construct() {
    // A house that came with its outline (a second construct call) keeps it.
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
    TriggerArea::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->houseList;
}

void House::updateVisuals() {
    TriggerArea::updateVisuals();
    // The door is drawn in the house's frame (its place, turn and scale), as the roof's snow, the
    // lights and the chimney's smoke are.
    Matrix frame = ownTransform();
    door.setPostXform(frame);
}

float House::carryScaleFor(V3 pigPosition, float pigRadius) const {
    const float c = (75.0f + pigRadius) * (75.0f + pigRadius);
    const float dx = position.x - pigPosition.x;
    const float dy = position.y - pigPosition.y;
    // An ellipse twice as tight vertically as horizontally.
    const float e = dx * dx + 4.0f * dy * dy;
    const float k = std::clamp((5.0f * c - e) / (4.0f * c), 0.0f, 1.0f);
    return 1.0f - 2.0f * k;
}

void House::updatePigCarryScale(A99Object* pig) {
    if (!IS_KIND_OF(pig, Pig))
        return;
    Pig* p = static_cast<Pig*>(pig);
    p->carryScale = carryScaleFor(p->position, p->radius);
}

namespace {

// The pig's company in the draw order: the pig, what it carries and the piglets.
bool isCompany(const EditorObject* owner, const A99Object* pig, const EditorObject* carried) {
    return owner && (owner == pig || owner == carried || IS_KIND_OF(owner, Piglet));
}

} // namespace

void House::placeDrawing(bool inPlay) {
    GameController* GC = GameController::current();
    if (!proxy || !GC || !GC->proxyList || proxy->parent != GC->proxyList || (!inPlay && !bCompanyInFront))
        return;
    // A level being edited may have no pig: the piglets are the company then.
    A99Object* pig = GC->pigIfAny();
    const EditorObject* carried = pig && IS_KIND_OF(pig, Pig) ? static_cast<Pig*>(pig)->pCarried.get() : nullptr;
    // Near: the pig's picture may overlap the house's.
    const V3 apart = pig ? pig->boundsCenter - boundsCenter : V3(0.0f, 0.0f, 0.0f);
    const float reach = pig ? pig->boundsRadius + boundsRadius : 0.0f;
    const bool pigInFront = inPlay && !bPigInside && apart.x * apart.x + apart.y * apart.y < reach * reach;
    const bool home = inPlay && bPigInside;
    if (!pigInFront && !home && !bCompanyInFront)
        return;

    // The company in drawing order, whether any of it is drawn before the house and any after,
    // and what is drawn right before the first of them: their own place is after that.
    std::vector<EditorObject*> company;
    bool before = false, after = false, pastHouse = false;
    EditorObject* previous = nullptr;
    EditorObject* ahead = nullptr;
    for (RenderProxy* drawn : liveChildren<RenderProxy>(GC->proxyList)) {
        if (drawn == proxy) {
            pastHouse = true;
        } else if (isCompany(drawn->pOwner, pig, carried)) {
            if (company.empty())
                ahead = previous;
            company.push_back(drawn->pOwner);
            (pastHouse ? after : before) = true;
        }
        previous = drawn->pOwner;
    }

    if (pigInFront) {
        if (!before)
            return;
        if (!bCompanyInFront)
            ownPlace.set(ahead);
        bCompanyInFront = true;
        EditorObject* behind = this;
        for (EditorObject* member : company) {
            member->placeProxyAfter(behind);
            behind = member;
        }
        return;
    }
    // Home, or away from the house: back in their own place, or (should that be gone, or the
    // level draw them over the house) right behind the house.
    EditorObject* behind = bCompanyInFront ? ownPlace.get() : nullptr;
    bCompanyInFront = false;
    ownPlace.set(nullptr);
    if (!after)
        return;
    if (behind && behind->proxy && behind->proxy->parent == GC->proxyList) {
        for (EditorObject* member : company) {
            member->placeProxyAfter(behind);
            behind = member;
        }
    } else {
        for (EditorObject* member : company)
            member->placeProxyBefore(this);
    }
}

bool House::isEveryoneHome() {
    if (!bPigInside)
        return false;
    GameController* GC = GameController::current();
    if (!GC || !GC->pigletList)
        return true;
    for (Piglet* piglet : liveChildren<Piglet>(GC->pigletList))
        if (!piglet->isNearHouse())
            return false;
    return true;
}

void House::tick(double time, double dt) {
    TriggerArea::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC)
        return;
    if (GC->isEditMode()) {
        // The editor sees and saves the level's own draw order.
        placeDrawing(false);
        return;
    }

    updatePigCarryScale(GC->findPig());
    placeDrawing(true);

    if (effectsDetail() > 0 && bPigInside) {
        smokeTimer += dt;
        if (smokeTimer >= smokeInterval) {
            smokeTimer = 0.0;
            const V3 chimney = transformPoint(V3(SMOKE_X, SMOKE_Y, 0.0f), ownTransform());
            GC->bgEffectsList->addLast(new EffectPuffSmoke(3, chimney.x, chimney.y, chimney.z, 100.0f, 150.0f,
                                                           PI / 2.0f, PI / 4.0f, 0.15, 0.25, 2.0f, 3.0f,
                                                           UColor(192, 192, 192, 255)));
        }
    }

    bAllHome = isEveryoneHome();
    setDoorClosed(bAllHome);
    lightsFrame = static_cast<int>(time) % 2;
}

void House::setDoorClosed(bool bClosed) {
    if (bClosed == bDoorClosed)
        return;
    bDoorClosed = bClosed;
    door.bHidden = !bClosed;
    if (!bClosed) {
        playSoundAt(findResource<Sound>("doorOpen"), true);
        return;
    }
    playSoundAt(findResource<Sound>("doorClose"), true);
    GameController* GC = GameController::current();
    if (!GC)
        return;
    const int missing = GC->levelStats.applesTotal - GC->levelStats.applesGot;
    // Fixed English texts, shown on this peer only.
    if (missing == 1)
        GC->local_setMessage(1, 0, UString("Just one more apple!"), 3.0f);
    else if (missing >= 2)
        GC->local_setMessage(1, 0, formatString("You need %d more apples!", missing), 3.0f);
}

void House::renderObject() {
    if (!door.bHidden)
        door.draw();
    TriggerArea::renderObject();
    GameController* GC = GameController::current();
    const Matrix frame = ownTransform();
    if (GC && GC->season == GameController::SEASON_WINTER)
        drawSkinIn(findResource<Skin>("house-roofsnow:0"), frame, WHITE);
    drawSkinIn(findResource<Skin>(lightsFrame == 1 ? "house-xmaslights:1" : "house-xmaslights:0"), frame, WHITE);
    if (triggerAreasShown()) {
        const UColor yellow(255, 255, 0, 128);
        for (float radius : {30.0f, 80.0f, 120.0f, 600.0f, 300.0f})
            drawEditorCircle(position, radius, radius == 80.0f ? UColor(255, 0, 0, 128) : yellow);
    }
}
