#pragma once
// Plays a level of the built game by its route, headless: the engine without a window (the null
// graphics device, no sound device), the pictures of the main archive loaded as the loader loads
// them (so every object has its real size), sounds and fonts as stand-ins, a new player with
// the default settings in a private user folder, and the level file read out of the levels
// archive into the level screen, as the valley map starts it. Each frame is a given number of
// game seconds (a route's frames: FRAME_STEP) on a clock of its own, as a machine running the game
// at that frame rate gives them; from the first frame of play the route's controls are held on
// the player's own key bindings, exactly as a player's hands would press them.
//
// One player plays any number of levels, one after another.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Route.h"

class GameController;
class Qel;

namespace playroute {

struct RouteResult {
    std::string level;
    bool won = false;
    // The level clock when play ended (it stands still while the pig is in the house), and the
    // level's par time.
    double time = 0.0;
    double parTime = 0.0;
    int applesGot = 0;
    int applesNeeded = 0;
    int sweetsGot = 0;
    int sweetsTotal = 0;
    int secretsFound = 0;
    int secretsTotal = 0;
    int livesLost = 0;
    // Where the sweets that the route left stand.
    std::vector<std::pair<float, float>> sweetsLeft;
    // Frames of play run, and a hash of the level's whole state once play ended.
    int frames = 0;
    std::string stateHash;
};

// What a player's hands do: the controls held in each frame of play, as a set of bits
// (1 << levelgen::Control), chosen before the frame runs with the level as it stands.
class Hands {
public:
    virtual ~Hands() = default;
    virtual unsigned controls(int frame, GameController& level) = 0;
    // Whether the hands have nothing more to do from this frame on.
    virtual bool finished(int frame) const = 0;
};

// The hands of a route: exactly its presses.
class RouteHands : public Hands {
public:
    explicit RouteHands(const std::vector<levelgen::Press>& route) : route(route), end(levelgen::routeEnd(route)) {}
    unsigned controls(int frame, GameController& level) override;
    bool finished(int frame) const override { return frame >= end; }

private:
    const std::vector<levelgen::Press>& route;
    int end;
};

class RoutePlayer {
public:
    RoutePlayer();
    ~RoutePlayer();
    RoutePlayer(const RoutePlayer&) = delete;
    RoutePlayer& operator=(const RoutePlayer&) = delete;

    // Starts the engine on the game folder (its archives and pictures). False, with the reason
    // in error, when the folder holds no game.
    bool open(const std::string& gameFolder, std::string& error);

    // Plays the level numbered 0 to 31 with the hands at the keys, in frames of frameStep
    // seconds. Play ends when the level ends (won, or a bonus level's time is up) or when the
    // hands have finished and the level has not ended GRACE seconds later. The watcher, when
    // given, sees the level after every frame of play with the frame's number.
    RouteResult play(int levelNumber, Hands& hands, double frameStep,
                     const std::function<void(int frame, GameController& level)>& watcher = nullptr);

    // How long play may go on after the route's last press before the level counts as not won,
    // and how long it may go on at all.
    static constexpr double GRACE = 15.0;
    static constexpr double LONGEST_PLAY = 600.0;
    // The seed of the level's gameplay draws, the same for every run.
    static constexpr unsigned SEED = 20261215;

private:
    struct Engine;
    std::unique_ptr<Engine> engine;
};

} // namespace playroute
