/*
 * Checks the object tree of a newly made game world and whether it survives a trip through a state
 * packet. The fixture supplies the server, its root and the controller; the first test reads that
 * tree through child links, object numbers and run-time classes. The next two write the state to a
 * Packet, load it into a second server and compare the text descriptions of both worlds. Each
 * second server is deleted by the test that made it, after the current role has been cleared.
 */
#include <memory>

#include "WorldFixture.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/screens/ContextBackground.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/OverlayPauseMenu.h"
#include "engine/KeyNumbers.h"
#include "object/Packet.h"
#include "scene/EventManager.h"

using namespace gametest;

namespace {

// The result follows link order, so comparing it with a literal vector checks membership and order
// together. The pointers are borrowed from the tree.
std::vector<QelBase*> childrenOf(QelBase* parent) {
    std::vector<QelBase*> children;
    for (BasicLink* node = parent->firstChild; node; node = node->next)
        children.push_back(static_cast<QelBase*>(node));
    return children;
}

} // namespace

using NewWorld = GameWorld;

TEST_F(NewWorld, HoldsTheRootThePlayerListAndTheControllerWithItsScreensListsAndEditor) {
    // An ASSERT, because the lines below dereference root.
    ASSERT_EQ(childrenOf(server), std::vector<QelBase*>{root});
    EXPECT_EQ(root->objectUID, 1);
    ASSERT_NE(root->playerInfoList, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(childrenOf(root), (std::vector<QelBase*>{root->playerInfoList, controller}));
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
    ASSERT_EQ(lists.size(), 18u);
    for (int i = 0; i < GameController::LIST_COUNT; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_STREQ(GameController::listName(i), order[i]);
        EXPECT_EQ(*controller->listAt(i), lists[i]);
        EXPECT_EQ(lists[i]->getRuntimeClass(), QelBase::classDescriptor());
        // Number 1 is the root's, so a larger one shows that the list has a number of its own.
        EXPECT_GT(lists[i]->objectUID, 1);
        EXPECT_EQ(lists[i]->firstChild, nullptr);
    }
    EXPECT_EQ(controller->objectList, lists[4]);
    EXPECT_EQ(controller->proxyList, lists[12]);

    // Everything in the tree is mapped, and nothing else.
    EXPECT_EQ(server->objectMap.size(), 3u + 4u + 18u);
    for (const auto& [id, object] : server->objectMap)
        EXPECT_TRUE(object == root || object->isDescendantOf(root)) << id;
}

TEST_F(NewWorld, SavedAndLoadedIntoAFreshServerGivesTheSameTree) {
    frame();
    std::unique_ptr<Packet> state(server->createStatePacket(5));
    const std::string saved = describeWorld(server);

    MyServer* fresh = newServer();
    ASSERT_TRUE(fresh->loadState(state.get()));
    EXPECT_EQ(describeWorld(fresh), saved);
    // The loaded controller's pointers lead to the loaded objects.
    GameController* loaded = static_cast<MyRootObject*>(fresh->root)->gameController;
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, controller);
    EXPECT_EQ(loaded->parent, fresh->root);
    EXPECT_EQ(loaded->contextGame->parent, loaded);
    EXPECT_EQ(loaded->proxyList->parent, loaded->contextGame);
    // With equal counters, the next object made on either server would get the same number.
    EXPECT_EQ(fresh->nextObjectUID, server->nextObjectUID);
    // Cleared first, so that the current role does not go on naming a server that is being
    // deleted.
    NetRole::setCurrent(nullptr);
    delete fresh;
}

TEST_F(NewWorld, AnOpenOverlayTravelsWithTheStateAndGoesWithTheWorld) {
    // Escape opens the pause menu, the overlay that the rest of the test follows into the second
    // server.
    frame({key::DIK_ESCAPE}, {});
    Context* pause = root->getOverlay();
    ASSERT_NE(pause, nullptr);
    std::unique_ptr<Packet> state(server->createStatePacket(5));

    MyServer* fresh = newServer();
    ASSERT_TRUE(fresh->loadState(state.get()));
    EXPECT_EQ(describeWorld(fresh), describeWorld(server));
    MyRootObject* loadedRoot = static_cast<MyRootObject*>(fresh->root);
    NetRole::setCurrent(fresh);
    Context* loaded = loadedRoot->getOverlay();
    ASSERT_NE(loaded, nullptr);
    // A different object with the same number: the overlay was rebuilt from the packet, not shared
    // between the servers.
    EXPECT_NE(loaded, pause);
    EXPECT_EQ(loaded->getRuntimeClass(), OverlayPauseMenu::classDescriptor());
    EXPECT_EQ(loaded->objectUID, pause->objectUID);
    EXPECT_EQ(loaded->parent, nullptr);
    // The overlay, held by the root but in no list, is deleted once with the world.
    NetRole::setCurrent(nullptr);
    delete fresh;
}

TEST_F(NewWorld, TheServerIsTheRoleThroughWhichInputEventsAreDelivered) {
    // The event manager has to exist before the second server is made, since pRole is expected to
    // name that server straight afterwards.
    engine->eventManager = new EventManager();
    MyServer* second = newServer();
    EXPECT_EQ(engine->eventManager->pRole.get(), second);
    NetRole::setCurrent(nullptr);
    delete second;
    // The reference empties itself when the server it names is destroyed, so no event can reach a
    // dead role.
    EXPECT_EQ(engine->eventManager->pRole.get(), nullptr);
}
