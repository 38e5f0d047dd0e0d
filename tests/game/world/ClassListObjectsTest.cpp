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

#include "DesignerLevel.h"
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

// The classes whose construct call builds from a picture that a fresh row of the list does not
// name: Ctrl+X on their row says so and places nothing.
const char* const BUILT_FROM_A_PICTURE[] = {"BendyFlower", "TerrainDeco", "Vegetation", "VegetationBend"};

} // namespace

class ClassListTable : public gametest::DesignerLevel {
protected:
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
};

class ClassListObjects : public ClassListTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClassListObjects, ArePlacedBuiltAndTheirUnbuiltFormsOfOldFilesStayUsable) {
    const std::string name = GetParam();
    const size_t lines = consoleLines().size();
    // The level's own objects of the class.
    const size_t shipped = objectsOf(name).size();

    // Ctrl+X on the row builds the instance and places it, drawn by its one proxy; or, lacking
    // the picture it is built from, says so and keeps the instance, unbuilt, in the list.
    GUIPropertyClass* row = classRow(name);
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
    GUIPropertyClass* again = classRow(name);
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

INSTANTIATE_TEST_SUITE_P(, ClassListObjects, ::testing::ValuesIn(gametest::DESIGNER_CLASSES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The table above is the class list that F1 shows, neither more nor less.
TEST_F(ClassListTable, TheTableNamesEveryClassOfTheList) {
    press(key::DIK_F1);
    std::vector<std::string> listed;
    for (BasicLink* node = levelEditor()->propertyRoot->firstChild->firstChild; node; node = node->next)
        listed.push_back(static_cast<Property*>(node)->name.c_str());
    std::vector<std::string> table(std::begin(gametest::DESIGNER_CLASSES), std::end(gametest::DESIGNER_CLASSES));
    std::sort(listed.begin(), listed.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(listed, table);
}
