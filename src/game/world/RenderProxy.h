#pragma once
// Places a level object in the draw order. Level objects draw nothing where they sit in the
// tree; each owns one proxy in the level controller's proxy list, and drawing that list draws
// the owners in list order. Picking through a proxy picks its owner.
#include "object/QelBase.h"

class EditorObject;

class RenderProxy : public QelBase {
    U3_DECLARE_CLASS()
public:
    RenderProxy();
    ~RenderProxy() override;

    // The owner, then each child proxy right after it, so that proxies moved under another
    // proxy (carried things) draw with it; nothing at all while the owner is hidden. Other
    // children tick but are not drawn.
    void render() override;
    QelBase* pickObject(int* skip) override;
    void addPropertiesTo(QelBase* list) override;

    void sendConstruct(EditorObject* owner);
    void local_construct(EditorObject* owner);

    EditorObject* pOwner = nullptr;
    // Set and cleared by game objects whose owner must not be drawn in its own place; not a
    // property.
    bool bOwnerHidden = false;
};
