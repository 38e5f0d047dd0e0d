// The level screen: a level file replayed into its own server, the two log lines of the load,
// the end of the level on the server's result, and the whole level deleted with the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelFlowFixture.h"
#include "FatalPath.h"
#include "audio/SoundStream.h"
#include "engine/KeyNumbers.h"
#include "engine/Logger.h"
#include "engine/QelInput.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "game/geometry/Terrain.h"
#include "game/world/GameController.h"
#include "StandInPictures.h"
#include "object/ReferenceBase.h"

namespace {

// Sets the current role's result when it is ticked in a chosen tick of the level world, as the
// pause menu and the controller's last state do from inside the world.
class RoleEnding : public QelBase {
public:
    RoleEnding(int ticksBefore, int32_t result) : ticksLeft(ticksBefore), result(result) {}
    void tick(double, double) override {
        if (ticksLeft-- == 0)
            NetRole::current()->roleState = result;
    }
    int ticksLeft;
    int32_t result;
};

class LevelScreen : public gametest::LevelFlow {
protected:
    void SetUp() override {
        gametest::LevelFlow::SetUp();
        // The level file holds a new level's default contents, which name their pictures.
        standIns = gametest::addStandInPictures(*resources, mixer->toneFile());
        if (!engine->logger)
            engine->logger = new Logger();
        std::filesystem::create_directories("levels");
        writeNewLevel("./levels/a1.lev");
    }

    gametest::StandIns standIns;

    // What an edit-mode server's new level holds, as a level file.
    void writeNewLevel(const std::string& path) {
        std::unique_ptr<MyServer> editing(newServer());
        editing->bEditing = true;
        NetRole* previous = NetRole::current();
        ASSERT_TRUE(editing->loadState(nullptr));
        std::unique_ptr<Packet> state(editing->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
        levelBytes.assign(reinterpret_cast<const char*>(state->start), state->length);
        u3test::writeFile(path, levelBytes);
        NetRole::setCurrent(nullptr);
        editing.reset();
        NetRole::setCurrent(previous);
    }

    std::vector<std::string> logLines() {
        engine->logger->flush();
        return u3test::logLines(u3test::readFile(engine->logger->getPath().c_str()));
    }

    // One frame of the screen as the stack runs it.
    void tickScreen(ContextLevelManager& screen) { screen.tick(0.0, 0.0); }

    void playMusic() {
        audio->setMusic(static_cast<SoundStream*>(resources->find("musicGame1", true)));
        ASSERT_NE(audio->currentMusic, nullptr);
    }

    std::string levelBytes;
};

TEST_F(LevelScreen, LoadsTheLevelFileIntoItsOwnServerAndLogsTheLoad) {
    logLines();
    ContextLevelManager screen(0);
    ASSERT_NE(screen.server, nullptr);
    EXPECT_NE(screen.server, server);
    EXPECT_TRUE(screen.server->bOwnsConnection);
    ASSERT_NE(screen.server->connection, nullptr);
    EXPECT_FALSE(screen.server->bEditing);
    EXPECT_FALSE(screen.bEscapeCloses);
    EXPECT_FALSE(screen.bShowPointer);
    EXPECT_FALSE(screen.bDeleteWhenClosed);

    // The world of the file, with its post-replication calls made.
    MyRootObject* level = static_cast<MyRootObject*>(screen.server->root);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->gameController, nullptr);
    EXPECT_NE(level->gameController, controller);
    EXPECT_TRUE(IS_KIND_OF(level->gameController->contextHUD, ContextHUD));
    // The file's contents (one terrain, the pig, the house, one apple) and the play-time set-up
    // (the pig's three piglets) are there.
    GameController* gc = level->gameController;
    int terrains = 0;
    for (BasicLink* node = gc->objectList->firstChild; node; node = node->next)
        terrains += IS_KIND_OF(static_cast<QelBase*>(node), Terrain);
    EXPECT_EQ(terrains, 1);
    EXPECT_EQ(children(gc->pigList).size(), 1u);
    EXPECT_EQ(children(gc->houseList).size(), 1u);
    EXPECT_EQ(children(gc->appleList).size(), 1u);
    EXPECT_EQ(children(gc->pigletList).size(), 3u);

    std::vector<std::string> lines = logLines();
    std::vector<std::string> mine;
    for (const std::string& line : lines)
        if (line.find("ContextLevelManager(): ") != std::string::npos)
            mine.push_back(line.substr(line.find("ContextLevelManager(): ")));
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0], "ContextLevelManager(): Loading level: ./levels/a1.lev");
    // The fake clock stands still while the level loads.
    EXPECT_EQ(mine[1], "ContextLevelManager(): Level loaded in 0.000");
}

TEST_F(LevelScreen, EscapeLeavesTheScreenOpenAndTheLevelRunning) {
    ContextLevelManager screen(0);
    playMusic();
    for (int i = 0; i < 5; ++i) {
        setKeys({key::DIK_ESCAPE}, {}, QelInput::MOD_NONE);
        tickScreen(screen);
    }
    EXPECT_FALSE(screen.bCloseRequested);
    EXPECT_EQ(screen.server->roleState, ROLE_RUNNING);
    EXPECT_NE(audio->currentMusic, nullptr);
}

// The end of the level, the restart and the player's "End level" all stop the music and close
// the screen in the frame in which the world sets the result.
TEST_F(LevelScreen, AResultStopsTheMusicAndClosesInTheSameFrame) {
    for (int32_t result : {ROLE_USERQUIT, ROLE_LEVELFINISHED, ROLE_RESTART, ROLE_DISCONNECTED}) {
        SCOPED_TRACE(result);
        ContextLevelManager screen(0);
        playMusic();
        screen.server->root->add(new RoleEnding(2, result));
        for (int frame = 0; frame < 2; ++frame) {
            tickScreen(screen);
            EXPECT_FALSE(screen.bCloseRequested);
            EXPECT_NE(audio->currentMusic, nullptr);
        }
        tickScreen(screen);
        EXPECT_EQ(screen.server->roleState, result);
        EXPECT_TRUE(screen.bCloseRequested);
        EXPECT_EQ(audio->currentMusic, nullptr);
    }
}

TEST_F(LevelScreen, DeletingTheScreenDeletesEveryLevelObject) {
    auto* screen = new ContextLevelManager(0);
    for (int i = 0; i < 3; ++i)
        tickScreen(*screen);
    QelBase holder;
    std::vector<std::unique_ptr<ReferenceBase>> objects;
    for (const auto& [id, object] : screen->server->objectMap) {
        objects.push_back(std::make_unique<ReferenceBase>(&holder));
        objects.back()->set(object);
    }
    ASSERT_GT(objects.size(), 3u);
    delete screen;
    for (const auto& object : objects)
        EXPECT_EQ(object->target, nullptr);
}

// A file the server refuses ends the program with a message that names the file; a number
// outside the table and a missing file end it too.
TEST_F(LevelScreen, ALevelThatCannotBeLoadedIsFatalNamingTheFile) {
    u3test::writeFile("./levels/b1.lev", levelBytes.substr(0, levelBytes.size() / 2));
    EXPECT_FATAL(ContextLevelManager(4), "Level file '\\./levels/b1\\.lev' refused");
    EXPECT_FATAL(ContextLevelManager(3), "File '\\./levels/a9\\.lev' does not exist\\.");
    EXPECT_FATAL(ContextLevelManager(32), "Unhandled level number \\(32\\)");
}

} // namespace
