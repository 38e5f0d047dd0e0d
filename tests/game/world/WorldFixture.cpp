/*
 * Starts a server with a loaded level for each test, drives it frame by frame and turns its object
 * tree into comparable text. SetUp must succeed before the helpers are used, since they work on
 * the server and controller it stores. The current role is global state: SetUp and each frame
 * leave it at the server, and describeWorld only borrows it.
 */
#include "WorldFixture.h"

#include <functional>
#include <memory>

#include "ClassRegistry.h"
#include "TreeDescription.h"
#include "engine/QelInput.h"
#include "game/MyGlobal.h"
#include "language/Language.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "object/PropertyContainer.h"
#include "object/PropertyPointer.h"
#include "qel/QelClasses.h"

namespace gametest {

U3_IMPLEMENT_CLASS(DrawnThing, EditorObject, BasicLink)

std::vector<std::string> DrawnThing::drawLog;

void DrawnThing::renderObject() { drawLog.push_back(name); }

void registerClasses() {
    u3test::registerClasses({registerEngineClasses, +[] { MyGlobal().registerClasses(); }},
                            {DrawnThing::classDescriptor()});
}

std::string describeTree(QelBase* object) {
    return u3test::describeTree(object, [](const Property* p) { return p->name == "timeInState"; });
}

std::string describeWorld(NetRole* role) {
    NetRole* previous = NetRole::current();
    NetRole::setCurrent(role);
    std::string text = describeTree(role->root);
    NetRole::setCurrent(previous);
    return text;
}

void GameWorld::SetUp() {
    registerClasses();
    engine->network = new QelNetwork();
    engine->language = new Language();
    engine->language->setCurrentLanguage(0);
    engine.setFrameDelta(FRAME);
    // The log is static, so names drawn in an earlier test would otherwise still be in it.
    DrawnThing::drawLog.clear();
    server = newServer();
    // Fatal, because the next lines read through the root; TearDown still runs and deletes the
    // server.
    ASSERT_TRUE(server->loadState(nullptr));
    root = static_cast<MyRootObject*>(server->root);
    controller = root->gameController;
    NetRole::setCurrent(server);
}

void GameWorld::TearDown() {
    // Cleared first, so that the current role never points at a deleted server.
    NetRole::setCurrent(nullptr);
    delete server;
}

MyServer* GameWorld::newServer() {
    MyServer* s = new MyServer("BramboXmasdemo", 1.11, "Player", 2, 4);
    s->connection = new NetConnection(NetAddress(0x7F000001u, 0));
    s->bOwnsConnection = true;
    return s;
}

void GameWorld::setKeys(const std::vector<int>& down, const std::vector<int>& downBefore, int modifiers) {
    QelInput& input = engine.input();
    // Both tables start empty, so no key carries over from an earlier call. A key only in down
    // reads as just pressed, in both lists as held, only in downBefore as just released.
    for (int k = 0; k < key::KEY_COUNT; ++k)
        input.keys[k] = input.oldKeys[k] = 0;
    for (int k : down)
        input.keys[k] = 1;
    for (int k : downBefore)
        input.oldKeys[k] = 1;
    input.modifiers = modifiers;
}

void GameWorld::frame(const std::vector<int>& down, const std::vector<int>& downBefore, int modifiers) {
    setKeys(down, downBefore, modifiers);
    clock.advanceSeconds(FRAME);
    server->tick(0.0, FRAME);
    NetRole::setCurrent(server);
}

DrawnThing* GameWorld::addThing(const std::string& name) {
    DrawnThing* thing = new DrawnThing();
    thing->name = name;
    server->registerObject(thing, 0);
    controller->objectList->netAdd(thing);
    thing->local_construct();
    return thing;
}

int GameWorld::countMapped(const RuntimeClass* c) const {
    int n = 0;
    // Compares class descriptors by address, so objects of derived classes don't count: asking for
    // EditorObject leaves out a DrawnThing.
    for (const auto& [id, object] : server->objectMap)
        n += object->getRuntimeClass() == c;
    return n;
}

} // namespace gametest
