#pragma once
// The things a level holds beside its ground, pig, house and ground apples: one record a kind,
// its fields named, written in a level's description as designated initializers:
//
//     Tree{.x = -1700}, Apple{.x = -1700, .above = 40}, Drawbridge{.x = 1350, .id = "gate"},
//     Lever{.x = -3380, .works = "gate"}
//
// x is where a thing stands (a path's start, a slab's left end); above is a height over the
// ground there. A thing that stands on a slab of earth rather than on the ground gives the slab's
// top as on. A switch names what it works by the id that thing carries.
#include <optional>
#include <variant>

namespace levelgen {

// ---- Pickups and what the pig reads: hints, sweets, apples, items to carry, checkpoints.

// A hint shown in a bubble when the pig comes within radius (at least the default) of x.
struct Hint {
    float x;
    const char* text; // a text of the language table, by name
    float radius = 0.0f;
    std::optional<float> on = std::nullopt;
};
// A wooden sign at x whose hint the pig reads with Use.
struct Sign {
    float x;
    const char* text;
};
// One sweet of a type (0 to 15) hanging above the ground.
struct Sweet {
    float x;
    float above;
    int type;
};
// A row of sweets from (x, above) to run further right and rise higher.
struct SweetRow {
    float x;
    float above;
    float run;
    float rise = 0.0f;
};
// What brings the pig up to an apple out of its jump.
enum class Helper { None, Springboard, Platform, Seesaw, WingedHat };
// An apple hanging where it grew: above the ground at x, or at a height in the world (over a
// slab of earth, say). One out of the pig's jump names the helper that brings the pig up to it.
struct Apple {
    float x;
    float above = 0.0f;
    std::optional<float> height = std::nullopt;
    Helper helper = Helper::None;
};
// A basket on the ground at x that holds as many apples as it has slots: 1, 2, 3 or 6.
struct Basket {
    float x;
    int slots;
};
// A compass on the ground at x, pointing at the nearest of what it finds.
enum class Finds { Apples, Baskets, House };
struct Compass {
    float x;
    Finds finds;
};
// The winged hat (a second jump in the air) and the umbrella (a slow fall), to carry.
struct WingedHat {
    float x;
    std::optional<float> on = std::nullopt;
};
struct Umbrella {
    float x;
    std::optional<float> on = std::nullopt;
};
// A flower that keeps the pig's way back.
struct Checkpoint {
    float x;
};
// A secret found where the pig passes, above the ground at x.
struct Secret {
    float x;
    float above;
};

// ---- The ground's own shapes and its pools: slabs of earth, crates, boulders, trees, pools of
// water, mud and acid dug into the ground, ice and brambles lying on it, streams running over it.

// A slab of earth width wide whose top runs at the height top from x to the right, thick deep:
// a ledge, a shelf over a tunnel, a lip that overhangs a cliff. Everything stands on it and
// nothing passes through it.
struct Ledge {
    float x;
    float width;
    float top;
    float thick = 48.0f;
};
// A stack of crates from x to the right, columns side by side and rows high, 64 units each.
struct Crates {
    float x;
    int columns;
    int rows = 1;
};
// A boulder on the ground at x, size times the picture's size (96 x 64 at 1), in one of three
// looks.
struct Rock {
    float x;
    float size = 1.0f;
    int look = 0;
};
// A tree at x, size times the picture's size (128 x 128 at 1): looks 0 and 2 leafy, 1 and 3
// firs. Scenery behind the level; apples may hang in its crown.
struct Tree {
    float x;
    int look = 0;
    float size = 2.0f;
    std::optional<float> on = std::nullopt;
};
// A pool of a liquid dug depth deep into the ground from x, width wide. On the side it shelves
// to, its wall is a long gentle bank instead of a wall as steep as the pig can walk: an apple
// that falls in can be kicked up it and out again (a pool that shelves is dug shallower to make
// room for the bank).
enum class Liquid { Water, Mud, Acid };
enum class Shelving { None, Left, Right };
struct Pool {
    Liquid liquid;
    float x;
    float width;
    float depth = 48.0f;
    Shelving shelving = Shelving::None;
};
// Ice, and a bed of brambles, lying on the ground from x, width wide, the danger area reaching
// height above the ground.
struct Ice {
    float x;
    float width;
    float height = 48.0f;
};
struct Brambles {
    float x;
    float width;
    float height = 48.0f;
};
// A thin stream running over the ground from x for length.
struct Stream {
    float x;
    float length;
};

// ---- Mechanisms: switches and what they work, lifts, planks, springboards, geysers.

// A switch worked with Use, and one that works itself once when the pig arrives, each working
// the thing whose id it names: a platform, a rotator, a drawbridge or a charge.
struct Lever {
    float x;
    const char* works;
};
struct Trigger {
    float x;
    const char* works;
};
// A platform travelling from (x, above) by (run, rise) and back.
struct Platform {
    float x;
    float above;
    float run;
    float rise = 0.0f;
    const char* id = nullptr;
};
// A plank width wide turning to and fro about (x, above), and a seesaw's plank rocking about
// its pivot (at least above over the ground, high enough that its ends clear it).
struct Rotator {
    float x;
    float above;
    float width;
    const char* id = nullptr;
};
struct Seesaw {
    float x;
    float above;
    float width;
    const char* id = nullptr;
};
struct Springboard {
    float x;
    const char* id = nullptr;
};
// A telescope at x looking at the point lookAbove over the ground at lookX.
struct Telescope {
    float x;
    float lookX;
    float lookAbove;
    const char* id = nullptr;
};
// A geyser throwing its column height high.
struct Geyser {
    float x;
    float height;
    const char* id = nullptr;
};
// A waterfall from height over the ground at x down to the ground run further right (a
// negative run falls to the left), where it falls into a pool of its own when there is room.
struct Waterfall {
    float x;
    float height;
    float run;
    const char* id = nullptr;
};
// A drawbridge standing at x, opening to the right or, mirrored, to the left.
struct Drawbridge {
    float x;
    bool opensLeft = false;
    const char* id = nullptr;
};
// A hidden charge among crates, blown up by a switch.
struct Explosion {
    float x;
    const char* id = nullptr;
};

// ---- Creatures.

// A walker on the ground from x for run and back.
struct Snail {
    float x;
    float run;
};
struct Hedgehog {
    float x;
    float run;
};
struct Worm {
    float x;
    float run;
};
struct Bear {
    float x;
    float run;
};
// A bee flying from (x, above) by (run, rise) and back.
struct Bee {
    float x;
    float above;
    float run;
    float rise = 0.0f;
};
// A fish swimming from x for run in the water its way starts in.
struct Fish {
    float x;
    float run;
};
// A butterfly flying between flowers at x and x + run, in an arc up to above over the ground
// at x and rise higher.
struct Butterfly {
    float x;
    float above;
    float run;
    float rise = 0.0f;
};
// A frog watching to the right or to the left.
struct Frog {
    float x;
    bool facesLeft = false;
};
struct Rabbit {
    float x;
};
struct Horse {
    float x;
};
struct Chicken {
    float x;
};

using Thing = std::variant<Hint, Sign, Sweet, SweetRow, Apple, Basket, Compass, WingedHat, Umbrella, Checkpoint, Secret,
                           Ledge, Crates, Rock, Tree, Pool, Ice, Brambles, Stream, Lever, Trigger, Platform, Rotator,
                           Seesaw, Springboard, Telescope, Geyser, Waterfall, Drawbridge, Explosion, Snail, Hedgehog,
                           Worm, Bear, Bee, Fish, Butterfly, Frog, Rabbit, Horse, Chicken>;

// Where a thing stands.
inline float xOf(const Thing& thing) {
    return std::visit([](const auto& t) { return t.x; }, thing);
}

// The id a thing carries (null for none or for a kind that carries none).
inline const char* idOf(const Thing& thing) {
    return std::visit(
        [](const auto& t) -> const char* {
            if constexpr (requires { t.id; })
                return t.id;
            else
                return nullptr;
        },
        thing);
}

// The name of a thing's kind, as a designer writes it.
const char* kindName(const Thing& thing);

} // namespace levelgen
