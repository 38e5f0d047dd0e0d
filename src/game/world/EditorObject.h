#pragma once
// The root class of every level object. A level object is never drawn by the walk of the tree
// (its render is empty): its render proxy in the level controller's proxy list draws it
// through renderObject, so the proxy list's order is the level's draw order.
//
// This holds what the render proxies need: the proxy, its creation and its removal with the
// object. Editing (selection, moving, the editor's markers) is not here yet.
#include "render/Renderable.h"

class RenderProxy;

class EditorObject : public Renderable {
    U3_DECLARE_CLASS()
public:
    EditorObject();
    // Takes the proxy out of its list and destroys it.
    ~EditorObject() override;

    void render() override {}
    void addPropertiesTo(QelBase* list) override;
    // Draws the object for its proxy.
    virtual void renderObject();

    // Creates the proxy: registered with the current role, given this object as its owner and
    // added to the level controller's proxy list on every peer.
    void local_construct();

    RenderProxy* proxy = nullptr;
};
