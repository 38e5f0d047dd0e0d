#pragma once
// The makers of a level's things, so that a level's list of things reads as a plan of it. Every
// world's file of level descriptions uses them.
#include "LevelDescriptions.h"

namespace levelgen {

// A hint shown in a bubble when the pig comes within radius (at least the default) of x.
inline Thing hint(float x, const char* text, float radius = 0.0f) { return {Kind::Hint, x, 0.0f, radius, 0.0f, text}; }
// The same hint over a slab of earth whose top runs at the height top.
inline Thing hintOn(float x, float top, const char* text) {
    return {Kind::Hint, x, top, 0.0f, 0.0f, text, -1, Kind::Hint, true};
}
// A sign at x whose hint the pig reads with Use.
inline Thing sign(float x, const char* text) { return {Kind::Sign, x, 0.0f, 0.0f, 0.0f, text}; }
// One sweet of the type, hanging above the ground.
inline Thing sweet(float x, float above, int type) { return {Kind::Sweet, x, above, static_cast<float>(type)}; }
// A row of sweets from (x, above) to run further right and rise higher.
inline Thing sweets(float x, float above, float run, float rise = 0.0f) { return {Kind::Sweets, x, above, run, rise}; }
// An apple hanging above the ground; out of the pig's jump it names the helper that brings the
// pig up to it.
inline Thing apple(float x, float above, Kind servedBy) {
    return {Kind::Apple, x, above, 0.0f, 0.0f, nullptr, -1, servedBy};
}
// Something standing on the ground at x: an item to carry, a checkpoint, a springboard, a
// creature that keeps its place, a secret (above the ground), a chicken.
inline Thing at(Kind kind, float x, float above = 0.0f) { return {kind, x, above}; }
// An item to carry standing on a slab of earth whose top runs at the height top.
inline Thing itemOn(Kind kind, float x, float top) {
    return {kind, x, top, 0.0f, 0.0f, nullptr, -1, Kind::Hint, true};
}
// A frog watching to the right, or to the left for a negative facing.
inline Thing frog(float x, float facing = 1.0f) { return {Kind::Frog, x, 0.0f, facing}; }
// A basket on the ground at x that holds as many apples as slots says: 1, 2, 3 or 6.
inline Thing basket(float x, int slots) { return {Kind::Basket, x, 0.0f, static_cast<float>(slots)}; }
// A compass of its type (0 apples, 1 baskets, 2 the house).
inline Thing compass(float x, int type) { return {Kind::Compass, x, 0.0f, static_cast<float>(type)}; }
// A danger area from x, width wide: water, mud and acid fill a pool dug depth deep into the
// ground; ice and hazards lie on the ground and reach depth above it.
inline Thing area(Kind kind, float x, float width, float depth = 48.0f) { return {kind, x, 0.0f, width, depth}; }
// A switch worked with Use, and one that works itself once, each working the thing of the
// level's list at index target.
inline Thing lever(float x, int target) { return {Kind::Lever, x, 0.0f, 0.0f, 0.0f, nullptr, target}; }
inline Thing trigger(float x, int target) { return {Kind::Trigger, x, 0.0f, 0.0f, 0.0f, nullptr, target}; }
// Something travelling a path from (x, above) by (run, rise): a platform, a walker, a flyer, a
// fish.
inline Thing path(Kind kind, float x, float above, float run, float rise = 0.0f) { return {kind, x, above, run, rise}; }
// A rotator or a seesaw: a plank width wide turning about (x, above).
inline Thing plank(Kind kind, float x, float above, float width) { return {kind, x, above, width}; }
// A geyser throwing its column height high.
inline Thing geyser(float x, float height) { return {Kind::Geyser, x, 0.0f, 0.0f, height}; }
// A telescope looking at the point run to the right and above the ground there.
inline Thing telescope(float x, float run, float above) { return {Kind::Telescope, x, 0.0f, run, above}; }
// A waterfall from height above the ground at x down to the ground run further right, where it
// falls into a pool of its own when there is room for one.
inline Thing waterfall(float x, float height, float run) { return {Kind::Waterfall, x, 0.0f, run, height}; }
// A drawbridge standing at x; a negative direction mirrors it to open to the left.
inline Thing drawbridge(float x, float direction = 1.0f) { return {Kind::Drawbridge, x, 0.0f, direction}; }
// A hidden charge among crates.
inline Thing explosion(float x) { return {Kind::Explosion, x}; }
// A scrolling picture run wide at (x, above).
inline Thing deformer(float x, float above, float run) { return {Kind::Deformer, x, above, run}; }

// A slab of earth width wide whose top runs at the height top from x to the right; thick deep.
// The pig and everything else stand on it, and cannot pass through it.
inline Thing ledge(float x, float width, float top, float thick = 48.0f) {
    return {Kind::Ledge, x, top, width, thick, nullptr, -1, Kind::Hint, true};
}
// A stack of crates from x to the right: columns side by side, rows high, 64 units each.
inline Thing crates(float x, int columns, int rows = 1) {
    return {Kind::Crates, x, 0.0f, static_cast<float>(columns), static_cast<float>(rows)};
}
// A boulder on the ground at x, size times the picture's size (96 x 64 at 1).
inline Thing rock(float x, float size = 1.0f, int look = 0) {
    return {Kind::Rock, x, 0.0f, size, static_cast<float>(look)};
}
// A tree standing on the ground at x, size times the picture's size (128 x 128 at 1): look 0
// and 2 leafy, 1 and 3 firs. Scenery behind the level; apples may hang in its crown.
inline Thing tree(float x, int look = 0, float size = 2.0f) {
    return {Kind::Tree, x, 0.0f, size, static_cast<float>(look)};
}
// The same tree with its foot at the height foot (on a ledge).
inline Thing treeAt(float x, float foot, int look = 0, float size = 2.0f) {
    return {Kind::Tree, x, foot, size, static_cast<float>(look), nullptr, -1, Kind::Hint, true};
}
// An apple hanging at the height y (over a ledge, say), within the pig's jump of what lies
// under it.
inline Thing appleAt(float x, float y) { return {Kind::Apple, x, y, 0.0f, 0.0f, nullptr, -1, Kind::Hint, true}; }

} // namespace levelgen
