/*
 * Builds on the headless fixture so that tests can run on levels read from the archive. SetUp()
 * prepares the pictures and the file manager first, because load() reads through them; load() then
 * swaps in a new server and points root and controller at its world. terrain() and groundAt()
 * search whichever level is current.
 */
#include "GeneratedLevel.h"

#include <string>

#include "LevelDescriptions.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"
#include "game/geometry/Terrain.h"
#include "language/LevelTexts.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace gametest {

void GeneratedLevel::SetUp() {
    HeadlessLevel::SetUp();
    standIns = addStandInPictures(*resources);
    // The fixture's own small editor pictures would shrink the danger areas, which are the area
    // picture scaled: they take the size the game loads.
    for (const char* name : {"editor_areas", "editor_icons", "editor_circle", "editor_arrow", "editor_symbols"}) {
        Texture* loaded = static_cast<Texture*>(resources->find(name, true));
        // Only the size is copied, skin by skin, under names such as "editor_areas:0"; an index
        // the fixture has no skin for is passed over.
        for (size_t i = 0; i < loaded->skins.size(); ++i)
            if (Skin* own = static_cast<Skin*>(resources->find(std::string(name) + ":" + std::to_string(i), false))) {
                own->width = loaded->skins[i]->width;
                own->height = loaded->skins[i]->height;
            }
    }
    files = std::make_unique<FileManager>();
    files->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
    engine->fileManager = files.get();
}

// The base class goes first, while the file manager is still in place; the engine's pointer is
// cleared before files is destroyed with the fixture.
void GeneratedLevel::TearDown() {
    HeadlessLevel::TearDown();
    engine->fileManager = nullptr;
}

int GeneratedLevel::numberOf(const std::string& name) {
    const auto& levels = levelgen::levelDescriptions();
    for (size_t i = 0; i < levels.size(); ++i)
        if (name == levels[i].name)
            return static_cast<int>(i);
    return -1;
}

// A failed ASSERT leaves only this method, so callers check HasFatalFailure() before using
// controller, which is renewed only after a successful load.
void GeneratedLevel::load(int number, bool editing) {
    const UString name = levelNumberToFile(number);
    ASSERT_TRUE(files->exists(name)) << name.c_str() << " is not in the archive";
    MemoryFile file(name);
    // Cleared first, so that the current role does not point at a deleted server.
    NetRole::setCurrent(nullptr);
    delete server;
    server = newServer();
    server->bEditing = editing;
    UString error;
    ASSERT_TRUE(server->loadLevel(name, file.data, file.size, &error)) << error.c_str();
    NetRole::setCurrent(server);
    root = static_cast<MyRootObject*>(server->root);
    controller = root->gameController;
    engine->currentContext = controller->contextGame;
}

Terrain* GeneratedLevel::terrain() {
    for (QelBase* child : children(controller->objectList))
        if (Terrain* t = dynamic_cast<Terrain*>(child))
            return t;
    return nullptr;
}

float GeneratedLevel::groundAt(float x) {
    float top = 0.0f;
    terrain()->getHeightAt(x, &top, nullptr, nullptr);
    return top;
}

} // namespace gametest
