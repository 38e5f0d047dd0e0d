#pragma once
// The screen that plays one level: a game server on the emulated loopback link, into which the
// level file is replayed in the constructor. Every frame the server runs the whole level
// world (controller, cameras, the level's own screens, every level object) and draws it. The
// level ends when the server's roleState is no longer ROLE_RUNNING: the music stops and the
// screen asks to close. The stack does not delete it; whoever pushed it reads the result
// from the server and deletes it, which deletes the server and every object of the level.
#include <cstdint>

#include "scene/Context.h"

class LevelStats;
class MyServer;

class ContextLevelManager : public Context {
public:
    // Loads the level numbered 0 to 31 (any other number is fatal, and so is a missing or
    // damaged file) and seeds its gameplay generator with a fresh seed from the C library's
    // generator, so that plays differ.
    explicit ContextLevelManager(int levelNumber);
    // The same with the given seed: the level's course then follows from the seed and the
    // player's input alone.
    ContextLevelManager(int levelNumber, uint32_t seed);
    ~ContextLevelManager() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // How the level ended: the server's roleState (ROLE_RUNNING while it runs).
    virtual int32_t getResult() const;
    // The run record of the level's controller; null when the level has none.
    virtual const LevelStats* getRunStats() const;
    // Whether the level's run has been scored into the profile and the high-score table (its
    // result, statistics or fade-out is on show) but not yet handed to the map.
    bool isRunScored() const;

    // Owned; null only after destruction.
    MyServer* server = nullptr;

protected:
    // A screen that loads no level and has no server, for stand-ins that report a result of
    // their own.
    ContextLevelManager();
};
