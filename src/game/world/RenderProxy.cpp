#include "game/world/RenderProxy.h"

#include "engine/Matrix.h"
#include "engine/Qel.h"
#include "game/world/EditorObject.h"
#include "object/LiveChildren.h"
#include "object/PropertyPointer.h"
#include "render/QelGraphics.h"

U3_IMPLEMENT_CLASS_ID(RenderProxy, 0x159b2aa2u, QelBase, BasicLink)

RenderProxy::RenderProxy() {}

RenderProxy::~RenderProxy() {
    // An owner that outlives its proxy (the proxy list can go first when a level is torn down)
    // must not reach back into it.
    if (pOwner && pOwner->proxy == this)
        pOwner->proxy = nullptr;
}

void RenderProxy::render() {
    if (bOwnerHidden)
        return;
    const V3 offset = pOwner ? pOwner->drawnOffset() : V3(0.0f, 0.0f, 0.0f);
    QelGraphics* graphics = qel ? qel->graphics : nullptr;
    if ((offset.x != 0.0f || offset.y != 0.0f) && graphics) {
        // The view lies in the projection: moved in the world's plane there, the owner is drawn
        // off its place while everything it reckons with (its transform, bounds and hits) stays.
        Matrix projection;
        graphics->getProjection(projection);
        Matrix moved = projection;
        for (int row = 0; row < 4; ++row)
            moved.m[12 + row] += offset.x * projection.m[row] + offset.y * projection.m[4 + row];
        graphics->setProjection(moved);
        pOwner->renderObject();
        graphics->setProjection(projection);
    } else if (pOwner) {
        pOwner->renderObject();
    }
    for (RenderProxy* child : liveChildren<RenderProxy>(this))
        child->render();
}

QelBase* RenderProxy::pickObject(int* skip) { return pOwner ? pOwner->pickObject(skip) : nullptr; }

void RenderProxy::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyPointer("pOwner", PROP_PAIRED, &pOwner, EditorObject::classDescriptor()));
}

void RenderProxy::local_construct(EditorObject* owner) { pOwner = owner; }
