#pragma once
// What each of the game's 32 levels holds, as data: the ground's profile, where the pig, the
// house and the apples stand, how many apples the level asks for, its par time, season and
// weather, and the mechanisms, creatures and helpers the world brings in. The generator builds
// each level from its description with the game's own classes.
#include <vector>

namespace levelgen {

// A point of the ground's top line; between points the ground eases from one height to the
// next, beyond the first and the last it stays level.
struct GroundPoint {
    float x;
    float top;
};

// The kinds of things a level may hold beside its pig, house and ground apples. Each kind
// reads the fields of Thing as its maker function in LevelDescriptions.cpp documents.
enum class Kind {
    Hint, // an automatic hint shown in a bubble by the pig as it arrives
    Sign, // a wooden sign with a hint read by pressing Use at it
    Sweet, // one sweet; text is unused, run its type
    Sweets, // a row of sweets along a path
    Apple, // an apple above the ground, reached through another thing of the level
    Basket,
    Compass,
    Checkpoint, // a flower that keeps the pig's way back
    Water, // danger areas: water, mud and acid fill pools dug into the ground, ice and hazards lie
           // on it
    Mud,
    Ice,
    Acid,
    Hazard,
    Secret,
    Lever, // a switch worked with Use
    Trigger, // an invisible switch that works itself once when the pig arrives
    Platform,
    Rotator,
    Seesaw,
    Bee,
    Snail,
    Springboard,
    Telescope,
    Hedgehog,
    Worm,
    Frog,
    Geyser,
    WingedHat,
    Rabbit,
    Horse,
    Fish, // swims in the water its path starts in
    Waterfall,
    Drawbridge,
    Explosion, // a hidden charge with crates around it, set off by a switch
    Umbrella,
    Bear,
    Butterfly,
    Deformer, // a picture bent along a path, scrolling
    Chicken,
    // The ground's own shapes beside the terrain's height field, each solid for everything that
    // moves: a slab of earth (a ledge, a shelf over a tunnel, a lip that overhangs a cliff),
    // a stack of crates, a boulder; and a tree, scenery an apple may hang in.
    Ledge,
    Crates,
    Rock,
    Tree,
};

// One thing of a level. x is where it stands (a path's start, a slab's left end); above is its
// height over the ground there, or, for an absolute thing, its height in the world. run and rise span a path (to the right and upwards) or size an area or plank;
// text names a text of the language table; target is the index, in the level's things, of what
// a switch works; servedBy names the kind of thing that brings the pig to a raised apple.
struct Thing {
    Kind kind;
    float x;
    float above = 0.0f;
    float run = 0.0f;
    float rise = 0.0f;
    const char* text = nullptr;
    int target = -1;
    Kind servedBy = Kind::Hint;
    bool absolute = false;
};

struct LevelDescription {
    const char* name; // the file's name: "a1" is "./levels/a1.lev"
    int season; // 0 spring, 1 summer, 2 autumn, 3 winter
    float weather; // the weather's density, 0 for none
    double parTime; // seconds
    int applesNeeded; // 0 on a bonus level
    bool bonus; // stage 9 of a world: against the clock, without piglets
    std::vector<GroundPoint> ground; // left to right; the first and last bound the level
    float pigX;
    float houseX;
    std::vector<float> apples; // each on the ground at that x
    std::vector<Thing> things = {};
    // How a player wins the level: the controls held at given frames of play (Route.h).
    const char* route = "";
};

// The 32 levels in the order of their numbers (a1, a2, a3, a9, b1, ... h9).
const std::vector<LevelDescription>& levelDescriptions();

// Each world's four levels in the order of their numbers, one source file a world
// (WorldA.cpp ... WorldH.cpp), so that each world is designed on its own.
std::vector<LevelDescription> worldA();
std::vector<LevelDescription> worldB();
std::vector<LevelDescription> worldC();
std::vector<LevelDescription> worldD();
std::vector<LevelDescription> worldE();
std::vector<LevelDescription> worldF();
std::vector<LevelDescription> worldG();
std::vector<LevelDescription> worldH();

// The highest an apple may hang above the ground for the pig to reach it by jumping.
constexpr float REACH = 230.0f;

} // namespace levelgen
