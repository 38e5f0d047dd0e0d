#include "WorldTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ClassRegistry.h"
#include "TreeDescription.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/TerrainSkin.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "object/Property.h"
#include "object/PropertyClass.h"
#include "object/PropertySubObject.h"
#include "object/RuntimeClassManager.h"

namespace gametest {

U3_IMPLEMENT_CLASS(DrawnThing, EditorObject, BasicLink)

std::vector<std::string> DrawnThing::drawLog;

void DrawnThing::renderObject() { drawLog.push_back(name); }

void placeUnbuilt(EditorObject* object, V3 at) {
    GameController* level = GameController::current();
    ASSERT_NE(level, nullptr);
    NetRole::current()->registerObject(object, 0);
    object->netPostReplicate();
    object->netPostReplicateGlobal();
    (object->homeList ? object->homeList : level->objectList)->add(object);
    object->setPosition(at);
}

std::vector<V3> drawnPairs(TerrainDeco* strip) {
    std::vector<V3> out;
    const VertexBuffer& buffer = strip->skin()->vertexBuffer;
    for (int i = 0; i < buffer.count; ++i)
        out.push_back(strip->local2world(V3(buffer.vertices[i].x, buffer.vertices[i].y, buffer.vertices[i].z)));
    return out;
}

float farthestApart(const std::vector<V3>& a, const std::vector<V3>& b) {
    if (a.size() != b.size())
        return 1e9f;
    float d = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, (a[i] - b[i]).length());
    return d;
}

void typeConstructArgument(PropertyClass* entry, const char* argument, const std::string& text) {
    Property* call = entry->findConstructor();
    ASSERT_NE(call, nullptr) << "no construct call";
    for (BasicLink* node = call->firstChild; node; node = node->next)
        if (auto* p = static_cast<Property*>(node); p->name == argument) {
            const UString why = p->string2value(text.c_str());
            EXPECT_TRUE(why.empty()) << "'" << text << "' typed into " << argument << " is refused: " << why.c_str();
            return;
        }
    ADD_FAILURE() << "the construct call has no argument " << argument;
}

std::string describeTree(QelBase* object) {
    // An embedded sub-object is written as its address, which no copy shares.
    return u3test::describeTree(object, [](const Property* p) {
        return p->name == "timeInState" || dynamic_cast<const PropertySubObject*>(p) != nullptr;
    });
}

std::string describeWorld(NetRole* role) {
    NetRole* previous = NetRole::current();
    NetRole::setCurrent(role);
    std::string text = describeTree(role->root);
    NetRole::setCurrent(previous);
    return text;
}

void DrawnLevel::SetUp() {
    u3test::registerClasses({}, {DrawnThing::classDescriptor()});
    DrawnThing::drawLog.clear();
    HeadlessLevel::SetUp();
}

void DrawnLevel::TearDown() {
    HeadlessLevel::TearDown();
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    registry->unregisterClass(DrawnThing::classDescriptor());
    registry->sortClasses();
}

DrawnThing* DrawnLevel::addThing(const std::string& name) {
    DrawnThing* thing = new DrawnThing();
    thing->name = name;
    server->registerObject(thing, 0);
    controller->objectList->netAdd(thing);
    thing->local_construct();
    return thing;
}

} // namespace gametest
