/*
 * Walks a pig into a secret area in a headless level and checks that the find is rewarded once,
 * with a sound, a message, a secret and points. Played sounds reach the test through a hook that
 * writes their resource names into the fixture's list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "SoundPlays.h"
#include "audio/Sound.h"
#include "game/mechanisms/TriggerSecret.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/Messenger.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"

namespace {

// The hook's lambda captures nothing, so it finds the running fixture's list through this pointer,
// which must be set whenever a sound can play.
std::vector<std::string>* heard = nullptr;

class SecretAreas : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        addSkin("editor_icons:3");
        addSound("secretArea");
        heard = &sounds;
        plays = std::make_unique<u3test::SoundPlays>(
            [](Sound* sound, float) { heard->push_back(qel->resourceManager->getName(sound).c_str()); });
        pig = addPig(V3(1000.0f, 0.0f, 0.0f));
        secret = new TriggerSecret();
        server->registerObject(secret, 0);
        secret->local_construct();
        secret->netCallNetPostReplicate();
        controller->secretList->netAdd(secret);
        secret->setPosition(V3(0.0f, 0.0f, 0.0f));
    }
    void TearDown() override {
        // The hook goes first because it dereferences heard; clearing the pointer before it would
        // leave a moment in which a sound writes through null.
        plays.reset();
        heard = nullptr;
        HeadlessLevel::TearDown();
    }
    UString message() { return static_cast<ContextHUD*>(controller->contextHUD)->getMessenger(1)->getShownText(); }

    A99Object* pig = nullptr;
    TriggerSecret* secret = nullptr;
    std::vector<std::string> sounds;
    std::unique_ptr<u3test::SoundPlays> plays;
};

TEST_F(SecretAreas, CountsOnceWithSoundMessageSecretAndPoints) {
    EXPECT_EQ(secret->homeList, controller->secretList);
    // Both totals are read before the pig moves, so the checks measure the gain and do not depend
    // on what the level starts with.
    const int score = controller->levelStats.score;
    const int found = controller->levelStats.secretsFound;
    pig->setPosition(V3(20.0f, 0.0f, 0.0f));
    frame();
    EXPECT_EQ(sounds, (std::vector<std::string>{"secretArea"}));
    EXPECT_EQ(message(), "Secret area!");
    EXPECT_EQ(controller->levelStats.secretsFound, found + 1);
    EXPECT_EQ(controller->levelStats.score, score + 5000);
    EXPECT_TRUE(secret->bFound);

    // Staying, leaving and coming back give nothing more.
    frame();
    pig->setPosition(V3(1000.0f, 0.0f, 0.0f));
    frame();
    pig->setPosition(V3(0.0f, 0.0f, 0.0f));
    frame();
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(controller->levelStats.secretsFound, found + 1);
    EXPECT_EQ(controller->levelStats.score, score + 5000);
}

} // namespace
