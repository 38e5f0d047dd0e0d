#pragma once
// The headless level: a game server with its level controller, run without a window, for the
// tests of level objects.
//
// Usage: derive the test's fixture from u3test::HeadlessLevel (or use it in TEST_F directly).
// After SetUp the server is the current role with an empty level loaded (emptyLevelState, not a
// new level, which comes with its default contents); `controller` holds the eighteen object
// lists (empty: no house, terrain, pig or playing-area hull; a test adds only what it needs, e.g.
// with addObject), and the level editor, in state 0. Then:
//   - frame() runs one server frame at FRAME seconds on the fake clock and advances the engine's
//     frame number; frameOf() one of another length (the engine's frame delta too), which the
//     level's world takes in steps of at most 0.01 s; setFrameNumber() sets the number directly.
//   - setKeys() writes this frame's and the previous frame's key tables and the modifier code;
//     setMouse() the game screen's mouse world position (previous and now); setEditing() the
//     role's edit flag (the editor exists, so the level is in edit mode while it is set).
//   - send()/pressKey() deliver an event to an object with keys held, as the event manager would.
//   - addSkin()/addFont()/addSound() register stand-ins under the names that the code looks up
//     (the menus' frames and font, for the in-game overlays, are there from the start);
//     nothing touches OpenGL or the sound device (the graphics device is the null one).
//   - consoleLines() and logLines() give the console's and the log's lines so far; playedSounds
//     records every one-shot sound a level object plays at itself (name, volume, pan, forced).
//   - the level editor can build its property sheets: the application (the fixture's own when
//     it set `global` before SetUp, else one of the level's) has the standard theme and fonts.
//   - draws records every vertex-buffer draw (type, texture, a copy of the vertices).
//   - countMapped() counts the server's objects of a class.
// The cosmetic source (rand()) and the level's gameplay generator are seeded with SEED in SetUp,
// and the engine's frame delta is FRAME.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "ScopedQel.h"
#include "TestSupport.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/V3.h"
#include "fx/ContextBlender.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "render/DrawnVertices.h"
#include "render/Vertex.h"
#include "scene/EventManager.h"

class A99Object;
class Console;
class Global;
class Packet;
class RuntimeClass;
class EditorObject;
class FontQuad;
class QelBase;
class Quad;
class Skin;
class Sound;
class Texture;

namespace u3test {

// The state of a level with its screens, its eighteen lists and its editor and nothing else, as
// a level file would bring it (read it with a server's loadState while its editing flag is set,
// so that the play-time set-up adds nothing). Made on a scratch server with the game's new-level
// contents switched off.
std::unique_ptr<Packet> emptyLevelState();

// Every vertex-buffer draw while it lives.
class RecordingVertexBuffers : public DrawnVertices {
public:
    struct Draw {
        int type;
        Texture* texture;
        std::vector<Vertex> vertices;
    };
    RecordingVertexBuffers();
    ~RecordingVertexBuffers();
    RecordingVertexBuffers(const RecordingVertexBuffers&) = delete;
    RecordingVertexBuffers& operator=(const RecordingVertexBuffers&) = delete;
    void clear() { draws.clear(); }
    void drawn(const VertexBuffer& buffer, Texture* texture, int type, int first, int count) override;

    std::vector<Draw> draws;

private:
    DrawnVertices* previous;
};

class HeadlessLevel : public ::testing::Test {
protected:
    // Longer than the network interval: every frame is a network tick too.
    static constexpr double FRAME = 0.06;
    static constexpr unsigned SEED = 1234;

    struct PlayedSound {
        std::string name;
        float volume;
        float pan;
        bool forced;
    };

    HeadlessLevel();
    ~HeadlessLevel() override;
    void SetUp() override;
    void TearDown() override;

    void frame(const std::vector<int>& down = {}, const std::vector<int>& downBefore = {},
               int modifiers = QelInput::MOD_NONE);
    // One server frame of the given length (the engine's frame delta too).
    void frameOf(double seconds, const std::vector<int>& down = {}, const std::vector<int>& downBefore = {});
    // A frame of FRAME seconds is cut to the engine's longest, 0.05 s, which the level's world
    // takes in five steps of 0.01 s.
    static constexpr int WORLD_STEPS_A_FRAME = 5;
    void setFrameNumber(int number);
    void setKeys(const std::vector<int>& down, const std::vector<int>& downBefore = {},
                 int modifiers = QelInput::MOD_NONE);
    void setMouse(V3 before, V3 now);
    void setEditing(bool on);
    // Sends the event to the object with these keys down now (and none before) and returns
    // whether it was handled.
    bool send(QelBase* object, int code, const std::vector<int>& keys = {}, int modifiers = QelInput::MOD_NONE);
    bool pressKey(QelBase* object, int key, int modifiers = QelInput::MOD_NONE, const std::vector<int>& held = {});

    Skin* addSkin(const std::string& name, float width = 32.0f, float height = 32.0f);
    // A blank image of its own texture, width by height pixels, such as a plant is cut from.
    Quad* addImage(const std::string& name, int width, int height);
    FontQuad* addFont(const std::string& name);
    Sound* addSound(const std::string& name);
    // The menus' frames and font, which the in-game overlays' panels and entries are made of.
    void addMenuStandIns();
    // A blank stand-in for every texture (with its frames), image (the minimaps), sound and font
    // of the data set's manifest that the level does not have yet, so code that looks resources
    // up by name (the level classes' constructors, the minimap overlay) finds them all.
    void addDataSetStandIns();
    // A second server on its own emulated endpoint, its world not yet loaded (loadState).
    MyServer* newServer();
    // A plain level object with its proxy in the object list, at the position.
    A99Object* addObject(V3 position = V3(0.0f, 0.0f, 0.0f));
    // A plain level object in the pig list, standing in for the pig (level objects' ticks ask
    // the controller for it).
    A99Object* addPig(V3 position = V3(0.0f, 0.0f, 0.0f));
    // How many objects of the class the server has mapped.
    int countMapped(const RuntimeClass* c) const;
    // Reads the number into the object's property of that name as a level file brings it (the
    // property's own read from a level's bytes); false when the read refused it or the object
    // has no such property.
    static bool readAsFileBrings(QelBase* object, const std::string& property, int32_t value);
    // The live children of a list, in order.
    std::vector<QelBase*> children(QelBase* list) const;

    std::vector<std::string> consoleLines() const;
    std::vector<std::string> logLines();

    ScopedAppData appData;
    FakeClock clock{1000 * 1000};
    ScopedQel engine{true};
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<EventManager> events;
    Console* console = nullptr;
    MyServer* server = nullptr;
    MyRootObject* root = nullptr;
    GameController* controller = nullptr;
    RecordingVertexBuffers draws;
    std::vector<PlayedSound> playedSounds;

private:
    class SoundsAt;
    std::unique_ptr<SoundsAt> soundsAt;
    // What the level editor's property sheet is made of: the application's standard theme and
    // fonts. A fixture that brings its own application gets them added to it; otherwise the
    // level has an application of its own while it lives.
    void addSheetStandIns();
    std::vector<std::unique_ptr<QelBase>> ownedResources;
    std::unique_ptr<Global> sheetApplication;
};

} // namespace u3test
