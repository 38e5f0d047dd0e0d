#pragma once
// The rules every level keeps, in one table (levelRules): where things stand and sit, the
// pools, switches and what they work, the pig's reach, and what each world holds. A rule checks
// a level's description, the level as built (by the generator, or as a test loads it from the
// shipped archive), or a world's four built levels together. The generator stops on a level that
// breaks a rule, naming the level, the rule and what breaks it; the tests check every shipped
// level against the same table.
//
// A new rule is one more row of the table in LevelRules.cpp: its name, what it asks, and its
// check, which reports each breach through RuledLevel::breaks (RuledWorld::breaks for a world).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelDescriptions.h"
#include "engine/V3.h"

class BezierDeform;
class GameController;
class Hull;

namespace levelgen {

class PigReach;

// A rule a level or a world breaks, and what breaks it.
struct Breach {
    std::string rule;
    std::string what;
};

// A level as the rules see it: its description and, once built, the built level.
class RuledLevel {
public:
    explicit RuledLevel(const LevelDescription& description, GameController* built = nullptr);
    ~RuledLevel();
    RuledLevel(const RuledLevel&) = delete;
    RuledLevel& operator=(const RuledLevel&) = delete;

    const LevelDescription& description;
    GameController* const built;
    // Where the pig can go in the built level, worked out once for all the rules that ask.
    const PigReach& reach();
    // Reports that the level breaks the rule being checked, and how.
    void breaks(const std::string& what);

    // The rule being checked, and the breaches found so far.
    const char* rule = "";
    std::vector<Breach> breaches;

private:
    std::unique_ptr<PigReach> pigReach;
};

// What a built level holds, by the names the world rules use: the classes of its things, and its
// danger areas as "DangerArea:<type>".
using Holdings = std::set<std::string>;
Holdings holdingsOf(GameController& built);

// A world's four built levels, as the world rules see them.
struct RuledWorld {
    char world; // 'a' ... 'h'
    std::vector<Holdings> levels;
    std::vector<Breach> breaches;
    const char* rule = "";
    void breaks(const std::string& what) { breaches.push_back({rule, what}); }
};

struct LevelRule {
    const char* name;
    // What a level keeps to keep the rule.
    const char* asks;
    // The rule's check of a level's description, of the built level, or of a world; a rule has
    // one of them.
    void (*description)(RuledLevel& level) = nullptr;
    void (*built)(RuledLevel& level) = nullptr;
    void (*world)(RuledWorld& world) = nullptr;
};

const std::vector<LevelRule>& levelRules();

// What a picture laid along a path (a slab's earth) draws: the outline of its band in the world,
// along its upper edge and back along its lower edge; none before its picture is made.
std::vector<V3> drawnOutline(BezierDeform& deform);
// The same of a closed hull's corners in the world.
std::vector<V3> solidOutline(const Hull& hull);

// The rules the level breaks: those of its description and, given the built level, those of
// the level as built. The rules of the built level are not checked while the description
// breaks one: it may not build.
std::vector<Breach> validate(const LevelDescription& level, GameController* built = nullptr);
// The world rules a world's built levels break.
std::vector<Breach> validateWorld(char world, const std::vector<Holdings>& levels);

} // namespace levelgen
