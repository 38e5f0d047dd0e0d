/*
 * Gathers the levels of the eight world functions into one list, made on the first call and shared
 * by later ones, and gives each level its recorded route by name. A separate lookup turns a
 * thing's variant index into the name of its kind.
 */
#include "LevelDescriptions.h"

#include <cstring>

namespace levelgen {

// Worlds a and b are spring, c and d summer, e and f autumn, g and h winter. Each world has three
// normal stages and a bonus stage (9).
const std::vector<LevelDescription>& levelDescriptions() {
    static const std::vector<LevelDescription> levels = [] {
        std::vector<LevelDescription> all;
        for (std::vector<LevelDescription> (*world)() :
             {worldA, worldB, worldC, worldD, worldE, worldF, worldG, worldH})
            for (LevelDescription& level : world()) {
                // A level with no recorded route keeps the one it came with; if a name is recorded
                // twice, the later entry wins. Only the pointer is taken, so the recorded text
                // must outlive the list.
                for (const RecordedRoute& route : recordedRoutes())
                    if (std::strcmp(route.level, level.name) == 0)
                        level.route = route.presses;
                all.push_back(std::move(level));
            }
        return all;
    }();
    return levels;
}

const char* kindName(const Thing& thing) {
    // The names must follow the order of Thing's alternatives: index 2 gives "Sweet".
    static const char* const names[] = {"Hint",        "Sign",      "Sweet",    "SweetRow",   "Apple",      "Basket",
                                        "Compass",     "WingedHat", "Umbrella", "Checkpoint", "Secret",     "Ledge",
                                        "Crates",      "Rock",      "Tree",     "Pool",       "Ice",        "Brambles",
                                        "Stream",      "Lever",     "Trigger",  "Platform",   "Rotator",    "Seesaw",
                                        "Springboard", "Telescope", "Geyser",   "Waterfall",  "Drawbridge", "Explosion",
                                        "Snail",       "Hedgehog",  "Worm",     "Bear",       "Bee",        "Fish",
                                        "Butterfly",   "Frog",      "Rabbit",   "Horse",      "Chicken"};
    // This compares the counts alone, so two names swapped still compile.
    static_assert(std::size(names) == std::variant_size_v<Thing>, "a kind of thing without its name");
    return names[thing.index()];
}

} // namespace levelgen
