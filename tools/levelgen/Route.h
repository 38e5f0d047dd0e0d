#pragma once
// A level's route: the player's controls held and released at given frames, as a player presses
// them at the keyboard, which wins the level. No position is set and no debug key is pressed:
// a route is what a player's hands do.
//
// Frames are counted from the first frame of play (the frame after "GO!"), each FRAME_STEP game
// seconds long. A route is written as text, one press a word, separated by spaces:
//   <control><first frame>            the control is pressed for one frame (a tap)
//   <control><first frame>-<end>      the control is held from the first frame up to, but not
//                                     including, the end frame
// with the controls L (move left), R (move right), J (jump), C (carry or drop), U (use). So
// "R0-240 J60 U300-330" walks right for four seconds, jumps after one and holds Use at five.
// Presses of one control may not overlap: a key is either down or up.
#include <string>
#include <vector>

namespace levelgen {

// A frame of play lasts this long: the game's own pace of 60 frames a second.
constexpr double FRAME_STEP = 1.0 / 60.0;

enum class Control { Left, Right, Jump, Carry, Use };

struct Press {
    Control control;
    int from; // the first frame the control is down
    int until; // the first frame it is up again
};

// The presses of a route's text in its order. False, with the reason in error, when the text is
// not a route: an unknown control, a frame that is no number, an empty or backward press, or
// two presses of one control that overlap.
bool parseRoute(const std::string& text, std::vector<Press>& presses, std::string& error);

// Whether the control is down in the frame.
bool isDown(const std::vector<Press>& presses, Control control, int frame);

// The frame after the route's last press (0 for an empty route).
int routeEnd(const std::vector<Press>& presses);

} // namespace levelgen
