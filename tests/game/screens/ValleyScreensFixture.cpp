/*
 * Loads the pictures the valley screens' tests draw, makes one player and lets tests fill in that
 * player's level records.
 */
#include "ValleyScreensFixture.h"

#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"

namespace gametest {

void ValleyScreens::SetUp() {
    // A skip in the base set-up returns only from there, hence the check after it.
    u3test::TitleTest::SetUp();
    if (IsSkipped())
        return;
    addTexture("./gfx/gui/game/speechbubble.tga", 0, "gui-game-speechBubble");
    addTexture("./gfx/gui/game/valleyIcons.tga", 0, "valleyIcons");
    // The recipe's paper is the minimap's, kept in the levels archive.
    qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
    addTexture("./gfx/minimap/minimapBackground.tga", 0, "minimapBackground");
    qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat");
    makePlayers(1);
}

// Returns a reference, so a test's writes change the global profile itself.
LevelStats& ValleyScreens::record(int level) {
    ProfileData& profiles = global->profileData;
    return profiles.profiles[profiles.currentProfile].levels[level];
}

} // namespace gametest
