#include "game/GameClasses.h"

#include "game/editor/Editor.h"
#include "game/screens/ContextBackground.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/ContextOverlay.h"
#include "game/screens/OverlayMiniMap.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/screens/OverlayStats.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/RPC_GameController_construct.h"
#include "game/world/RPC_GameController_onStateChange.h"
#include "game/world/RPC_GameController_setMessage.h"
#include "game/world/RPC_GameController_setMessagePrivate.h"
#include "game/world/RPC_GameController_shake.h"
#include "game/world/RPC_MyRootObject_addOverlay.h"
#include "game/world/RPC_MyRootObject_addSystemMessage.h"
#include "game/world/RPC_MyRootObject_removeOverlay.h"
#include "game/world/RPC_RenderProxy_construct.h"
#include "game/world/RenderProxy.h"
#include "game/world/WorldHooks.h"
#include "object/RuntimeClassManager.h"

void registerGameClasses() {
    RuntimeClassManager::getInstance()->registerClasses({
        // world
        EditorObject::classDescriptor(),
        GameController::classDescriptor(),
        MyRootObject::classDescriptor(),
        RenderProxy::classDescriptor(),
        RPC_GameController_construct::classDescriptor(),
        RPC_GameController_onStateChange::classDescriptor(),
        RPC_GameController_setMessage::classDescriptor(),
        RPC_GameController_setMessagePrivate::classDescriptor(),
        RPC_GameController_shake::classDescriptor(),
        RPC_MyRootObject_addOverlay::classDescriptor(),
        RPC_MyRootObject_addSystemMessage::classDescriptor(),
        RPC_MyRootObject_removeOverlay::classDescriptor(),
        RPC_RenderProxy_construct::classDescriptor(),
        // screens
        ContextBackground::classDescriptor(),
        ContextHUD::classDescriptor(),
        ContextOverlay::classDescriptor(),
        OverlayMiniMap::classDescriptor(),
        OverlayPauseMenu::classDescriptor(),
        OverlayStats::classDescriptor(),
        // editor
        Editor::classDescriptor(),
    });

    worldHooks.backgroundClass = ContextBackground::classDescriptor();
    worldHooks.hudClass = ContextHUD::classDescriptor();
    worldHooks.editorClass = Editor::classDescriptor();
    worldHooks.overlayClass = ContextOverlay::classDescriptor();
    worldHooks.pauseMenuClass = OverlayPauseMenu::classDescriptor();
    worldHooks.showMessage = [](Context* hud, int messenger, const UString& text, float seconds) {
        if (Messenger* line = static_cast<ContextHUD*>(hud)->getMessenger(messenger))
            line->showMessage(text, seconds);
    };
    worldHooks.isOverlayFinished = [](Context* overlay) { return static_cast<ContextOverlay*>(overlay)->finished; };
}
