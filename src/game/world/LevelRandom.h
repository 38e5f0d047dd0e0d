#pragma once
// The gameplay random source of a level: every draw that changes the level's state (the pig's
// kick angle, a piglet's walk, an apple's bite, an explosion's throw, a creature's own frame or
// flight) comes from its level controller's generator, so that a level replays exactly from its
// seed and its inputs. What only changes what is drawn or heard draws from the cosmetic source
// (engine/Random.h) and never moves this sequence.
//
// How a level gets its seed: the controller owns the generator, made unseeded with the
// controller (MT19937's reference default seed 5489), so that even an unseeded level always
// plays the same. The level's starter then seeds it through the root's seed call
// (MyServer::seedLevel, or RootObjectBase::sendRandomSeed with the server current): that call
// runs on the server and on every connected client alike, and the game's root seeds the
// level's generator beside the role's shared one, so every peer draws the same numbers. In
// single-player play there is no peer and the call stays in the process. The level screen
// seeds each level it starts with a fresh seed; a test or a tool gives its own.
//
// Unlike the role's shared generator, this one may be drawn from anywhere in the level's tick:
// every peer runs its level's objects in the same order. It is no property: a level file holds
// no seed, and a saved state replays from the seed its player gives.
#include <cstdint>

#include "net/NetRandom.h"

class LevelRandom {
public:
    void seed(uint32_t value);
    // 16 random bits as a fraction: 0 <= u < 1. One draw.
    float fraction();
    // 0 to n - 1; 0 for n = 0 without drawing.
    uint32_t below(uint32_t n);

    // The generator of the current role's level; outside a level (an object shown or tested on
    // its own) one of the process's, unseeded.
    static LevelRandom& current();
    // A seed for a level that a player starts (from the map, or from the editor to test it):
    // 32 bits from the C library's generator, which the engine seeds from the clock.
    static uint32_t freshSeed();

private:
    // The engine's MT19937, drawn through its unchecked next(): the rule that keeps the role's
    // shared generator inside calls run by every peer is the shared generator's, not this one's.
    NetRandom generator;
};
