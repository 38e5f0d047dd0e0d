#include "game/world/EditorObject.h"

#include "engine/Log.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"
#include "net/NetRole.h"
#include "object/PropertyPointer.h"

U3_IMPLEMENT_CLASS_ID(EditorObject, 0x31f2d51eu, Renderable, BasicLink)

EditorObject::EditorObject() {}

EditorObject::~EditorObject() {
    if (!proxy)
        return;
    RenderProxy* p = proxy;
    proxy = nullptr;
    p->pOwner = nullptr;
    if (QelBase* list = p->parentObject()) {
        if (NetRole::current() && p->isValidUID() && list->isValidUID())
            list->netRemove(p);
        else
            list->remove(p);
    }
    p->deleteMe();
}

void EditorObject::addPropertiesTo(QelBase* list) {
    Renderable::addPropertiesTo(list);
    list->add(new PropertyPointer("proxy", 0, &proxy, RenderProxy::classDescriptor()));
}

void EditorObject::renderObject() { Renderable::render(); }

void EditorObject::local_construct() {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    NetRole* role = NetRole::current();
    proxy = new RenderProxy();
    role->registerObject(proxy, 0);
    proxy->sendConstruct(this);
    proxy->netCallNetPostReplicate();
    proxy->netCallNetPostReplicateGlobal();
    GC->proxyList->netAdd(proxy);
}
