#include "DesignerLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "app/LevelTable.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryFile.h"
#include "game/MyGlobal.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/Terrain.h"
#include "game/world/A99Object.h"
#include "game/world/EditorObject.h"
#include "game/world/MyRootObject.h"
#include "menu/ContextManager.h"
#include "net/RPC.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPCBase.h"

namespace gametest {

namespace {

struct DesignersArgument {
    const char* argument;
    const char* value; // "ground": the level's own terrain
};
const DesignersArgument DESIGNERS_ARGUMENTS[] = {
    {"_segments", "64"},     {"_segmentWidth", "16"}, {"_pTerrain", "ground"},       {"_pSkinRefQuad", "deco-grass:0"},
    {"_skinSegments", "64"}, {"_skinFlags", "28"},    {"_pRefQuad", "deco-grass:0"},
};

} // namespace

void DesignerLevel::SetUp() {
    application = std::make_unique<MyGlobal>();
    global = application.get();
    application->profileData.addProfile("Tester");
    GeneratedLevel::SetUp();
    // Whatever a level object or a screen of the level looks up by name (a message's font, say).
    addDataSetStandIns();
    global->contextManager = new ContextManager();
    const MemoryFile shipped(levelNumberToFile(numberOf("a1")));
    shippedLevel.assign(reinterpret_cast<const char*>(shipped.data), shipped.size);
    std::filesystem::create_directories("levels");
    env = std::make_unique<TestEnvironment>();
    openShippedLevelAgain();
}

void DesignerLevel::openShippedLevelAgain() {
    u3test::writeFile("levels/a1.lev", shippedLevel);
    ASSERT_TRUE(env->loadLevel("a1"));
    follow();
    shippedPig = level()->findPig()->position;
}

V3 DesignerLevel::besideThePig() const {
    const A99Object* pig = level()->pigIfAny();
    return (pig ? pig->position : shippedPig) + V3(150.0f, 60.0f, 0.0f);
}

void DesignerLevel::TearDown() {
    env.reset();
    delete global->contextManager;
    global->contextManager = nullptr;
    GeneratedLevel::TearDown();
    global = nullptr;
    application.reset();
}

GameController* DesignerLevel::level() const { return static_cast<MyRootObject*>(env->server->root)->gameController; }

Editor* DesignerLevel::levelEditor() const { return static_cast<Editor*>(level()->editor); }

void DesignerLevel::follow() {
    NetRole::setCurrent(env->server);
    engine->currentContext = level()->contextGame;
}

void DesignerLevel::step(double seconds, const std::vector<int>& keys, int modifiers) {
    engine.setFrameDelta(seconds);
    setKeys(keys, {}, modifiers);
    engine->frameCounter++;
    clock.advanceSeconds(seconds);
    env->tickContents(0.0, seconds);
    follow();
}

void DesignerLevel::press(int key, int modifiers) {
    step(FRAME, {key}, modifiers);
    step(FRAME);
}

GUIPropertyClass* DesignerLevel::classRow(const std::string& className) {
    press(key::DIK_F1);
    const auto find = [&className](QelBase* at, const auto& self) -> GUIPropertyClass* {
        if (auto* row = dynamic_cast<GUIPropertyClass*>(at); row && row->getProperty()->name == className.c_str())
            return row;
        for (BasicLink* node = at->firstChild; node; node = node->next)
            if (GUIPropertyClass* row = self(static_cast<QelBase*>(node), self))
                return row;
        return nullptr;
    };
    GUIPropertyClass* row = find(levelEditor()->sheetRoot, find);
    if (!row) {
        ADD_FAILURE() << "the class list has no row for " << className;
        return nullptr;
    }
    level()->contextGame->mouseWorldPos = besideThePig();
    return row;
}

EditorObject* DesignerLevel::place(const std::string& className) {
    GUIPropertyClass* row = classRow(className);
    if (!row)
        return nullptr;
    if (Property* call = static_cast<PropertyClass*>(row->getProperty())->findConstructor())
        giveDesignersArguments(call);
    return dynamic_cast<EditorObject*>(row->placeInstance());
}

void DesignerLevel::giveDesignersArguments(Property* call) {
    for (BasicLink* node = call->firstChild; node; node = node->next) {
        Property* argument = static_cast<Property*>(node);
        for (const DesignersArgument& a : DESIGNERS_ARGUMENTS) {
            if (argument->name != a.argument)
                continue;
            if (std::string(a.value) == "ground")
                static_cast<PropertyPointer*>(argument)->updatePointer(shippedGround());
            else if (const UString why = argument->string2value(a.value); !why.empty())
                ADD_FAILURE() << "the designer's argument '" << a.value << "' is refused: " << why;
        }
    }
}

void DesignerLevel::construct(EditorObject* object) {
    std::unique_ptr<PropertyContainer> properties(object->getProperties());
    PropertyRPCBase* call = nullptr;
    for (BasicLink* node = properties->firstChild; node; node = node->next)
        if (Property* p = static_cast<Property*>(node); p->flags & PROP_CONSTRUCTOR)
            call = static_cast<PropertyRPCBase*>(p);
    ASSERT_NE(call, nullptr);
    giveDesignersArguments(call);
    call->getRPC()->execute();
}

std::vector<EditorObject*> DesignerLevel::objectsOf(const std::string& className) const {
    std::vector<EditorObject*> found;
    for (const auto& [id, object] : env->server->objectMap)
        if (object->getRuntimeClass()->typeName == className.c_str() && !object->pendingDelete)
            found.push_back(static_cast<EditorObject*>(object));
    std::sort(found.begin(), found.end(),
              [](const QelBase* a, const QelBase* b) { return a->objectUID < b->objectUID; });
    return found;
}

std::map<std::string, size_t> DesignerLevel::objectCounts() const {
    std::map<std::string, size_t> counts;
    for (const auto& [id, object] : env->server->objectMap)
        if (IS_KIND_OF(object, EditorObject) && !object->pendingDelete)
            ++counts[object->getRuntimeClass()->typeName.c_str()];
    return counts;
}

EditorObject* DesignerLevel::shippedGround() const {
    for (BasicLink* node = level()->objectList->firstChild; node; node = node->next)
        if (auto* t = dynamic_cast<Terrain*>(static_cast<QelBase*>(node)); t && t->segments > 0)
            return t;
    return nullptr;
}

std::string DesignerLevel::said(size_t from) const {
    std::string out;
    const std::vector<std::string> all = consoleLines();
    for (size_t i = from; i < all.size(); ++i)
        out += all[i] + "\n";
    return out;
}

} // namespace gametest
