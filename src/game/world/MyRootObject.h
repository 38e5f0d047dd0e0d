#pragma once
// The root of a level's replicated tree (object id 1): it owns the per-player list and the level
// controller, and holds the one in-game overlay that may be open. While an overlay is open the
// world stands still and only the overlay runs and draws; on the server a fresh Escape or Pause
// opens the pause overlay.
#include "net/RootObjectBase.h"
#include "object/ReferenceBase.h"

class ContextOverlay;
class GameController;

class MyRootObject : public RootObjectBase {
    U3_DECLARE_CLASS()
public:
    MyRootObject();
    ~MyRootObject() override;

    void tick(double time, double dt) override;
    void render() override;
    void addPropertiesTo(QelBase* list) override;
    void netPostReplicate() override;
    // A new, empty world: the per-player list and the level controller.
    void server_init() override;
    // Seeds the role's shared generator and the level's gameplay generator (LevelRandom).
    void local_randomSeed(uint32_t seed) override;

    // Opens an overlay on every peer (the caller has created and registered it).
    void sendAddOverlay(ContextOverlay* overlay);
    void local_addOverlay(ContextOverlay* overlay);
    // Closes and destroys the open overlay.
    void local_removeOverlay();

    // The open overlay, or null; an overlay destroyed by other means is forgotten here.
    ContextOverlay* getOverlay();

    QelBase* playerInfoList = nullptr;
    GameController* gameController = nullptr;
    // Not a child of the root.
    ContextOverlay* contextOverlay = nullptr;

private:
    // Follows contextOverlay, so that the root never touches an overlay that has gone.
    Reference<ContextOverlay> overlayAlive;
};
