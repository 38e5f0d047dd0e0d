// Every class of the level editor's class list, placed as the designer places it in a shipped
// level in view of the pig: Ctrl+X on its row builds it with its construct call and places it, or
// says why it cannot. Beside it the same class as level files saved until now hold it: placed
// unbuilt, before any construct call. Both are then used as a designer uses them in the test
// environment: copied with Ctrl+V, played, saved, opened again and played again, and the unbuilt
// one is built with its construct call. Nothing of it may lose the level or end the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedLevel.h"
#include "TestSupport.h"
#include "WorldTestHelpers.h"
#include "app/LevelTable.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryFile.h"
#include "engine/QelInput.h"
#include "game/MyGlobal.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/Terrain.h"
#include "game/world/EditorObject.h"
#include "game/world/MyRootObject.h"
#include "game/world/RenderProxy.h"
#include "menu/ContextManager.h"
#include "object/LiveChildren.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPCBase.h"
#include "object/PropertySubObject.h"
#include "net/RPC.h"

namespace {

// The classes of the class list, by their names in the code: every level object the registry can
// make. Written out, since the registry is filled only in a fixture's set-up; the test
// TheTableNamesEveryClassOfTheList keeps it whole.
// clang-format off
const char* const CLASS_LIST[] = {
    "A99Object", "Apple", "Basket", "BasketA", "BasketB", "BasketC", "BasketD", "Bear", "Bee", "BendyFlower",
    "BezierDeform", "BezierDeformScroll", "BezierPath", "Butterfly", "Cargo", "ChickenCameo", "Compass",
    "DangerArea", "Drawbridge", "EditorObject", "Explodable", "ExplodableCenter", "Fence", "FishA", "FishB",
    "Frog", "Geyser", "Hedgehog", "Horse", "House", "HouseBack", "PathFollower", "PhysicsObject", "Pig",
    "PigVisuals", "Piglet", "Platform", "Rabbit", "Rotator", "Seesaw", "Snail", "Springboard", "Sweet",
    "SweetPath", "Switch", "Telescope", "Terrain", "TerrainDeco", "TriggerArea", "TriggerHint",
    "TriggerSecret", "Umbrella", "Vegetation", "VegetationBend", "Waterfall", "WingedHat", "WoodSign", "Worm",
};
// clang-format on

// The classes whose construct call builds from a picture that a fresh row of the list does not
// name: Ctrl+X on their row says so and places nothing.
const char* const BUILT_FROM_A_PICTURE[] = {"BendyFlower", "TerrainDeco", "Vegetation", "VegetationBend"};

// The arguments a designer gives a construct call before running it, where the defaults build
// nothing: a ground of 64 samples, a grass strip along the level's ground, a picture for what
// is cut from one. "ground" is the level's terrain.
struct ConstructArgument {
    const char* argument;
    const char* value;
};
const ConstructArgument CONSTRUCT_ARGUMENTS[] = {
    {"_segments", "64"},     {"_segmentWidth", "16"}, {"_pTerrain", "ground"},       {"_pSkinRefQuad", "deco-grass:0"},
    {"_skinSegments", "64"}, {"_skinFlags", "28"},    {"_pRefQuad", "deco-grass:0"},
};

} // namespace

class ClassListTable : public gametest::GeneratedLevel {
protected:
    void SetUp() override {
        application = std::make_unique<MyGlobal>();
        global = application.get();
        application->profileData.addProfile("Tester");
        GeneratedLevel::SetUp();
        global->contextManager = new ContextManager();
        // The designer's copy of a1 on the disk, where the test environment reads and saves it.
        const UString name = levelNumberToFile(numberOf("a1"));
        MemoryFile shipped(name);
        std::filesystem::create_directories("levels");
        u3test::writeFile("levels/a1.lev", std::string(reinterpret_cast<const char*>(shipped.data), shipped.size));
        env = std::make_unique<TestEnvironment>();
        ASSERT_TRUE(env->loadLevel("a1"));
        follow();
    }

    void TearDown() override {
        env.reset();
        delete global->contextManager;
        global->contextManager = nullptr;
        GeneratedLevel::TearDown();
        global = nullptr;
        application.reset();
    }

    GameController* level() const { return static_cast<MyRootObject*>(env->server->root)->gameController; }
    Editor* levelEditor() const { return static_cast<Editor*>(level()->editor); }
    // The game's screen is the one being drawn and ticked, as on the player's screen stack.
    void follow() {
        NetRole::setCurrent(env->server);
        engine->currentContext = level()->contextGame;
    }

    // One frame of the environment of the given length with the keys going down.
    void step(double seconds, const std::vector<int>& keys = {}, int modifiers = QelInput::MOD_NONE) {
        engine.setFrameDelta(seconds);
        setKeys(keys, {}, modifiers);
        engine->frameCounter++;
        clock.advanceSeconds(seconds);
        env->tickContents(0.0, seconds);
        follow();
    }
    // A key pressed for one frame and released on the next.
    void press(int key, int modifiers = QelInput::MOD_NONE) {
        step(FRAME, {key}, modifiers);
        step(FRAME);
    }

    // The objects of the class in the environment's level.
    std::vector<EditorObject*> objectsOf(const std::string& className) const {
        std::vector<EditorObject*> found;
        for (const auto& [id, object] : env->server->objectMap)
            if (object->getRuntimeClass()->typeName == className.c_str() && !object->pendingDelete)
                found.push_back(static_cast<EditorObject*>(object));
        std::sort(found.begin(), found.end(),
                  [](const QelBase* a, const QelBase* b) { return a->objectUID < b->objectUID; });
        return found;
    }

    // The class's row of the class list (F1), with the mouse beside the pig.
    GUIPropertyClass* listRow(const std::string& className) {
        press(key::DIK_F1);
        GUIPropertyClass* row = nullptr;
        for (BasicLink* node = levelEditor()->sheetRoot->firstChild; node && !row; node = node->next)
            row = findRow(static_cast<QelBase*>(node), className);
        if (!row) {
            ADD_FAILURE() << "the class list has no row for " << className;
            return nullptr;
        }
        const V3 pig = static_cast<A99Object*>(level()->pigList->firstChild)->position;
        level()->contextGame->mouseWorldPos = pig + V3(150.0f, 60.0f, 0.0f);
        return row;
    }
    static QelBase*& instanceOf(GUIPropertyClass* row) {
        return static_cast<PropertyClass*>(row->getProperty())->pInstance;
    }
    // The proxies in the level's proxy list that draw the object.
    size_t proxiesOf(const EditorObject* object) const {
        size_t n = 0;
        for (RenderProxy* proxy : liveChildren<RenderProxy>(level()->proxyList))
            n += proxy->pOwner == object;
        return n;
    }
    static GUIPropertyClass* findRow(QelBase* at, const std::string& className) {
        if (auto* row = dynamic_cast<GUIPropertyClass*>(at); row && row->getProperty()->name == className.c_str())
            return row;
        for (BasicLink* node = at->firstChild; node; node = node->next)
            if (GUIPropertyClass* row = findRow(static_cast<QelBase*>(node), className))
                return row;
        return nullptr;
    }

    // Switches to play, plays the level for a while at two frame lengths, and back to editing.
    void play(const std::string& className, size_t expected) {
        const size_t lines = consoleLines().size();
        press(key::DIK_GRAVE);
        ASSERT_FALSE(env->server->bEditing) << said(lines);
        // Play may add objects of its own (piglets follow the pig), never lose the designer's.
        EXPECT_GE(objectsOf(className).size(), expected);
        for (double seconds : {1.0 / 60, 1.0 / 30})
            for (double t = 0.0; t < 1.5; t += seconds)
                step(seconds);
        press(key::DIK_GRAVE);
        ASSERT_TRUE(env->server->bEditing) << said(lines);
    }

    // What each object of the class holds, as the designer sees it in its sheet: every value,
    // resources by name and other objects only as named or not (their ids are handed out anew
    // when a level is read), the constructor call left out, and the number of children.
    std::vector<std::string> described(const std::string& className) const {
        std::vector<std::string> out;
        for (EditorObject* object : objectsOf(className)) {
            std::unique_ptr<PropertyContainer> properties(object->getProperties());
            out.push_back(describe(properties.get()) + " children " + std::to_string(object->count()));
        }
        return out;
    }
    static std::string describe(Property* list) {
        std::string out;
        for (BasicLink* node = list->firstChild; node; node = node->next) {
            Property* p = static_cast<Property*>(node);
            // Not the call, nor the clocks of the object's state, which run on while it is edited.
            if ((p->flags & PROP_CONSTRUCTOR) || p->name == "timeInState" || p->name == "stateLeft")
                continue;
            out += std::string(p->name.c_str()) + "=";
            if (auto* pointer = dynamic_cast<PropertyPointer*>(p); pointer && !(p->flags & PROP_RESOURCE))
                out += pointer->get() ? "set" : "null";
            else if (auto* embedded = dynamic_cast<PropertySubObject*>(p))
                out += std::to_string(embedded->pValue->count()) + " objects";
            else
                out += p->value2string().c_str();
            out += p->firstChild ? "{" + describe(p) + "} " : " ";
        }
        return out;
    }

    // Runs the object's construct call with what a designer gives it.
    void construct(EditorObject* object) {
        std::unique_ptr<PropertyContainer> properties(object->getProperties());
        PropertyRPCBase* call = nullptr;
        for (BasicLink* node = properties->firstChild; node; node = node->next)
            if (Property* p = static_cast<Property*>(node); p->flags & PROP_CONSTRUCTOR)
                call = static_cast<PropertyRPCBase*>(p);
        ASSERT_NE(call, nullptr);
        for (BasicLink* node = call->firstChild; node; node = node->next) {
            Property* argument = static_cast<Property*>(node);
            for (const ConstructArgument& a : CONSTRUCT_ARGUMENTS) {
                if (argument->name != a.argument)
                    continue;
                if (std::string(a.value) == "ground")
                    static_cast<PropertyPointer*>(argument)->updatePointer(shippedGround());
                else
                    argument->string2value(a.value);
            }
        }
        call->getRPC()->execute();
    }
    // The level's own ground: the first terrain that has samples.
    Terrain* shippedGround() const {
        for (BasicLink* node = level()->objectList->firstChild; node; node = node->next)
            if (auto* t = dynamic_cast<Terrain*>(static_cast<QelBase*>(node)); t && t->segments > 0)
                return t;
        return nullptr;
    }

    std::string said(size_t from) const {
        std::string out;
        const std::vector<std::string> all = consoleLines();
        for (size_t i = from; i < all.size(); ++i)
            out += all[i] + "\n";
        return out;
    }

    std::unique_ptr<MyGlobal> application;
    std::unique_ptr<TestEnvironment> env;
};

class ClassListObjects : public ClassListTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClassListObjects, ArePlacedBuiltAndTheirUnbuiltFormsOfOldFilesStayUsable) {
    const std::string name = GetParam();
    const size_t lines = consoleLines().size();
    // The level's own objects of the class.
    const size_t shipped = objectsOf(name).size();

    // Ctrl+X on the row builds the instance and places it, drawn by its one proxy; or, lacking
    // the picture it is built from, says so and keeps the instance, unbuilt, in the list.
    GUIPropertyClass* row = listRow(name);
    ASSERT_NE(row, nullptr);
    auto* prepared = static_cast<EditorObject*>(instanceOf(row));
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->getRuntimeClass()->typeName, name.c_str());
    pressKey(row, key::DIK_X, QelInput::MOD_CTRL);
    EditorObject* placed = nullptr;
    if (std::find(std::begin(BUILT_FROM_A_PICTURE), std::end(BUILT_FROM_A_PICTURE), name) !=
        std::end(BUILT_FROM_A_PICTURE)) {
        EXPECT_EQ(instanceOf(row), prepared) << "nothing placed";
        EXPECT_EQ(prepared->proxy, nullptr) << "nothing built";
        EXPECT_EQ(objectsOf(name).size(), shipped);
        EXPECT_NE(said(lines).find("Not run: 'construct' of " + name + ": it names no"), std::string::npos)
            << said(lines);
    } else {
        ASSERT_EQ(instanceOf(row), nullptr) << said(lines);
        placed = prepared;
        ASSERT_NE(placed->proxy, nullptr) << "placed unbuilt";
        EXPECT_EQ(placed->proxy->parentObject(), level()->proxyList);
        EXPECT_EQ(proxiesOf(placed), 1u);
        EXPECT_EQ(objectsOf(name).size(), shipped + 1);
    }

    // Beside it, the class's instance as the list placed it until now, without its construct
    // call, as level files saved since hold it.
    GUIPropertyClass* again = listRow(name);
    ASSERT_NE(again, nullptr);
    auto* unbuilt = static_cast<EditorObject*>(instanceOf(again));
    instanceOf(again) = nullptr;
    gametest::placeUnbuilt(unbuilt, level()->contextGame->mouseWorldPos + V3(0.0f, -40.0f, 0.0f));
    ASSERT_EQ(unbuilt->proxy, nullptr);

    // Ctrl+V on each, as the designer copies it.
    const bool copies = !unbuilt->bUnduplicatable;
    const size_t count = shipped + (placed ? 2 : 1) * (copies ? 2 : 1);
    for (EditorObject* object : {placed, unbuilt})
        if (object)
            pressKey(object, key::DIK_V, QelInput::MOD_CTRL);
    ASSERT_EQ(objectsOf(name).size(), count) << said(lines);

    play(name, count);

    // Ctrl+Alt+S saves them, Ctrl+Alt+L opens the level again: they come back as saved, the
    // unbuilt ones unbuilt.
    const std::vector<std::string> saved = described(name);
    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    MyServer* before = env->server;
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_NE(env->server, before) << "the saved level was not opened again:\n" << said(lines);
    ASSERT_TRUE(env->server->bEditing);
    EXPECT_EQ(described(name), saved);

    play(name, count);

    // An unbuilt one read back is still built by its construct call, and the level still plays.
    std::vector<EditorObject*> unbuiltOnes;
    for (EditorObject* object : objectsOf(name))
        if (!object->proxy)
            unbuiltOnes.push_back(object);
    ASSERT_EQ(unbuiltOnes.size(), copies ? 2u : 1u);
    construct(unbuiltOnes.front());
    EXPECT_EQ(proxiesOf(unbuiltOnes.front()), 1u);
    play(name, count);
    EXPECT_EQ(said(lines).find("Could not"), std::string::npos) << said(lines);
}

INSTANTIATE_TEST_SUITE_P(, ClassListObjects, ::testing::ValuesIn(CLASS_LIST),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The table above is the class list that F1 shows, neither more nor less.
TEST_F(ClassListTable, TheTableNamesEveryClassOfTheList) {
    press(key::DIK_F1);
    std::vector<std::string> listed;
    for (BasicLink* node = levelEditor()->propertyRoot->firstChild->firstChild; node; node = node->next)
        listed.push_back(static_cast<Property*>(node)->name.c_str());
    std::vector<std::string> table(std::begin(CLASS_LIST), std::end(CLASS_LIST));
    std::sort(listed.begin(), listed.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(listed, table);
}
