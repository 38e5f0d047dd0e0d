// Remote calls that a client receives from its server: what a peer sends must never take the
// client into the fatal path.
#include <functional>
#include <utility>
#include <vector>

#include "WorldTestHelpers.h"
#include "game/screens/ContextHUD.h"
#include "game/world/A99Object.h"
#include "game/world/LevelContents.h"
#include "game/world/LevelRandom.h"
#include "game/world/MyClient.h"
#include "game/world/RPC_MyRootObject_addSystemMessage.h"
#include "language/Language.h"
#include "net/NetConnection.h"

using namespace gametest;

namespace {

// A server with a drawn level and a real client joined to it over a network connection. Tests make
// calls on the server's controller, let steps deliver them, and look at the client's own copies of
// the controller and HUD.
class PeerCalls : public DrawnLevel {
protected:
    void SetUp() override {
        DrawnLevel::SetUp();
        // The client prepares the level it receives for play: the season's hills.
        for (const char* name : {"hillsA-spring:0", "hillsB-spring:0"})
            addSkin(name);
        // A client plays only a level with its pig and its house.
        addDataSetStandIns();
        // Each object is made from the class that the level contents name, then registered, put in
        // its list and constructed, in that order. This happens before the client starts, so the
        // level it receives already has both.
        for (auto [made, list] : {std::pair{GameController::contents->pigClass(), controller->pigList},
                                  std::pair{GameController::contents->houseClass(), controller->houseList}}) {
            auto* object = static_cast<A99Object*>(QelBase::createObject(made));
            server->registerObject(object, 0);
            list->netAdd(object);
            object->local_construct();
        }
        client = new MyClient("BramboXmasdemo", 1.11, "Visitor", 2);
        // The loopback address keeps the traffic on this machine, and port 0 leaves the choice of
        // a free port to the system.
        client->connection = new NetConnection(NetAddress(0x7F000001u, 0));
        client->bOwnsConnection = true;
        client->start(server->connection->address);
        // Joining takes several exchanges, so steps run until the first message has been handled
        // and a root exists, 200 at most. A failure here keeps the test body from running.
        ASSERT_TRUE(runUntil([&] { return !client->bFirstMessage && client->root; }, 200));
        clientController = static_cast<MyRootObject*>(client->root)->gameController;
        ASSERT_NE(clientController, nullptr);
        clientHUD = static_cast<ContextHUD*>(clientController->contextHUD);
        ASSERT_NE(clientHUD, nullptr);
    }
    void TearDown() override {
        NetRole::setCurrent(nullptr);
        // The client goes before the base class takes down the server it is connected to.
        delete client;
        DrawnLevel::TearDown();
    }
    void step() {
        clock.advanceSeconds(FRAME);
        // The server ticks before the client, so what it sends can be picked up within the same
        // step.
        server->tick(0.0, FRAME);
        client->tick(clock.seconds(), FRAME);
        // Restored after the client's tick, so that calls made by the test body run in the
        // server's role.
        NetRole::setCurrent(server);
    }
    bool runUntil(const std::function<bool()>& done, int maxSteps) {
        for (int i = 0; i < maxSteps && !done(); ++i)
            step();
        // Asked once more after the loop, so a condition met by the very last step still counts.
        return done();
    }
    // The client's messenger 1 once the server's calls have arrived.
    UString shownOnClientAfterDelivery() {
        // A fixed number of steps, because a message that ought to be dropped leaves no event to
        // wait for.
        for (int i = 0; i < 10; ++i)
            step();
        return clientHUD->messenger1.getShownText();
    }

    MyClient* client = nullptr;
    GameController* clientController = nullptr;
    ContextHUD* clientHUD = nullptr;
};

} // namespace

TEST_F(PeerCalls, AMessageFromTheServerShowsOnTheClientOnly) {
    // A text id other than 0 picks the catalogue's text over the string passed along; with id 0
    // the string itself is shown.
    controller->sendSetMessage(1, Language::GO, "ignored", 5.0f);
    EXPECT_EQ(shownOnClientAfterDelivery(), "GO!");
    EXPECT_EQ(static_cast<ContextHUD*>(controller->contextHUD)->messenger1.getShownText(), "");

    // Addressed to a host number that is not this client's, so the earlier text has to stay.
    controller->sendSetMessagePrivate(static_cast<uint32_t>(client->hostUID) + 1, 1, 0, "someone else", 5.0f);
    EXPECT_EQ(shownOnClientAfterDelivery(), "GO!");
    controller->sendSetMessagePrivate(static_cast<uint32_t>(client->hostUID), 1, 0, "you", 5.0f);
    EXPECT_EQ(shownOnClientAfterDelivery(), "you");
}

TEST_F(PeerCalls, AMessageForAnUnknownMessengerOrTextIsDroppedAndTheClientGoesOn) {
    struct Case {
        const char* name;
        int32_t messenger;
        int32_t textID;
        bool isPrivate;
    };
    const Case cases[] = {
        {"messenger 3", 3, 0, false},
        {"messenger 0", 0, 0, false},
        {"messenger -1, private", -1, 0, true},
        {"text id past the catalogue", 1, Language::STRINGS_MAX, false},
        {"text id past the catalogue, private", 2, Language::STRINGS_MAX + 100, true},
    };
    // Numbering the follow-up texts makes each one different, so text left over from the previous
    // row cannot pass for a new delivery.
    int shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.isPrivate)
            controller->sendSetMessagePrivate(static_cast<uint32_t>(client->hostUID), c.messenger, c.textID, "bad",
                                              5.0f);
        else
            controller->sendSetMessage(c.messenger, c.textID, "bad", 5.0f);
        // Messenger 1 may still show the previous row's text, so only the bad text is ruled out.
        // Messenger 2 has to stay empty, as one row addresses it.
        EXPECT_NE(shownOnClientAfterDelivery(), "bad");
        EXPECT_EQ(clientHUD->messenger2.getShownText(), "");
        // The client is still connected and takes the next call.
        const UString next = formatString("after %d", ++shown);
        controller->sendSetMessage(1, 0, next, 5.0f);
        EXPECT_EQ(shownOnClientAfterDelivery(), next);
        EXPECT_EQ(client->getNodeCount(), 1);
    }
}

TEST_F(PeerCalls, ASystemMessageOnAClientIsLoggedAndIgnored) {
    RPC_MyRootObject_addSystemMessage call;
    call.target = root;
    call.message = "server going down";
    call.bBeep = true;
    // The call is sent to the client and then also run on the spot. The ordinary message after it
    // shows that the client is still receiving.
    call.send();
    call.execute();
    controller->sendSetMessage(1, 0, "still here", 5.0f);
    EXPECT_EQ(shownOnClientAfterDelivery(), "still here");
    EXPECT_EQ(client->getNodeCount(), 1);
}

// The level's seed reaches a connected client through the root's seed call: both levels then
// draw the same gameplay numbers, which are not those of an unseeded level.
TEST_F(PeerCalls, TheLevelSeedSeedsTheClientsLevelAlike) {
    server->seedLevel(4711);
    for (int i = 0; i < 10; ++i)
        step();
    // A generator that was never seeded serves as the control.
    LevelRandom unseeded;
    std::vector<uint32_t> onServer, onClient, fromUnseeded;
    for (int i = 0; i < 8; ++i) {
        // Both levels draw in step, so the sequences agree only if their generators stood at the
        // same point beforehand.
        onServer.push_back(controller->levelRandom.below(1000000));
        onClient.push_back(clientController->levelRandom.below(1000000));
        fromUnseeded.push_back(unseeded.below(1000000));
    }
    EXPECT_EQ(onClient, onServer);
    // Without this check, two levels that had both ignored the seed would pass as equal.
    EXPECT_NE(onServer, fromUnseeded);
}
