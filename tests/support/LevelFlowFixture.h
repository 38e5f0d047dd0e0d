#pragma once
// A level ready to run through its states: a pig and a house (setHome moves the pig in or out
// and keeps a piglet away or not), the
// application object with one player, the result sounds and the first level's music on a paused
// mixer (so channels can be inspected without the device thread moving them).
#include <memory>
#include <string>
#include <vector>

#include "AudibleMixer.h"
#include "HeadlessLevel.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "app/Global.h"
#include "audio/QelAudio.h"

class House;
class Piglet;
class MixerChannel;

namespace gametest {

class LevelFlow : public u3test::HeadlessLevel {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the level's state machine as the level set-up does.
    void start();
    // Frames until the controller is in the state; returns the seconds of the controller's own
    // time that took (fails after a minute).
    double runUntil(int state, const std::vector<int>& down = {});
    // Frames until the controller's time has moved on by the seconds; returns how many.
    int run(double seconds);
    // Runs a normal level from its start to the statistics, completing it at once.
    void playToStatistics();

    void setHome(bool pigInside, bool allHome);
    UString message(int messenger);
    // The newest mixer channel, and whether it plays the named sound.
    MixerChannel* newestChannel();
    bool newestPlays(const char* sound);
    // The music channel, or null.
    MixerChannel* musicChannel();
    int fireKey() const;

    std::unique_ptr<Global> application;
    std::unique_ptr<u3test::AudibleMixer> mixer;
    QelAudio* audio = nullptr;
    A99Object* pig = nullptr;
    House* house = nullptr;
    // A piglet far from the house, made by the first setHome; active while the pig is home
    // without everyone.
    Piglet* stray = nullptr;
    // Outside the house's trigger circle.
    static V3 pigAway() { return V3(100.0f, 50.0f, 0.0f); }
};

} // namespace gametest
