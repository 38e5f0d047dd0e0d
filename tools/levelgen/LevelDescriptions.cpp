#include "LevelDescriptions.h"

namespace levelgen {

// Worlds a and b are spring, c and d summer, e and f autumn, g and h winter. Each world has three
// normal stages and a bonus stage (9).
const std::vector<LevelDescription>& levelDescriptions() {
    static const std::vector<LevelDescription> levels = [] {
        std::vector<LevelDescription> all;
        for (std::vector<LevelDescription> (*world)() :
             {worldA, worldB, worldC, worldD, worldE, worldF, worldG, worldH})
            for (LevelDescription& level : world())
                all.push_back(std::move(level));
        return all;
    }();
    return levels;
}

} // namespace levelgen
