/*
 * Turns the generator's draws into fractions and bounded integers, and finds the generator that
 * gameplay code should draw from.
 */
#include "game/world/LevelRandom.h"

#include <cstdlib>

#include "game/world/GameController.h"

void LevelRandom::seed(uint32_t value) { generator.seed(value); }

// The largest result is 65535 / 65536, so 1 is never reached.
float LevelRandom::fraction() { return static_cast<float>(generator.next() >> 16) / 65536.0f; }

uint32_t LevelRandom::below(uint32_t n) { return n == 0 ? 0 : generator.next() % n; }

uint32_t LevelRandom::freshSeed() {
    return static_cast<uint32_t>(std::rand()) << 16 ^ static_cast<uint32_t>(std::rand());
}

LevelRandom& LevelRandom::current() {
    if (GameController* GC = GameController::current())
        return GC->levelRandom;
    static LevelRandom outsideLevel;
    return outsideLevel;
}
