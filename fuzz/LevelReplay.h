#pragma once
// A level file's bytes taken through what the game does with a level file: played as the level
// screen plays it (loaded into a server without its editing flag, its play-time set-up run, then
// frames ticked and drawn with the arrow, jump and fire keys worked and the map, statistics and
// pause overlays opened and closed), and edited as the editor
// loads one (loaded with the editing flag, frames ticked and drawn, every object's properties
// shown as the property sheet shows them, and the level saved and loaded again).
//
// The game's classes must be registered and sorted, and the engine object must have what a level
// needs: a logger, the null graphics device, a console, the resources a level names (stand-ins
// serve), an event manager, the network subsystem, the language table, an input subsystem and an
// application object. Used by the level fuzz harness and by the suite's replay of the inputs
// it found.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace levelreplay {

// What became of the file in each of the two ways.
struct Outcome {
    bool played = false;
    bool edited = false;
    // Why the file was refused for play, else why the editor refused it; empty when both took it.
    std::string refusal;
    // A fault of the program that no input may cause: a refusal that does not name the file, a
    // file played but refused by the editor, a saved level that does not load again.
    std::string fault;
};

// Frames ticked in each way, each of FRAME seconds of game time (longer than the network
// interval, so that every frame is a network tick): in play, the level's five seconds of
// introduction and three of play.
constexpr int PLAY_FRAMES = 68;
constexpr int EDIT_FRAMES = 4;
constexpr double FRAME = 0.12;

// Replays the file under the name (as the game names level files, "./levels/<name>.lev").
// advance moves the process's clock on by the seconds before each frame.
Outcome replay(const std::string& name, const uint8_t* data, size_t size,
               const std::function<void(double seconds)>& advance);

} // namespace levelreplay
