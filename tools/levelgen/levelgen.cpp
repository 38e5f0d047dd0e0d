// The level generator: builds the game's 32 levels from their descriptions and writes each as
// "<out>/levels/<name>.lev", with the minimap of each normal level as
// "<out>/gfx/minimap/mapNN.tga". It runs headless (no window, no sound device): pictures and
// sounds are stand-ins registered by name from the load list, which is all a level file names.
// The same descriptions give byte-identical files on every run.
//
// Every level is checked against the level rules (LevelRules.h): its description before it is
// built, the level as built before it is written, and each world's four levels together. A
// broken rule is reported as "levelgen: <level>: breaks the rule '<rule>': <what>", the level is
// not written, and the generator fails, which stops the build.
//
//   u3_levelgen <load list> <output folder>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelBuilder.h"
#include "LevelDescriptions.h"
#include "LevelRules.h"
#include "MinimapPainter.h"
#include "StandInResources.h"
#include "TgaWriter.h"
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/MyGlobal.h"
#include "game/editor/LevelFileWriter.h"
#include "game/editor/Editor.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/Language.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "net/QelNetwork.h"
#include "object/RuntimeClassManager.h"
#include "qel/Console.h"
#include "qel/QelClasses.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"
#include "scene/EventManager.h"

namespace {

// A fixed seed: anything random in a new level's contents comes out the same on every run.
constexpr unsigned SEED = 20261214;

bool report(const char* name, const std::vector<levelgen::Breach>& breaches) {
    for (const levelgen::Breach& breach : breaches)
        fprintf(stderr, "levelgen: %s: breaks the rule '%s': %s\n", name, breach.rule.c_str(), breach.what.c_str());
    return breaches.empty();
}

// Builds, checks and writes the level; what it holds goes to the world's rules.
bool makeLevel(const levelgen::LevelDescription& level, int number, const std::string& out,
               levelgen::Holdings& holdings) {
    if (!report(level.name, levelgen::validate(level)))
        return false;
    srand(SEED);
    MyServer server("BramboXmasdemo", 1.11, "Player", 2, 4);
    // The emulated loopback: the generator never opens a socket.
    server.connection = new NetConnection(NetAddress(0x7F000001u, 0));
    server.bOwnsConnection = true;
    server.bEditing = true;
    if (!server.loadState(nullptr)) {
        fprintf(stderr, "levelgen: %s: the new level could not be made\n", level.name);
        return false;
    }
    NetRole::setCurrent(&server);
    GameController* controller = static_cast<MyRootObject*>(server.root)->gameController;
    std::string error;
    bool made = levelgen::buildLevel(level, controller, error);
    // The editor saves the level under its name when a designer opens and saves it.
    if (Editor* editor = dynamic_cast<Editor*>(controller->editor))
        editor->levelName = level.name;
    else
        made = false, error = "the new level has no editor";
    if (!made) {
        fprintf(stderr, "levelgen: %s: %s\n", level.name, error.c_str());
    } else {
        made = report(level.name, levelgen::validate(level, controller));
        holdings = levelgen::holdingsOf(*controller);
    }
    if (made && !(made = LevelFileWriter::write(&server, out + "/levels/" + level.name + ".lev", error)))
        fprintf(stderr, "levelgen: %s: %s\n", level.name, error.c_str());
    if (made && !level.bonus) {
        const GameController::PlayingArea& a = controller->playingArea;
        const levelgen::Area area{a.left, a.top, a.right, a.bottom};
        char name[64];
        snprintf(name, sizeof name, "/gfx/minimap/map%02d.tga", number);
        if (!writeTga(out + name, levelgen::MINIMAP_WIDTH, levelgen::MINIMAP_HEIGHT,
                      levelgen::paintMinimap(level, area))) {
            fprintf(stderr, "levelgen: %s: could not write %s%s\n", level.name, out.c_str(), name);
            made = false;
        }
    }
    NetRole::setCurrent(nullptr);
    return made;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <load list> <output folder>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[2];
    std::filesystem::create_directories(out + "/levels");
    std::filesystem::create_directories(out + "/gfx/minimap");

    Qel* engine = new Qel(Qel::Bare{});
    registerEngineClasses();
    MyGlobal().registerClasses();
    RuntimeClassManager::getInstance()->sortClasses();
    engine->logger = new Logger();
    engine->graphics = new NullGraphics();
    engine->console = new Console();
    ResourceManager resources;
    engine->resourceManager = &resources;
    EventManager events;
    engine->eventManager = &events;
    engine->network = new QelNetwork();
    engine->language = new Language();
    engine->language->setCurrentLanguage(0);

    standins::StandIns owned;
    std::string error;
    if (!standins::registerStandIns(resources, argv[1], owned, error)) {
        fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    const auto& levels = levelgen::levelDescriptions();
    std::vector<levelgen::Holdings> world;
    for (size_t i = 0; i < levels.size(); ++i) {
        world.emplace_back();
        failures += makeLevel(levels[i], static_cast<int>(i), out, world.back()) ? 0 : 1;
        // A world's rules once its four levels are made.
        const char letter = levels[i].name[0];
        if (i + 1 == levels.size() || levels[i + 1].name[0] != letter) {
            const std::string name(1, letter);
            failures += report(("world " + name).c_str(), levelgen::validateWorld(letter, world)) ? 0 : 1;
            world.clear();
        }
    }

    engine->eventManager = nullptr;
    engine->resourceManager = nullptr;
    delete engine;
    return failures ? 1 : 0;
}
