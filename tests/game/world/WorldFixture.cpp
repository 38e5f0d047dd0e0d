#include "WorldFixture.h"

#include <functional>
#include <memory>

#include "ClassRegistry.h"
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

static void describe(QelBase* object, const std::string& path, std::string& out) {
    out += path + " " + object->getRuntimeClass()->name + " id=" + std::to_string(object->objectUID) + "\n";
    std::unique_ptr<PropertyContainer> properties(object->getProperties());
    std::function<void(Property*, const std::string&)> values = [&](Property* list, const std::string& at) {
        for (BasicLink* node = list->firstChild; node; node = node->next) {
            Property* p = static_cast<Property*>(node);
            const std::string name = at + "/" + p->name;
            if (p->name == "timeInState")
                continue;
            if (IS_KIND_OF(p, PropertyPointer)) {
                QelBase* target = static_cast<PropertyPointer*>(p)->get();
                out += "  " + name + " -> " + std::to_string(target ? target->objectUID : 0) + "\n";
            } else {
                out += "  " + name + " = " + p->value2string() + "\n";
            }
            values(p, name);
        }
    };
    values(properties.get(), "");
    for (BasicLink* node = object->firstChild; node; node = node->next) {
        QelBase* child = static_cast<QelBase*>(node);
        describe(child, path + "/" + std::to_string(child->objectUID), out);
    }
}

std::string describeTree(QelBase* object) {
    std::string out;
    if (object)
        describe(object, "", out);
    return out;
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
    DrawnThing::drawLog.clear();
    server = newServer();
    ASSERT_TRUE(server->loadState(nullptr));
    root = static_cast<MyRootObject*>(server->root);
    controller = root->gameController;
    NetRole::setCurrent(server);
}

void GameWorld::TearDown() {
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
    for (const auto& [id, object] : server->objectMap)
        n += object->getRuntimeClass() == c;
    return n;
}

} // namespace gametest
