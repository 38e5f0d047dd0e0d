#pragma once
// A scripted player for the first level, for tests that play it through on the real screens.
//
// The script reads the level each frame, before the frame runs, and holds the player's
// controls for that frame by writing the keys of the player's own bindings (the primary key of
// each control in the settings block) into the engine's input arrays. It decides by what it
// reads, never by counting frames, so a change of the level's layout does not break it:
//   - waiting: no key until the level is in play and the pig stands ready;
//   - gathering: while required apples are missing it takes the free apple nearest to it. One
//     that still hangs where the level placed it (a touch only lets it drop) is walked through
//     from the house's side, or crept up to from behind so that it drops in front of the pig,
//     and jumped at when it hangs out of reach; the pig waits for it to land. A landed apple is
//     pushed home with Use held (gentle, low kicks that roll in under the house's eaves); one
//     that lies behind the pig is passed with a jump and then pushed back. A pig that holds a
//     direction without getting anywhere jumps;
//   - going home: with every required apple in, it walks into the house and stands there
//     until the level ends play (the piglets follow it in);
//   - an overlay that opens in play (a hint) is dismissed with Use;
//   - statistics: a while after the statistics have come up it presses Use (and again, should
//     the press not take);
//   - done: once the level has left the statistics.
// The driver calls steer() once before each frame with that frame's step in game seconds, and
// after the frame copies the key arrays into their previous-frame copies (ScreenTest::frame
// does), so a key set for one frame counts as pressed in that frame.
#include <vector>

class Apple;
class GameController;
class MyRootObject;

namespace u3test {

class FirstLevelScript {
public:
    enum Phase { WAITING, GATHERING, GOING_HOME, STATISTICS, DONE };

    // Reads the level (the level server's root object) and sets the keys for the coming frame
    // of dt game seconds.
    void steer(MyRootObject& world, double dt);

    Phase phase = WAITING;
    // Game seconds the script has steered for, and in play.
    double time = 0.0;
    double playTime = 0.0;
    int usePresses = 0;
    int overlaysDismissed = 0;

    // How long the statistics stay up before Use is pressed, and between presses.
    static constexpr double STATISTICS_READ_TIME = 2.0;
    // A pig that holds a direction and moves less than STUCK_DISTANCE in STUCK_TIME jumps.
    static constexpr double STUCK_TIME = 0.5;
    static constexpr float STUCK_DISTANCE = 4.0f;
    // An apple behind the pig closer than this is jumped over on the way back to it, and the
    // pig turns to push it once it is this far behind it.
    static constexpr float JUMP_OVER_DISTANCE = 150.0f;
    static constexpr float AROUND_DISTANCE = 80.0f;
    // Nearer than this to a hanging apple the pig creeps: it walks on only while slower than
    // CREEP_SPEED.
    static constexpr float CREEP_DISTANCE = 100.0f;
    static constexpr float CREEP_SPEED = 60.0f;
    // The pig stops this near the house's centre.
    static constexpr float HOME_DISTANCE = 20.0f;

private:
    // -1 left, 0 none, 1 right; and whether Use and Jump go down in the coming frame.
    void hold(int direction, bool jump, bool use);
    void gather(GameController& level);
    void goHome(GameController& level);
    // A free apple is on the ground or flying: neither collected, spoiled nor held in a basket.
    static std::vector<Apple*> freeApples(GameController& level);

    double phaseTime = 0.0;
    Apple* lastTarget = nullptr;
    bool goingAround = false;
    double lastUseTime = -1e9;
    int heldDirection = 0;
    bool jumpWasDown = false;
    bool useWasDown = false;
    // Where the pig stood when it last made progress in the held direction, and when.
    float progressX = 0.0f;
    double progressTime = 0.0;
};

} // namespace u3test
