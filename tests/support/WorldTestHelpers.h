#pragma once
// What the world's tests share beyond the headless level: a probe that counts its ticks and
// draws, a level object that logs its drawing, where a reshaped object's pictures belong, and
// the tree description of a role's world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/Matrix.h"
#include "game/world/EditorObject.h"

class NetRole;
class PropertyClass;
class TerrainDeco;

namespace gametest {

// Counts its ticks and renders.
class Probe : public QelBase {
public:
    void tick(double time, double dt) override {
        QelBase::tick(time, dt);
        ++ticks;
    }
    void render() override { ++renders; }
    int ticks = 0;
    int renders = 0;
};

// A level object that writes its name into drawLog when its proxy draws it, and answers the
// hit test with underMouse.
class DrawnThing : public EditorObject {
    U3_DECLARE_CLASS()
public:
    void renderObject() override;
    bool isMouseInside() override { return underMouse; }
    std::string name;
    bool underMouse = false;
    static std::vector<std::string> drawLog;
};

// Puts a level object, as its class makes it, into the current level at the point as the
// editor's class list placed objects before it built them: registered with the current role,
// post-replicated and added to its level list without its construct call, so that it has no
// proxy. Level files saved from the editor then hold objects so: a ground of no samples, a strip
// of no pairs, a path of no segments, objects that nothing draws.
void placeUnbuilt(EditorObject* object, V3 at);

// Where a strip is drawn in the world: the near and the far vertex of each of its pairs, in order.
std::vector<V3> drawnPairs(TerrainDeco* strip);
// The largest distance between the points of two lists at the same places; a huge one when the
// lists differ in length.
float farthestApart(const std::vector<V3>& a, const std::vector<V3>& b);

// Where the transform of a reshaped object puts what the object as it came draws with a matrix:
// the reshaped one's transform, times the inverse of the other's, times that matrix.
Matrix whereReshapedPuts(const Matrix& reshaped, const Matrix& asItCame, const Matrix& drawn);
// Whether two matrices place a picture alike in the plane: their axes within a ten-thousandth of
// their length (unless only the place counts), their origins within a hundredth of a unit.
::testing::AssertionResult placedAlike(const Matrix& drawn, const Matrix& expected, bool placeOnly = false);

// Types the text into the named argument of a class's construct call, as the designer types it
// into the class list; a test failure when the call has no such argument or refuses the text.
void typeConstructArgument(PropertyClass* entry, const char* argument, const std::string& text);

// The tree below an object as text: classes, ids, the values of its properties (pointers as
// the ids of their targets) and its children in order, without the time spent in each state
// and without embedded sub-objects.
std::string describeTree(QelBase* object);
// The world of a role, with the role current meanwhile.
std::string describeWorld(NetRole* role);

// The headless level with DrawnThing among its classes, for its tests only: the class leaves
// the registry again at the tear-down, so that the program's later tests meet the game's classes
// alone (the editor's class list shows every registered one).
class DrawnLevel : public u3test::HeadlessLevel {
protected:
    void SetUp() override;
    void TearDown() override;
    // A DrawnThing with its proxy, in the object list.
    DrawnThing* addThing(const std::string& name);
};

} // namespace gametest
