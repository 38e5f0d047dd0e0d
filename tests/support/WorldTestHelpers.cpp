/*
 * Gives the world tests their means to place level objects, measure where they are drawn and
 * compare whole worlds as text. The placement and matrix helpers stand alone, while DrawnLevel
 * adds a class to the registry around each test and makes objects of it that log their drawing.
 * Several helpers work on the current role or level, so one must be set before they are called.
 */
#include "WorldTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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

// The log is static and shared by all things, so its order is the order of drawing.
void DrawnThing::renderObject() { drawLog.push_back(name); }

Matrix whereReshapedPuts(const Matrix& reshaped, const Matrix& asItCame, const Matrix& drawn) {
    Matrix inverse;
    // ADD_FAILURE marks the test as failed but does not leave the function, so a matrix is still
    // returned.
    if (!Matrix::invert(inverse, asItCame))
        ADD_FAILURE() << "the transform of the object as it came has no inverse";
    const auto times = [](const Matrix& a, const Matrix& b) {
        Matrix m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += a.at(r, k) * b.at(k, c);
                m.at(r, c) = sum;
            }
        return m;
    };
    // The order matters: the inverse first cancels the old transform on its right, then the
    // reshaped one applies. If both transforms are equal, the result is the drawn matrix, up to
    // rounding.
    return times(times(reshaped, inverse), drawn);
}

::testing::AssertionResult placedAlike(const Matrix& drawn, const Matrix& expected, bool placeOnly) {
    // The tolerance grows with the largest expected axis component but never falls below that for
    // 1: a component of 300 allows 0.03, one of 0.5 still allows 0.0001.
    const float axes = std::max(
        {std::fabs(expected.m[0]), std::fabs(expected.m[1]), std::fabs(expected.m[4]), std::fabs(expected.m[5]), 1.0f});
    bool alike = std::fabs(drawn.m[12] - expected.m[12]) < 1e-2f && std::fabs(drawn.m[13] - expected.m[13]) < 1e-2f;
    if (!placeOnly)
        for (int i : {0, 1, 4, 5})
            alike = alike && std::fabs(drawn.m[i] - expected.m[i]) <= 1e-4f * axes;
    if (alike)
        return ::testing::AssertionSuccess();
    const auto text = [](const Matrix& m) {
        char out[160];
        std::snprintf(out, sizeof out, "axes (%.4f, %.4f) (%.4f, %.4f) at (%.2f, %.2f)", m.m[0], m.m[1], m.m[4], m.m[5],
                      m.m[12], m.m[13]);
        return std::string(out);
    };
    return ::testing::AssertionFailure() << "drawn with " << text(drawn) << ", where the transform puts it with "
                                         << text(expected);
}

// The object goes into its own homeList if it has one, otherwise into the level's objectList.
void placeUnbuilt(EditorObject* object, V3 at) {
    GameController* level = GameController::current();
    // The assertion returns from this helper only; the calling test goes on, with the object
    // neither registered nor placed.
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
    // The buffer holds local coordinates, two vertices to a pair, so a strip of three pairs gives
    // six world points.
    for (int i = 0; i < buffer.count; ++i)
        out.push_back(strip->local2world(V3(buffer.vertices[i].x, buffer.vertices[i].y, buffer.vertices[i].z)));
    return out;
}

float farthestApart(const std::vector<V3>& a, const std::vector<V3>& b) {
    // Large enough to exceed any sensible tolerance, so a plain distance check also catches a
    // wrong count. Two empty lists are 0 apart.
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
            // An empty string means that the text was accepted; otherwise it holds the reason for
            // the refusal.
            const UString why = p->string2value(text.c_str());
            EXPECT_TRUE(why.empty()) << "'" << text << "' typed into " << argument << " is refused: " << why.c_str();
            // Leaves at the first argument of that name, so the failure below is reached only when
            // none matched.
            return;
        }
    ADD_FAILURE() << "the construct call has no argument " << argument;
}

std::string describeTree(QelBase* object) {
    // An embedded sub-object is written as its address, which no copy shares.
    return u3test::describeTree(object, [](const Property* p) {
        // What is left out takes its nested properties with it, so differences inside an embedded
        // sub-object go unnoticed.
        return p->name == "timeInState" || dynamic_cast<const PropertySubObject*>(p) != nullptr;
    });
}

std::string describeWorld(NetRole* role) {
    NetRole* previous = NetRole::current();
    // The walk runs with this role current, and the former one is put back afterwards so that the
    // caller's role is unchanged. The role must not be null, as its root is read.
    NetRole::setCurrent(role);
    std::string text = describeTree(role->root);
    NetRole::setCurrent(previous);
    return text;
}

void DrawnLevel::SetUp() {
    u3test::registerClasses({}, {DrawnThing::classDescriptor()});
    // The log outlives each test's fixture, so entries of an earlier test must be cleared.
    DrawnThing::drawLog.clear();
    HeadlessLevel::SetUp();
}

// The level goes first, while DrawnThing is still registered; only then is the class removed and
// the registry sorted again.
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
    // This is the step that placeUnbuilt leaves out; it comes once the thing is registered with
    // the server and in the object list.
    thing->local_construct();
    return thing;
}

} // namespace gametest
