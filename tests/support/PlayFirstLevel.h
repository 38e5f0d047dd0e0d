#pragma once
// A player for the first level, for tests that play it through on the real screens.
//
// In play it presses exactly what the level's own route presses (the designed route of the
// level descriptions, the same that the route player proves), frame by frame on the player's
// key bindings: the primary key of each control in the settings block is written into the
// engine's input arrays before the frame runs. The frames must be the route's own step
// (levelgen::FRAME_STEP). Around play:
//   - waiting: no key until the level is in play;
//   - playing: the route's controls of the frame, counted from the first frame of play;
//   - statistics: a while after the statistics have come up it presses Use (and again, should
//     the press not take);
//   - done: once the level has left the statistics.
// The driver calls steer() once before each frame with that frame's step in game seconds, and
// after the frame copies the key arrays into their previous-frame copies (ScreenTest::frame
// does), so a key set for one frame counts as pressed in that frame.
#include <string>
#include <vector>

class MyRootObject;

namespace u3test {

class FirstLevelScript {
public:
    enum Phase { WAITING, PLAYING, STATISTICS, DONE };

    // The script plays the level of that name ("a1") by its route.
    explicit FirstLevelScript(const std::string& levelName = "a1");

    // Reads the level (the level server's root object) and sets the keys for the coming frame
    // of dt game seconds.
    void steer(MyRootObject& world, double dt);

    Phase phase = WAITING;
    // Game seconds the script has steered for, and in play; frames of play.
    double time = 0.0;
    double playTime = 0.0;
    int playFrames = 0;
    int usePresses = 0;

    // How long the statistics stay up before Use is pressed, and between presses.
    static constexpr double STATISTICS_READ_TIME = 2.0;

private:
    // The controls of the route as bits (1 << control) for each of its frames.
    std::vector<unsigned> route;
    double phaseTime = 0.0;
    double lastUseTime = -1e9;
};

} // namespace u3test
