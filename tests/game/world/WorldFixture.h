#pragma once
// A level world inside the game's server on the emulated loopback, on a fake clock and a bare
// engine object with input and the language table, and the helpers its tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeClock.h"
#include "ScopedQel.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"

class NetRole;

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

// The class registry as the program builds it, with the test's own level object.
void registerClasses();

// The tree below an object as text: classes, ids, the values of its properties (pointers as
// the ids of their targets) and its children in order, without the time spent in each state.
std::string describeTree(QelBase* object);
// The world of a role, with the role current meanwhile.
std::string describeWorld(NetRole* role);

class GameWorld : public ::testing::Test {
protected:
    static constexpr double FRAME = 0.06; // longer than the network interval: every frame a network tick

    void SetUp() override;
    void TearDown() override;

    // A new server on its own emulated endpoint, its world not yet started.
    MyServer* newServer();
    // One frame of the server with these keys down now and these down in the previous frame.
    void frame(const std::vector<int>& down = {}, const std::vector<int>& downBefore = {}, int modifiers = 0);
    void setKeys(const std::vector<int>& down, const std::vector<int>& downBefore, int modifiers);
    // A level object with its proxy, in the object list.
    DrawnThing* addThing(const std::string& name);
    // How many mapped objects of the server are of the class.
    int countMapped(const RuntimeClass* c) const;

    u3test::FakeClock clock{1000 * 1000};
    u3test::ScopedQel engine{true};
    MyServer* server = nullptr;
    MyRootObject* root = nullptr;
    GameController* controller = nullptr;
};

} // namespace gametest
