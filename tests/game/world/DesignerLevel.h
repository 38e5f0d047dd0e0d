#pragma once
// A designer at work on the shipped level a1, headless: the designer's copy of a1 on the disk
// (./levels/a1.lev, below the fixture's temporary working folder), opened in the test
// environment as `edit a1` opens it, with the screen stack and an application of the game's.
// Keys go to the environment one frame at a time (step, press), as its screen sees them; the
// class list places objects built with the arguments a designer gives their construct call
// (place), and the call of an object placed unbuilt runs with them too (construct).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedLevel.h"
#include "engine/Matrix.h"
#include "engine/V3.h"
#include "engine/QelInput.h"
#include "game/MyGlobal.h"
#include "game/editor/TestEnvironment.h"

class Editor;
class EditorObject;
class PigVisuals;
class GUIProperty;
class GUIPropertyClass;
class GameController;
class Property;

namespace gametest {

// The classes of the editor's class list, by their names in the code: every level object the
// registry can make. Written out, since the registry is filled only in a fixture's set-up; the
// test ClassListTable.TheTableNamesEveryClassOfTheList keeps it whole.
// clang-format off
inline constexpr const char* DESIGNER_CLASSES[] = {
    "A99Object", "Apple", "Basket", "BasketA", "BasketB", "BasketC", "BasketD", "Bear", "Bee", "BendyFlower",
    "BezierDeform", "BezierDeformScroll", "BezierPath", "Butterfly", "Cargo", "ChickenCameo", "Compass",
    "DangerArea", "Drawbridge", "EditorObject", "Explodable", "ExplodableCenter", "Fence", "FishA", "FishB",
    "Frog", "Geyser", "Hedgehog", "Horse", "House", "HouseBack", "PathFollower", "PhysicsObject", "Pig",
    "PigVisuals", "Piglet", "Platform", "Rabbit", "Rotator", "Seesaw", "Snail", "Springboard", "Sweet",
    "SweetPath", "Switch", "Telescope", "Terrain", "TerrainDeco", "TriggerArea", "TriggerHint",
    "TriggerSecret", "Umbrella", "Vegetation", "VegetationBend", "Waterfall", "WingedHat", "WoodSign", "Worm",
};
// clang-format on

// The parts a pig or piglet is drawn with, in a fixed order (body, tail, eyes, lids, mouth, face
// detail, hat, four legs): the fixed ones by their pictures' names, the animated ones (tail,
// eyes, lids, mouth) by the frame list they show a frame of; "none" for a part without one.
std::vector<std::string> figureParts(const PigVisuals* figure);

class DesignerLevel : public GeneratedLevel {
public:
    // What a level object draws: the textures of its pictures by resource name, in the order
    // drawn, the matrix each is drawn with, and the box of the places in the world they are drawn
    // at (the origins of their matrices). The editor's own marks (icons, circles, arrows,
    // symbols), its lettering and untextured lines are not pictures and are left out.
    struct Drawing {
        std::vector<std::string> pictures;
        std::vector<Matrix> matrices;
        V3 low{0.0f, 0.0f, 0.0f};
        V3 high{0.0f, 0.0f, 0.0f};
        V3 middle() const { return (low + high) * 0.5f; }
    };

protected:
    void SetUp() override;
    void TearDown() override;

    GameController* level() const;
    Editor* levelEditor() const;
    // The environment's level is the current role's and its game screen the one being drawn
    // and ticked, as on the player's screen stack.
    void follow();
    // One frame of the environment of the given length with the keys going down.
    void step(double seconds, const std::vector<int>& keys = {}, int modifiers = QelInput::MOD_NONE);
    // A key pressed for one frame and released on the next.
    void press(int key, int modifiers = QelInput::MOD_NONE);
    // One frame of a drag over the object from one world point to another, with the keys held.
    void dragOver(EditorObject* object, V3 from, V3 to, const std::vector<int>& keys = {});
    // Frames of the given length for the given time, no key down.
    void stepFor(double seconds, double frameLength = FRAME);
    // Into play or back to editing with the grave key, as the designer switches (a new server
    // reads the level each time); false, with a failure, when the environment stayed.
    bool switchTo(bool editing);
    // The object of the environment's server with the id (level files keep the ids), when it is
    // of the class (any class when none is named); else null.
    EditorObject* objectWithId(int32_t id, const std::string& className = "") const;

    // What a level object draws through its proxy in the current mode (Drawing).
    Drawing drawingOf(EditorObject* object);

    // Where the class list places: beside the pig, or where the shipped level's pig stands when
    // the designer has deleted it.
    V3 besideThePig() const;
    // The class's entry in the class list (F1), which this opens anew, with the mouse beside the
    // pig; null when it has none.
    GUIPropertyClass* classRow(const std::string& className);
    // Ctrl+X on the class's entry once the designer's arguments are in its construct row: the
    // placed object, built by that call, or null.
    EditorObject* place(const std::string& className);
    // Fills in the construct call's arguments as a designer does where the defaults build
    // nothing: a ground of 64 samples, a grass strip along the level's own ground, a picture for
    // what is cut from one.
    void giveDesignersArguments(Property* call);
    // Runs the object's construct call with those arguments.
    void construct(EditorObject* object);
    // The objects of the class in the environment's level, in the order of their ids.
    std::vector<EditorObject*> objectsOf(const std::string& className) const;
    // How many level objects of each class the environment's level holds.
    std::map<std::string, size_t> objectCounts() const;
    // The level's own ground: the first terrain that has samples.
    EditorObject* shippedGround() const;
    // The shipped a1 written again over the designer's copy and opened anew, as SetUp opened it.
    void openShippedLevelAgain();

    // The console's lines from the given count on, one a line.
    std::string said(size_t from) const;

    // The rows of the sheet the editor shows, top to bottom.
    std::vector<GUIProperty*> rows() const;
    // A row's name below the sheet's top row: "scale.x", "StateBase.state".
    static std::string rowName(const GUIProperty* row);
    // The sheet's row of that name (rowName), or none.
    GUIProperty* rowNamed(const std::string& name) const;

    std::unique_ptr<MyGlobal> application;
    std::unique_ptr<TestEnvironment> env;
    std::string shippedLevel;
    V3 shippedPig;
};

} // namespace gametest
