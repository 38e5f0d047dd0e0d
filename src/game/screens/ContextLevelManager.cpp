/*
 * Plays one level as a screen. The constructor makes a server of its own, loads the level file
 * into it and seeds it; from then on ticking and drawing are handed to that server. Its roleState
 * tells when the run is over: tickContents watches it and asks for the screen to close, and
 * getResult passes it on.
 */
#include "game/screens/ContextLevelManager.h"

#include "app/Global.h"
#include "audio/QelAudio.h"
#include "engine/Config.h"
#include "engine/Log.h"
#include "engine/MemoryFile.h"
#include "engine/NetAddress.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "game/world/GameController.h"
#include "game/world/LevelRandom.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/LevelTexts.h"
#include "net/NetConnection.h"

ContextLevelManager::ContextLevelManager(int levelNumber)
    : ContextLevelManager(levelNumber, LevelRandom::freshSeed()) {}

ContextLevelManager::ContextLevelManager(int levelNumber, uint32_t seed) {
    bEscapeCloses = false;
    bShowPointer = false;
    // The HUD holds the top of the view, its clock the top-right corner.
    bFpsAtBottom = true;

    server = new MyServer(Config::getEditionName(), Config::getVersionNumber(), currentPlayerName(), 2, 4);
    // No peer ever connects: the server's link is the engine's in-memory loopback.
    server->connection = new NetConnection(NetAddress(UString("localhost"), 0));
    // The connection goes with the server, so the destructor here deletes the server alone.
    server->bOwnsConnection = true;
    server->bEditing = false;

    const UString fileName = levelNumberToFile(levelNumber);
    const double start = TimeKeeper::currentGameTime();
    qelLog("ContextLevelManager", "%s", formatString("Loading level: %s", fileName.c_str()).c_str());
    MemoryFile file(fileName);
    // The level has no way back to the map: a file the server refuses ends the program,
    // naming the file.
    UString error;
    if (!server->loadLevel(fileName, file.data, file.size, &error))
        QEL_ERROR("%s", error.c_str());
    // Comes after the load and before the first tick, so the seed is in place when play begins.
    server->seedLevel(seed);
    const double seconds = TimeKeeper::currentGameTime() - start;
    qelLog("ContextLevelManager", "%s", formatString("Level loaded in %.3lf", seconds).c_str());
}

ContextLevelManager::ContextLevelManager() {
    bEscapeCloses = false;
    bShowPointer = false;
    bFpsAtBottom = true;
}

// Without a server the answer is "running", so nobody waiting for an end takes it for one.
int32_t ContextLevelManager::getResult() const { return server ? server->roleState : ROLE_RUNNING; }

const LevelStats* ContextLevelManager::getRunStats() const {
    const MyRootObject* root = server ? dynamic_cast<const MyRootObject*>(server->root) : nullptr;
    // Points into the server's controller, so the figures must be copied before this screen is
    // deleted.
    return root && root->gameController ? &root->gameController->levelStats : nullptr;
}

bool ContextLevelManager::isRunScored() const {
    const MyRootObject* root = server ? dynamic_cast<const MyRootObject*>(server->root) : nullptr;
    const GameController* c = root ? root->gameController : nullptr;
    // A range test that relies on the order of the states: one added between these two would count
    // as scored.
    return c && c->state >= GameController::STATE_RESULT && c->state <= GameController::STATE_FINISHED;
}

ContextLevelManager::~ContextLevelManager() {
    delete server;
    server = nullptr;
}

void ContextLevelManager::tickContents(double time, double dt) {
    if (server) {
        server->tick(time, dt);
        if (server->roleState != ROLE_RUNNING) {
            if (qel && qel->audio)
                qel->audio->stopMusic();
            // Only a request: the screen and its server live on, so the result and the figures can
            // still be read.
            bCloseRequested = true;
        }
    }
    Context::tickContents(time, dt);
}

void ContextLevelManager::renderContents() {
    if (server)
        server->render();
}
