/*
 * Ties the game's classes to the libraries they plug into. A single function gives the class
 * registry the descriptors of the game's objects and of the RPC_ classes that go with them, then
 * installs four hooks: the console command handler, the level screens, the level contents and the
 * menus' snow. A hook is an object handed over by pointer, and the two defined here override a
 * virtual method that forwards to a game class. The hook objects have static storage duration, so
 * those pointers stay valid after the function has returned.
 */
#include "game/GameClasses.h"

#include "game/GameLevelContents.h"

#include "game/creatures/Bear.h"
#include "game/creatures/Bee.h"
#include "game/creatures/FishA.h"
#include "game/creatures/FishB.h"
#include "game/creatures/Butterfly.h"
#include "game/creatures/ChickenCameo.h"
#include "game/creatures/Frog.h"
#include "game/creatures/Hedgehog.h"
#include "game/creatures/Horse.h"
#include "game/creatures/Rabbit.h"
#include "game/creatures/Snail.h"
#include "game/creatures/Worm.h"
#include "game/editor/Editor.h"
#include "game/editor/EditorResourceBrowser.h"
#include "game/editor/RPC_Editor_showClassConstructors.h"
#include "game/editor/NewLevelContents.h"
#include "game/editor/TestEnvironment.h"
#include "qel/Console.h"
#include "qel/ConsoleCommands.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/BezierDeformScroll.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierSegment.h"
#include "game/geometry/BezierVertex.h"
#include "game/geometry/Hull.h"
#include "game/geometry/RPC_BezierDeform_construct.h"
#include "game/geometry/RPC_BezierSegment_construct.h"
#include "game/geometry/CollisionPoint.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/RPC_HullSegment_construct.h"
#include "game/geometry/RPC_Hull_construct.h"
#include "game/geometry/RPC_Terrain_construct.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/RPC_TerrainDeco_construct.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/RPC_VegetationBend_construct.h"
#include "game/geometry/RPC_Vegetation_construct.h"
#include "game/geometry/Vegetation.h"
#include "game/geometry/VegetationBend.h"
#include "game/mechanisms/DangerArea.h"
#include "game/mechanisms/Fence.h"
#include "game/mechanisms/RPC_Fence_construct.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WoodSign.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/mechanisms/Explodable.h"
#include "game/mechanisms/ExplodableCenter.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/RPC_Drawbridge_construct.h"
#include "game/mechanisms/Rotator.h"
#include "game/mechanisms/Switch.h"
#include "game/mechanisms/Telescope.h"
#include "game/mechanisms/TriggerArea.h"
#include "game/mechanisms/Background.h"
#include "game/mechanisms/WeatherLayer.h"
#include "game/mechanisms/WinterSnow.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/Geyser.h"
#include "game/mechanisms/Seesaw.h"
#include "game/mechanisms/Springboard.h"
#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/pig/BasketA.h"
#include "game/pig/BasketB.h"
#include "game/pig/BasketC.h"
#include "game/pig/BasketD.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Cargo.h"
#include "game/pig/Compass.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/PigVisuals.h"
#include "game/pig/RPC_PigVisuals_construct.h"
#include "game/pig/HouseBack.h"
#include "game/pig/Piglet.h"
#include "game/pig/RPC_BasketA_construct.h"
#include "game/pig/RPC_BasketB_construct.h"
#include "game/pig/RPC_BasketC_construct.h"
#include "game/pig/RPC_BasketD_construct.h"
#include "game/pig/RPC_BasketSlot_construct.h"
#include "game/pig/RPC_HouseBack_construct.h"
#include "game/pig/RPC_House_construct.h"
#include "game/pig/Sweet.h"
#include "game/pig/SweetPath.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/screens/ContextBackground.h"
#include "game/screens/ContextHUD.h"
#include "game/world/ContextOverlay.h"
#include "game/screens/GameLevelScreens.h"
#include "game/screens/OverlayMiniMap.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/screens/OverlayStats.h"
#include "game/screens/RPC_OverlayStats_construct.h"
#include "game/screens/SpeechBubble.h"
// hints, secrets and the level map
#include "game/mechanisms/TriggerSecret.h"
#include "game/screens/OverlayHint.h"
#include "game/screens/RPC_OverlayHint_construct.h"
#include "game/screens/RPC_OverlayMiniMap_construct.h"
#include "game/screens/TriggerHint.h"
#include "game/world/A99Object.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/PathFollower.h"
#include "game/world/PhysicsObject.h"
#include "game/world/RPC_A99Object_createHull.h"
#include "game/world/RPC_A99Object_deleteHull.h"
#include "game/world/RPC_EditorObject_construct.h"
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
#include "menu/screens/ForegroundSnow.h"
#include "object/RuntimeClassManager.h"

namespace {
// The level designers' "edit" console command.
struct EditCommand : ConsoleCommands {
    // Keeps no state of its own, so one shared instance is enough. The console and the command
    // line go through unchanged, and the result of TestEnvironment::executeCommand is returned as
    // it is; a change to what the command accepts or reports therefore belongs there and not here.
    bool execute(Console* console, const UString& commandLine) override {
        return TestEnvironment::executeCommand(console, commandLine);
    }
} editCommand;

// The menus' foreground snow is the winter weather's.
struct MenuSnow : ForegroundSnow {
    // Each call allocates a new WinterSnow and keeps no pointer to it, so the object is the
    // caller's to look after. It is returned as a QelBase, which compiles only while WinterSnow
    // derives from that class. The override keyword turns a change of the signature in
    // ForegroundSnow into a compile error instead of a second, unrelated method.
    QelBase* newSnow(Camera* camera, float areaScale, float density) override {
        return new WinterSnow(camera, areaScale, density);
    }
};
} // namespace

// Registers the classes first and installs the hooks afterwards. It has to run before anything
// relies on these classes being in the registry or on the hooks being in place. The local statics
// are constructed on the first call only, so a further call sets the same hook addresses again and
// creates no second set of objects.
void registerGameClasses() {
    // Including a header registers nothing: a new class needs its include above and an entry in
    // this list. An RPC_ class is an entry of its own, so Fence and RPC_Fence_construct are both
    // named, and leaving one out is not made good by the other. The hook types EditCommand,
    // MenuSnow, GameLevelScreens and GameLevelContents are absent because they are handed over as
    // objects below. The comments in the list only group the entries; a braced list is evaluated
    // from first to last, whatever the group.
    RuntimeClassManager::getInstance()->registerClasses({
        // world
        A99Object::classDescriptor(),
        EditorObject::classDescriptor(),
        GameController::classDescriptor(),
        MyRootObject::classDescriptor(),
        PathFollower::classDescriptor(),
        PhysicsObject::classDescriptor(),
        RenderProxy::classDescriptor(),
        RPC_GameController_construct::classDescriptor(),
        RPC_GameController_onStateChange::classDescriptor(),
        RPC_GameController_setMessage::classDescriptor(),
        RPC_GameController_setMessagePrivate::classDescriptor(),
        RPC_GameController_shake::classDescriptor(),
        RPC_MyRootObject_addOverlay::classDescriptor(),
        RPC_MyRootObject_addSystemMessage::classDescriptor(),
        RPC_MyRootObject_removeOverlay::classDescriptor(),
        RPC_A99Object_createHull::classDescriptor(),
        RPC_A99Object_deleteHull::classDescriptor(),
        RPC_EditorObject_construct::classDescriptor(),
        RPC_RenderProxy_construct::classDescriptor(),
        // geometry
        BezierDeform::classDescriptor(),
        BezierDeformScroll::classDescriptor(),
        BezierPath::classDescriptor(),
        BezierSegment::classDescriptor(),
        BezierVertex::classDescriptor(),
        RPC_BezierDeform_construct::classDescriptor(),
        RPC_BezierSegment_construct::classDescriptor(),
        Hull::classDescriptor(),
        RPC_Hull_construct::classDescriptor(),
        CollisionPoint::classDescriptor(),
        HullVertex::classDescriptor(),
        HullSegment::classDescriptor(),
        RPC_HullSegment_construct::classDescriptor(),
        RPC_Terrain_construct::classDescriptor(),
        Terrain::classDescriptor(),
        // ground decoration and plants
        TerrainDeco::classDescriptor(),
        RPC_TerrainDeco_construct::classDescriptor(),
        Vegetation::classDescriptor(),
        RPC_Vegetation_construct::classDescriptor(),
        VegetationBend::classDescriptor(),
        RPC_VegetationBend_construct::classDescriptor(),
        // mechanisms
        DangerArea::classDescriptor(),
        // fences, waterfalls and wooden signs
        Fence::classDescriptor(),
        RPC_Fence_construct::classDescriptor(),
        Waterfall::classDescriptor(),
        WoodSign::classDescriptor(),
        // switches and what they drive
        Switch::classDescriptor(),
        Telescope::classDescriptor(),
        Platform::classDescriptor(),
        Rotator::classDescriptor(),
        Drawbridge::classDescriptor(),
        RPC_Drawbridge_construct::classDescriptor(),
        Explodable::classDescriptor(),
        ExplodableCenter::classDescriptor(),
        // pig
        House::classDescriptor(),
        HouseBack::classDescriptor(),
        Piglet::classDescriptor(),
        RPC_House_construct::classDescriptor(),
        RPC_HouseBack_construct::classDescriptor(),
        // apples and trigger areas
        Apple::classDescriptor(),
        TriggerArea::classDescriptor(),
        PigVisuals::classDescriptor(),
        RPC_PigVisuals_construct::classDescriptor(),
        Pig::classDescriptor(),
        Cargo::classDescriptor(),
        Umbrella::classDescriptor(),
        WingedHat::classDescriptor(),
        // cargo: baskets, their slots and the compass
        Basket::classDescriptor(),
        BasketA::classDescriptor(),
        BasketB::classDescriptor(),
        BasketC::classDescriptor(),
        BasketD::classDescriptor(),
        BasketSlot::classDescriptor(),
        Compass::classDescriptor(),
        RPC_BasketA_construct::classDescriptor(),
        RPC_BasketB_construct::classDescriptor(),
        RPC_BasketC_construct::classDescriptor(),
        RPC_BasketD_construct::classDescriptor(),
        RPC_BasketSlot_construct::classDescriptor(),
        Sweet::classDescriptor(),
        SweetPath::classDescriptor(),
        // springboards, seesaws, geysers and checkpoint flowers
        Springboard::classDescriptor(),
        Seesaw::classDescriptor(),
        Geyser::classDescriptor(),
        BendyFlower::classDescriptor(),
        // creatures
        Bear::classDescriptor(),
        Bee::classDescriptor(),
        Frog::classDescriptor(),
        Hedgehog::classDescriptor(),
        Snail::classDescriptor(),
        Worm::classDescriptor(),
        // horses and rabbits
        Horse::classDescriptor(),
        Rabbit::classDescriptor(),
        // fish
        FishA::classDescriptor(),
        FishB::classDescriptor(),
        Butterfly::classDescriptor(),
        ChickenCameo::classDescriptor(),
        // screens
        ContextBackground::classDescriptor(),
        ContextHUD::classDescriptor(),
        ContextOverlay::classDescriptor(),
        OverlayMiniMap::classDescriptor(),
        OverlayPauseMenu::classDescriptor(),
        OverlayStats::classDescriptor(),
        RPC_OverlayStats_construct::classDescriptor(),
        // hints, secrets and the level map
        TriggerHint::classDescriptor(),
        TriggerSecret::classDescriptor(),
        OverlayHint::classDescriptor(),
        RPC_OverlayHint_construct::classDescriptor(),
        RPC_OverlayMiniMap_construct::classDescriptor(),
        // editor
        Editor::classDescriptor(),
        RPC_Editor_showClassConstructors::classDescriptor(),
    });

    // editCommand lives at namespace scope and exists until the program ends, so its address may
    // be kept. The handler is reached through the ConsoleCommands base, and the virtual execute
    // leads back to the override above.
    ConsoleCommands::set(&editCommand);

    // The level's screens and contents come from the folders above the world.
    static GameLevelScreens screens;
    // Being static, this object and screens are built when control first gets here and last until
    // the program ends. As plain locals they would be destroyed on return and leave the two
    // pointers set below dangling.
    static GameLevelContents contents;
    // The local objects have the same names as the static members of GameController, so the class
    // name on the left is what tells them apart. Both members keep their initial values until
    // these assignments run, which is why they must come before the first use of a level's screens
    // or contents.
    GameController::screens = &screens;
    GameController::contents = &contents;
    // The menus' foreground layer shows the game's snow.
    static MenuSnow menuSnow;
    // newSnow is virtual, so a call through the base ForegroundSnow ends in MenuSnow and yields a
    // WinterSnow. The menu class itself thus needs no knowledge of which snow it shows; another
    // kind of snow would only need a different override.
    ForegroundSnow::set(&menuSnow);
}
