#include "game/world/RenderProxy.h"

#include "game/world/EditorObject.h"
#include "object/LiveChildren.h"
#include "object/PropertyPointer.h"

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
    if (pOwner)
        pOwner->renderObject();
    for (RenderProxy* child : liveChildren<RenderProxy>(this))
        child->render();
}

QelBase* RenderProxy::pickObject(int* skip) { return pOwner ? pOwner->pickObject(skip) : nullptr; }

void RenderProxy::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyPointer("pOwner", 0, &pOwner, EditorObject::classDescriptor()));
}

void RenderProxy::local_construct(EditorObject* owner) { pOwner = owner; }
