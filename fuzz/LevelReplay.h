#pragma once
// A level file's bytes taken through what the game does with a level file, in two ways.
//
// Played as the level screen plays it: loaded into a server without its editing flag (its
// play-time set-up runs), then ticked and drawn frame by frame, each frame as long as the
// engine's longest frame (maxFrameDuration, to which every screen clamps its frame), with the
// player's key bindings:
// 1. no key until the level plays (its introduction and title take five seconds), for at most
//    INTRO_SECONDS;
// 2. DRIVE_SECONDS of driving: the pig runs right and left, jumps, ducks and uses what it
//    meets;
// 3. the overlays one after the other, each opened with its key, shown a few frames and
//    closed with its own dismiss key: the minimap (map key), the statistics (statistics key)
//    and the pause menu (Escape), in which the pointer is moved over the entries first.
// A hint panel that a hint opens on the way is closed again with its own key (the world stands
// still under it). A level that ends on the way (finished, or left) is played no further.
//
// Edited as the editor loads it: loaded with the editing flag, EDIT_FRAMES frames ticked and
// drawn with the driving keys, every object's properties shown as the property sheet shows
// them, and the level saved and loaded again.
//
// The game's classes must be registered and sorted, and the engine object must have what a level
// needs: a logger, the null graphics device, a console, the resources a level names (stand-ins
// serve, the minimaps among them), an event manager, the network subsystem, the language table,
// an input subsystem and an application object (whose key bindings drive the pig). Used by the
// level fuzz harness and by the suite's replay of the inputs it found.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

    // What the play reached: the level controller's highest state, how far the pig came from
    // where it stood when the level began to play, and the class of each overlay that opened,
    // in order.
    int32_t state = 0;
    float pigMoved = 0.0f;
    std::vector<std::string> overlays;
};

constexpr double INTRO_SECONDS = 6.0;
constexpr double DRIVE_SECONDS = 3.0;
constexpr int EDIT_FRAMES = 4;

// Replays the file under the name (as the game names level files, "./levels/<name>.lev").
// advance moves the process's clock on by the seconds before each frame.
Outcome replay(const std::string& name, const uint8_t* data, size_t size,
               const std::function<void(double seconds)>& advance);

} // namespace levelreplay
