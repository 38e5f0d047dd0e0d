/*
 * Runs an editing session on a1 without a window and reads back what it did. The shipped bytes are
 * written to the working folder and loaded into a TestEnvironment, after which keys arrive through
 * step, one ticked frame at a time. Loading and switching between play and editing replace the
 * server, so the helpers reach the level through env->server at each call, and follow points the
 * global role and context at it after each tick. Objects are placed by opening the class list,
 * filling in the construct call and letting the row build the instance. Drawings are captured by
 * swapping the engine's device and listening to its draws.
 */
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
#include "game/editor/GUIProperty.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/Terrain.h"
#include "game/pig/PigVisuals.h"
#include "game/world/A99Object.h"
#include "game/world/EditorObject.h"
#include "game/world/MyRootObject.h"
#include "game/world/RenderProxy.h"
#include "menu/ContextManager.h"
#include "net/RPC.h"
#include "object/Event.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPCBase.h"
#include "object/Resources.h"
#include "render/DrawnVertices.h"
#include "render/NullGraphics.h"
#include "render/Skin.h"
#include "scene/Context.h"

namespace gametest {

namespace {

// Matched by argument name alone, so one entry serves each class whose construct call has an
// argument of that name. The value is text for the property to parse, except "ground", which is
// replaced by a pointer.
struct DesignersArgument {
    const char* argument;
    const char* value; // "ground": the level's own terrain
};
const DesignersArgument DESIGNERS_ARGUMENTS[] = {
    {"_segments", "64"},     {"_segmentWidth", "16"}, {"_pTerrain", "ground"},       {"_pSkinRefQuad", "deco-grass:0"},
    {"_skinSegments", "64"}, {"_skinFlags", "28"},    {"_pRefQuad", "deco-grass:0"},
};

// The null device that keeps the matrix last loaded, so that a draw's vertices can be put into
// the world.
class MatrixKeepingGraphics : public NullGraphics {
public:
    // Loading replaces the kept matrix and drawing leaves it alone, so a listener called during a
    // draw reads the matrix that draw uses.
    void loadIdentity() override { current = Matrix(); }
    void loadMatrix(const Matrix& m) override { current = m; }
    Matrix current;
};

// The pictures of the draws seen while it lives, their vertices in the world by the device's
// matrix.
class PicturesDrawn : public DrawnVertices {
public:
    // Registers itself as the draw listener and keeps the one it displaced, which the destructor
    // puts back. Listeners must therefore end in the reverse order of their creation.
    explicit PicturesDrawn(MatrixKeepingGraphics* graphics) : graphics(graphics), previous(DrawnVertices::set(this)) {}
    ~PicturesDrawn() { DrawnVertices::set(previous); }
    // A copy's destructor would put the previous listener back while the original was still meant
    // to be listening.
    PicturesDrawn(const PicturesDrawn&) = delete;
    PicturesDrawn& operator=(const PicturesDrawn&) = delete;

    void drawn(const VertexBuffer&, Texture* texture, int, int, int) override {
        if (!texture)
            return;
        // A texture of no resource is a font's: the editor's lettering.
        const std::string name = resourceNameOf(texture).c_str();
        // rfind with position 0 tests only the start of the name: "editor-x" is left out,
        // "my-editor" is kept.
        if (name.empty() || name.rfind("editor", 0) == 0)
            return;
        // Both lists grow together, so matrices[i] belongs to pictures[i].
        drawing.pictures.push_back(name);
        drawing.matrices.push_back(graphics->current);
        // Where the picture is drawn: the origin of the matrix it is drawn with.
        const V3 p = transformPoint(V3(0.0f, 0.0f, 0.0f), graphics->current);
        // The first picture sets both corners; otherwise the zeros they start with would pull the
        // world's origin into the box. Pictures at (100, 50, 0) and (80, 70, 0) give low (80, 50,
        // 0) and high (100, 70, 0).
        if (drawing.pictures.size() == 1)
            drawing.low = drawing.high = p;
        drawing.low = V3(std::min(drawing.low.x, p.x), std::min(drawing.low.y, p.y), std::min(drawing.low.z, p.z));
        drawing.high = V3(std::max(drawing.high.x, p.x), std::max(drawing.high.y, p.y), std::max(drawing.high.z, p.z));
    }

    DesignerLevel::Drawing drawing;

private:
    // Not owned; the device has to outlive this listener.
    MatrixKeepingGraphics* graphics;
    DrawnVertices* previous;
};

} // namespace

// The order matters: global is set before the base set-up runs, and the environment is made and
// loaded only once the context manager and the levels folder exist.
void DesignerLevel::SetUp() {
    application = std::make_unique<MyGlobal>();
    global = application.get();
    application->profileData.addProfile("Tester");
    GeneratedLevel::SetUp();
    // Whatever a level object or a screen of the level looks up by name (a message's font, say).
    addDataSetStandIns();
    global->contextManager = new ContextManager();
    const MemoryFile shipped(levelNumberToFile(numberOf("a1")));
    // Assigned with its length, since the level's bytes may hold zeros that would end a plain C
    // string early.
    shippedLevel.assign(reinterpret_cast<const char*>(shipped.data), shipped.size);
    std::filesystem::create_directories("levels");
    env = std::make_unique<TestEnvironment>();
    openShippedLevelAgain();
}

void DesignerLevel::openShippedLevelAgain() {
    u3test::writeFile("levels/a1.lev", shippedLevel);
    // A failed assertion leaves only this function, so the pig's place then keeps its earlier
    // value.
    ASSERT_TRUE(env->loadLevel("a1"));
    follow();
    // Remembered now because the pig may be deleted later, and besideThePig still needs a place to
    // offer.
    shippedPig = level()->findPig()->position;
}

// A pig at (200, 40, 0) gives (350, 100, 0). The live pig is preferred, so the place moves along
// with it.
V3 DesignerLevel::besideThePig() const {
    const A99Object* pig = level()->pigIfAny();
    return (pig ? pig->position : shippedPig) + V3(150.0f, 60.0f, 0.0f);
}

// The environment goes first, while the context manager, the application and the base fixture it
// was set up on still exist.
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

// Needed again after anything that replaces the server or changes the current role, drawing
// included; otherwise events would reach the wrong role.
void DesignerLevel::follow() {
    NetRole::setCurrent(env->server);
    engine->currentContext = level()->contextGame;
}

// Frame length, keys, frame number and clock are all set before the tick, so the frame sees them
// in agreement. The engine's delta and the clock advance by the same amount.
void DesignerLevel::step(double seconds, const std::vector<int>& keys, int modifiers) {
    engine.setFrameDelta(seconds);
    setKeys(keys, {}, modifiers);
    engine->frameCounter++;
    clock.advanceSeconds(seconds);
    env->tickContents(0.0, seconds);
    follow();
}

// The second frame carries no keys, which is what releases this one. A press therefore moves the
// level on by two frames.
void DesignerLevel::press(int key, int modifiers) {
    step(FRAME, {key}, modifiers);
    step(FRAME);
}

void DesignerLevel::dragOver(EditorObject* object, V3 from, V3 to, const std::vector<int>& keys) {
    Context* game = level()->contextGame;
    game->mouseWorldPosPrev = from;
    game->mouseWorldPos = to;
    // Kept consistent with the two positions: from (10, 0, 0) to (25, 5, 0) is a delta of (15, 5,
    // 0). The pointer stays at the end point afterwards.
    game->mouseWorldDelta = to - from;
    send(object, EVENT_DRAG, keys);
}

void DesignerLevel::stepFor(double seconds, double frameLength) {
    // A part of a frame counts as a whole one: 0.25 s in frames of 0.1 s runs three. The frame
    // length must be above zero or the loop never ends.
    for (double t = 0.0; t < seconds; t += frameLength)
        step(frameLength);
}

bool DesignerLevel::switchTo(bool editing) {
    // The grave key toggles, so pressing it when already in the wanted mode would leave that mode.
    if (env->server->bEditing == editing)
        return true;
    // Counted before the key so that a failure quotes just the lines this switch added.
    const size_t lines = consoleLines().size();
    press(key::DIK_GRAVE);
    if (env->server->bEditing != editing) {
        ADD_FAILURE() << "the environment did not switch to " << (editing ? "editing" : "play") << ":\n" << said(lines);
        return false;
    }
    return true;
}

EditorObject* DesignerLevel::objectWithId(int32_t id, const std::string& className) const {
    // Null also stands for an object waiting to be deleted though still in the map. The class name
    // must match exactly, so an object of a derived class is not found under its base's name.
    const auto found = env->server->objectMap.find(id);
    if (found == env->server->objectMap.end() || found->second->pendingDelete ||
        (!className.empty() && found->second->getRuntimeClass()->typeName != className.c_str()))
        return nullptr;
    return dynamic_cast<EditorObject*>(found->second);
}

DesignerLevel::Drawing DesignerLevel::drawingOf(EditorObject* object) {
    MatrixKeepingGraphics graphics;
    QelGraphics* before = engine->graphics;
    engine->graphics = &graphics;
    // Drawn wherever the camera looks, as the designer sees it when looking there.
    Context* screen = engine->currentContext;
    engine->currentContext = nullptr;
    // Declared after the device, so it is destroyed first and its pointer to the device stays
    // valid. An object without a proxy leaves the drawing empty, its box at zero.
    PicturesDrawn seen(&graphics);
    if (object->proxy)
        object->proxy->render();
    engine->currentContext = screen;
    engine->graphics = before;
    return seen.drawing;
}

GUIPropertyClass* DesignerLevel::classRow(const std::string& className) {
    press(key::DIK_F1);
    // A lambda cannot name itself, so it is passed to itself as an argument to search the tree
    // depth first.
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
    // Set after the F1 frames, so that the pointer is at the placing spot when the caller goes on
    // to place.
    level()->contextGame->mouseWorldPos = besideThePig();
    return row;
}

EditorObject* DesignerLevel::place(const std::string& className) {
    GUIPropertyClass* row = classRow(className);
    if (!row)
        return nullptr;
    // The arguments go in before placeInstance, which builds the object with them. A class without
    // a construct call is placed as it is.
    if (Property* call = static_cast<PropertyClass*>(row->getProperty())->findConstructor())
        giveDesignersArguments(call);
    return dynamic_cast<EditorObject*>(row->placeInstance());
}

void DesignerLevel::giveDesignersArguments(Property* call) {
    for (BasicLink* node = call->firstChild; node; node = node->next) {
        Property* argument = static_cast<Property*>(node);
        for (const DesignersArgument& a : DESIGNERS_ARGUMENTS) {
            // Arguments the table does not name keep their defaults.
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
    // The call found below belongs to this container, so it must run before the container is
    // released at the end of the function.
    std::unique_ptr<PropertyContainer> properties(object->getProperties());
    PropertyRPCBase* call = nullptr;
    for (BasicLink* node = properties->firstChild; node; node = node->next)
        if (Property* p = static_cast<Property*>(node); p->flags & PROP_CONSTRUCTOR)
            call = static_cast<PropertyRPCBase*>(p);
    ASSERT_NE(call, nullptr);
    giveDesignersArguments(call);
    call->getRPC()->execute();
}

// The class must be one of the level objects, as the cast is unchecked. Sorting by id makes the
// order independent of the map's.
std::vector<EditorObject*> DesignerLevel::objectsOf(const std::string& className) const {
    std::vector<EditorObject*> found;
    for (const auto& [id, object] : env->server->objectMap)
        if (object->getRuntimeClass()->typeName == className.c_str() && !object->pendingDelete)
            found.push_back(static_cast<EditorObject*>(object));
    std::sort(found.begin(), found.end(),
              [](const QelBase* a, const QelBase* b) { return a->objectUID < b->objectUID; });
    return found;
}

// A class with no live object has no entry instead of a zero, so counts taken before and after a
// reload can be compared directly.
std::map<std::string, size_t> DesignerLevel::objectCounts() const {
    std::map<std::string, size_t> counts;
    for (const auto& [id, object] : env->server->objectMap)
        if (IS_KIND_OF(object, EditorObject) && !object->pendingDelete)
            ++counts[object->getRuntimeClass()->typeName.c_str()];
    return counts;
}

EditorObject* DesignerLevel::shippedGround() const {
    // A terrain placed but not yet built has no segments and is passed over.
    for (BasicLink* node = level()->objectList->firstChild; node; node = node->next)
        if (auto* t = dynamic_cast<Terrain*>(static_cast<QelBase*>(node)); t && t->segments > 0)
            return t;
    return nullptr;
}

std::vector<std::string> figureParts(const PigVisuals* figure) {
    const auto named = [](const Skin* skin) { return skin ? std::string(resourceNameOf(skin).c_str()) : "none"; };
    const auto frames = [&named](const Skin* skin) {
        const std::string name = named(skin);
        // "deco-grass:0" becomes "deco-grass"; a name without a colon, "none" included, stays
        // whole because substr then runs to the end.
        return name.substr(0, name.find(':'));
    };
    return {named(figure->pSkin),           frames(figure->tailPart.pSkin),  frames(figure->eyesPart.pSkin),
            frames(figure->lidsPart.pSkin), frames(figure->mouthPart.pSkin), named(figure->detailPart.pSkin),
            named(figure->hatPart.pSkin),   named(figure->legFrontA.pSkin),  named(figure->legFrontB.pSkin),
            named(figure->legBackA.pSkin),  named(figure->legBackB.pSkin)};
}

// The start is a line count taken earlier: from 3 with five lines gives the last two, and a start
// at or past the end gives an empty string.
std::string DesignerLevel::said(size_t from) const {
    std::string out;
    const std::vector<std::string> all = consoleLines();
    for (size_t i = from; i < all.size(); ++i)
        out += all[i] + "\n";
    return out;
}

std::vector<GUIProperty*> DesignerLevel::rows() const {
    std::vector<GUIProperty*> out;
    // A row is added before its children, which gives the order from top to bottom.
    const auto walk = [&out](QelBase* at, const auto& self) -> void {
        if (auto* row = dynamic_cast<GUIProperty*>(at))
            out.push_back(row);
        for (BasicLink* node = at->firstChild; node; node = node->next)
            self(static_cast<QelBase*>(node), self);
    };
    walk(levelEditor()->sheetRoot, walk);
    return out;
}

std::string DesignerLevel::rowName(const GUIProperty* row) {
    std::string name = row->getProperty() ? row->getProperty()->name.c_str() : "?";
    for (const QelBase* up = row->parentObject(); up; up = up->parentObject()) {
        const auto* above = dynamic_cast<const GUIProperty*>(up);
        // Stops at the row whose parent is no row, leaving the sheet's top row out. For "state"
        // below "StateBase" below the top row, the first turn gives "StateBase.state" and the
        // second ends the loop.
        if (!above || !dynamic_cast<const GUIProperty*>(above->parentObject()))
            break;
        name = std::string(above->getProperty()->name.c_str()) + "." + name;
    }
    return name;
}

// Where rows share a name, the topmost is returned.
GUIProperty* DesignerLevel::rowNamed(const std::string& name) const {
    for (GUIProperty* row : rows())
        if (rowName(row) == name)
            return row;
    return nullptr;
}

} // namespace gametest
