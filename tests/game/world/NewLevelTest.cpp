// A brand-new level (a world started without a level file): the root, the controller with its
// screens, lists and editor, and the default contents that the editor starts from.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StandInPictures.h"
#include "WorldTestHelpers.h"
#include "engine/KeyNumbers.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/NewLevelContents.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/TerrainSkin.h"
#include "game/screens/ContextBackground.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/geometry/Hull.h"
#include "game/pig/Apple.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/world/A99Object.h"
#include "game/world/RenderProxy.h"
#include "object/Packet.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "scene/EventManager.h"

using namespace gametest;

namespace {

// Follows the links from firstChild through next, so the result keeps list order, which the tests
// below compare, and a parent without children gives an empty vector. The pointers are borrowed:
// they dangle once the server that holds the objects is deleted.
std::vector<QelBase*> childrenOf(QelBase* parent) {
    std::vector<QelBase*> children;
    for (BasicLink* node = parent->firstChild; node; node = node->next)
        children.push_back(static_cast<QelBase*>(node));
    return children;
}

using Classes = std::vector<const RuntimeClass*>;

// Built on childrenOf, so comparing the result with a Classes value checks the number, the order
// and the reported class of the children in one go. Descriptors are compared by address.
Classes classesOf(QelBase* list) {
    Classes out;
    for (QelBase* child : childrenOf(list))
        out.push_back(child->getRuntimeClass());
    return out;
}

// The headless level's server replaced by one that starts a brand-new level in edit mode.
class NewLevel : public u3test::HeadlessLevel {
protected:
    // The order matters: the pictures are registered before loadState builds the default contents,
    // because those find their pictures by name. The base class has already made a server by then,
    // and it has to go before the new one takes its place.
    void SetUp() override {
        HeadlessLevel::SetUp();
        // The strips are cut from frame quads.
        for (const char* name : {"terrain-grassy:0", "deco-grass:0", "ground-grass:0"}) {
            // Each quad is allocated on its own, so its address stays the same when the vector
            // grows; resources and skins both keep that raw address.
            quads.push_back(std::make_unique<Quad>());
            quads.back()->width = quads.back()->height = 32.0f;
            resources->addResource(name, quads.back().get());
            skins[name] = quads.back().get();
        }
        // Registers "apple:0" to "apple:4".
        for (int frame = 0; frame < 5; ++frame)
            addSkin("apple:" + std::to_string(frame));
        for (const char* name : {"house:1", "house:2"})
            addSkin(name);
        // The pig, its looks and the house look up the rest of their pictures by name.
        standIns = addStandInPictures(*resources);
        // The current role is cleared before the server is deleted, so it never points to a freed
        // one. From the delete until adopt, root and controller still hold the old world's
        // addresses and must not be used.
        NetRole::setCurrent(nullptr);
        delete server;
        server = newServer();
        // Edit mode is switched on before loadState, so that the contents are made with it already
        // set. The null packet means there is no saved state to read, which gives the brand-new
        // level.
        server->bEditing = true;
        // A failed assertion returns from SetUp before adopt, and GoogleTest then skips the test
        // body, so no test runs on stale pointers.
        ASSERT_TRUE(server->loadState(nullptr));
        adopt(server);
    }
    // Points the role, the fixture's root and controller and the engine's context at one and the
    // same world. The server must have loaded its state first, since root is dereferenced here.
    void adopt(MyServer* s) {
        NetRole::setCurrent(s);
        root = static_cast<MyRootObject*>(s->root);
        controller = root->gameController;
        engine->currentContext = controller->contextGame;
    }
    // Owner of the three strip quads; resources and skins only refer to them.
    std::vector<std::unique_ptr<Quad>> quads;
    gametest::StandIns standIns;
    // Pictures by name, not owned. The tests compare these addresses with what the objects hold.
    // Looking up a name that was never added gives null.
    std::map<std::string, Skin*> skins;
};

TEST_F(NewLevel, HoldsTheRootThePlayerListAndTheControllerWithItsScreensListsAndEditor) {
    ASSERT_EQ(childrenOf(server), std::vector<QelBase*>{root});
    EXPECT_EQ(root->objectUID, 1);
    ASSERT_NE(root->playerInfoList, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(childrenOf(root), (std::vector<QelBase*>{root->playerInfoList, controller}));
    // The player list has the lower number of the two, as it also comes first among the root's
    // children.
    EXPECT_LT(root->playerInfoList->objectUID, controller->objectUID);
    EXPECT_EQ(root->playerInfoList->getRuntimeClass(), QelBase::classDescriptor());
    EXPECT_EQ(root->playerInfoList->firstChild, nullptr);
    EXPECT_EQ(root->contextOverlay, nullptr);

    // Screens, then the editor.
    EXPECT_EQ(childrenOf(controller), (std::vector<QelBase*>{controller->contextBackground, controller->contextGame,
                                                             controller->contextHUD, controller->editor}));
    EXPECT_EQ(controller->contextBackground->getRuntimeClass(), ContextBackground::classDescriptor());
    EXPECT_EQ(controller->contextGame->getRuntimeClass(), ContextBlender::classDescriptor());
    EXPECT_EQ(controller->contextHUD->getRuntimeClass(), ContextHUD::classDescriptor());
    EXPECT_EQ(controller->editor->getRuntimeClass(), Editor::classDescriptor());

    // The eighteen lists under the game world, in the order in which they tick and draw.
    const char* order[] = {"bgList",        "bgEffectsList", "secretList",      "dangerAreaList", "objectList",
                           "pigList",       "pigletList",    "houseList",       "explodableList", "cargoList",
                           "appleList",     "sweetList",     "proxyList",       "appleGhostList", "hullList",
                           "fgEffectsList", "weatherList",   "speechBubbleList"};
    std::vector<QelBase*> lists = childrenOf(controller->contextGame);
    // Fatal, because the loop below indexes lists by position.
    ASSERT_EQ(lists.size(), 18u);
    // One index has to mean the same list in four places: the name in order, listName, listAt and
    // the position under contextGame. A new list therefore needs its name at the matching place
    // above and a higher count in the assertion.
    for (int i = 0; i < GameController::LIST_COUNT; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_STREQ(GameController::listName(i), order[i]);
        EXPECT_EQ(*controller->listAt(i), lists[i]);
        EXPECT_EQ(lists[i]->getRuntimeClass(), QelBase::classDescriptor());
        EXPECT_GT(lists[i]->objectUID, 1);
    }
    // Ties two named fields to their positions, counted from zero: objectList is the fifth name,
    // so index 4, and proxyList the thirteenth, so index 12.
    EXPECT_EQ(controller->objectList, lists[4]);
    EXPECT_EQ(controller->proxyList, lists[12]);
}

TEST_F(NewLevel, InEditModeHoldsTheDefaultContentsInOrderAndNothingOfPlay) {
    const RuntimeClass* deco = TerrainDeco::classDescriptor();
    EXPECT_EQ(classesOf(controller->objectList),
              (Classes{A99Object::classDescriptor(), Terrain::classDescriptor(), deco, deco, deco}));
    EXPECT_EQ(classesOf(controller->pigList), Classes{Pig::classDescriptor()});
    EXPECT_EQ(classesOf(controller->houseList), Classes{House::classDescriptor()});
    EXPECT_EQ(classesOf(controller->appleList), Classes{Apple::classDescriptor()});
    const std::vector<QelBase*> objects = childrenOf(controller->objectList);
    // Fatal, since the casts below rely on five objects in exactly this order: backdrop, terrain,
    // three strips.
    ASSERT_EQ(objects.size(), 5u);
    auto* backdrop = static_cast<A99Object*>(objects[0]);
    EXPECT_EQ(backdrop->pSkin, skins["terrain-grassy:0"]);
    EXPECT_EQ(backdrop->pHull, nullptr);
    auto* terrain = static_cast<Terrain*>(objects[1]);
    // 512 segments of width 16 make a terrain 8192 wide.
    EXPECT_EQ(terrain->segments, 512);
    EXPECT_EQ(terrain->segmentWidth, 16);
    EXPECT_EQ(terrain->position, V3(0.0f, 0.0f, 0.0f));
    // The three strips along the terrain: frame, pairs and flags.
    struct Strip {
        const char* frame;
        int segments;
        int flags;
    };
    // The last two strips have as many segments as the terrain, 512; the tufts have 64.
    const Strip strips[3] = {{"deco-grass:0", 64, 28}, {"terrain-grassy:0", 512, 261}, {"ground-grass:0", 512, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(strips[i].frame);
        // The strips follow the backdrop and the terrain, so strip 0 is objects[2] and strip 2 is
        // objects[4].
        auto* deco = static_cast<TerrainDeco*>(objects[2 + i]);
        EXPECT_EQ(deco->pTerrain.get(), terrain);
        EXPECT_EQ(deco->pSkinRefQuad, skins[strips[i].frame]);
        EXPECT_EQ(deco->skinSegments, strips[i].segments);
        EXPECT_EQ(deco->skinFlags, strips[i].flags);
    }
    auto* apple = static_cast<A99Object*>(controller->appleList->firstChild);
    EXPECT_EQ(apple->homeList, controller->appleList);

    // Collects what each proxy draws, in the order of proxyList, whichever list the owner itself
    // lives in.
    std::vector<QelBase*> owners;
    for (QelBase* proxy : childrenOf(controller->proxyList))
        owners.push_back(static_cast<RenderProxy*>(proxy)->pOwner);
    // Every object is drawn through its proxy in the order of creation: the grass tufts behind
    // the pig, the terrain's edge and earth in front of it.
    QelBase* pig = controller->pigList->firstChild ? static_cast<QelBase*>(controller->pigList->firstChild) : nullptr;
    // The pig comes from another list yet stands between objects[2] and objects[3], so the order
    // within objectList alone could not show this. Creating the contents in another order fails
    // here even if each list keeps its own order.
    const std::vector<QelBase*> drawn = {objects[0],
                                         objects[1],
                                         objects[2],
                                         pig,
                                         objects[3],
                                         objects[4],
                                         static_cast<QelBase*>(controller->houseList->firstChild),
                                         apple};
    EXPECT_EQ(owners, drawn);
    // The hulls are the terrain's and the house's: no boundary, hills, weather or piglets while
    // editing.
    EXPECT_EQ(countMapped(Hull::classDescriptor()), 2);
    EXPECT_EQ(controller->bgList->firstChild, nullptr);
    EXPECT_EQ(controller->weatherList->firstChild, nullptr);
    EXPECT_EQ(controller->pigletList->firstChild, nullptr);
    EXPECT_EQ(controller->state, GameController::STATE_NONE);
}

// The ground takes the level's season: dressed for winter, the tufts and the grassy edge become
// snow while the earth stays and a strip of another picture (ice along the ground) keeps it;
// dressed for spring again, the grass comes back.
TEST_F(NewLevel, TheGroundIsDressedForTheLevelsSeason) {
    const std::vector<QelBase*> objects = childrenOf(controller->objectList);
    ASSERT_EQ(objects.size(), 5u);
    auto* terrain = static_cast<Terrain*>(objects[1]);
    // A fourth strip, made by hand: registered, constructed on the terrain, taken through both
    // replication calls and only then added to objectList, where dressGround will meet it. It
    // lands last, hence "ice:0" at the end of the expected names.
    TerrainDeco* ice = new TerrainDeco();
    server->registerObject(ice, 0);
    ice->sendConstruct(terrain, static_cast<Quad*>(resources->find("ice:0", true)), 8, TerrainDeco::FLAG_HANG);
    ice->netCallNetPostReplicate();
    ice->netCallNetPostReplicateGlobal();
    controller->objectList->netAdd(ice);
    // Names the frame of each strip in list order by comparing picture addresses. Objects that are
    // not strips are skipped, and a strip with a frame outside the six names adds nothing, so it
    // shows up as a missing entry.
    auto framesOfStrips = [&] {
        std::vector<std::string> names;
        for (QelBase* object : childrenOf(controller->objectList))
            if (TerrainDeco* deco = dynamic_cast<TerrainDeco*>(object))
                for (const char* name :
                     {"deco-grass:0", "terrain-grassy:0", "ground-grass:0", "deco-snow:0", "ground-snow:0", "ice:0"})
                    if (static_cast<Skin*>(deco->pSkinRefQuad) == resources->find(name, false))
                        names.push_back(name);
        return names;
    };
    // Height of the earth strip while it wears grass, copied as a number so that it can still be
    // compared after the strip has been rebuilt.
    const float top = static_cast<TerrainDeco*>(objects[4])->skin()->height;

    // dressGround is given only the controller, so the season has to be set there before the call.
    controller->season = GameController::SEASON_WINTER;
    NewLevelContents::dressGround(controller);
    EXPECT_EQ(framesOfStrips(),
              (std::vector<std::string>{"deco-snow:0", "terrain-grassy:0", "ground-snow:0", "ice:0"}));
    // The strip was rebuilt from its new frame.
    EXPECT_NE(static_cast<TerrainDeco*>(objects[4])->skin()->height, top);

    // Going back starts from snow frames, so this checks that dressGround recognises those as well
    // as the grass it began with.
    controller->season = GameController::SEASON_SPRING;
    NewLevelContents::dressGround(controller);
    EXPECT_EQ(framesOfStrips(),
              (std::vector<std::string>{"deco-grass:0", "terrain-grassy:0", "ground-grass:0", "ice:0"}));
    EXPECT_EQ(static_cast<TerrainDeco*>(objects[4])->skin()->height, top);

    EXPECT_STREQ(NewLevelContents::groundOf(GameController::SEASON_AUTUMN).edge, "ground-grass-autumn:0");
    EXPECT_STREQ(NewLevelContents::groundOf(7).edge, "ground-grass:0") << "outside the seasons, spring";
}

TEST_F(NewLevel, ItsStateRoundTripsThroughAFreshServer) {
    frame();
    std::unique_ptr<Packet> state(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    // Described before the second server exists, so loading cannot influence the text that the
    // fresh world is compared with.
    const std::string saved = describeWorld(server);

    MyServer* fresh = newServer();
    fresh->bEditing = true;
    ASSERT_TRUE(fresh->loadState(state.get())) << state->failure();
    EXPECT_EQ(describeWorld(fresh), saved);
    // The loaded controller's pointers lead to the loaded objects.
    GameController* loaded = static_cast<MyRootObject*>(fresh->root)->gameController;
    ASSERT_NE(loaded, nullptr);
    // Equal descriptions could also come from pointers into the old world; this and the parent
    // checks below show that the loaded objects refer to each other.
    EXPECT_NE(loaded, controller);
    EXPECT_EQ(loaded->parent, fresh->root);
    EXPECT_EQ(loaded->contextGame->parent, loaded);
    EXPECT_EQ(loaded->proxyList->parent, loaded->contextGame);
    EXPECT_EQ(loaded->objectList->firstChild->parent, loaded->objectList);
    // The counter has to travel too, or objects made after loading could get numbers that loaded
    // ones already have.
    EXPECT_EQ(fresh->nextObjectUID, server->nextObjectUID);
    // Only the fresh server is deleted here; the fixture's server is still alive, but is not made
    // the current role again.
    NetRole::setCurrent(nullptr);
    delete fresh;
}

using LoadedLevel = u3test::HeadlessLevel;

TEST_F(LoadedLevel, AnOpenOverlayTravelsWithTheStateAndGoesWithTheWorld) {
    // Escape opens the pause menu, which gives the root an overlay to save.
    frame({key::DIK_ESCAPE}, {});
    Context* pause = root->getOverlay();
    ASSERT_NE(pause, nullptr);
    std::unique_ptr<Packet> state(server->createStatePacket(5));

    MyServer* fresh = newServer();
    fresh->bEditing = true;
    ASSERT_TRUE(fresh->loadState(state.get()));
    EXPECT_EQ(describeWorld(fresh), describeWorld(server));
    MyRootObject* loadedRoot = static_cast<MyRootObject*>(fresh->root);
    NetRole::setCurrent(fresh);
    Context* loaded = loadedRoot->getOverlay();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, pause);
    EXPECT_EQ(loaded->getRuntimeClass(), OverlayPauseMenu::classDescriptor());
    // The same number on a different object: the overlay was rebuilt from the packet, not shared
    // with the first world.
    EXPECT_EQ(loaded->objectUID, pause->objectUID);
    EXPECT_EQ(loaded->parent, nullptr);
    // The overlay, held by the root but in no list, is deleted once with the world.
    NetRole::setCurrent(nullptr);
    delete fresh;
}

TEST_F(LoadedLevel, TheServerIsTheRoleThroughWhichInputEventsAreDelivered) {
    MyServer* second = newServer();
    // Making the server is enough to become the event manager's role: no state was loaded and
    // setCurrent was not called with it.
    EXPECT_EQ(engine->eventManager->pRole.get(), second);
    NetRole::setCurrent(nullptr);
    delete second;
    // The reference ends up null and does not fall back to the fixture's first server, which still
    // exists.
    EXPECT_EQ(engine->eventManager->pRole.get(), nullptr);
}

} // namespace
