#pragma once
// The makers of the things of a level, one for each kind, grouped in a source file for each
// family: the ground's shapes and pools (GroundShapes.cpp), pickups (Pickups.cpp), mechanisms
// (Mechanisms.cpp) and creatures (Creatures.cpp). Each makes its thing with the maker's
// operations and gives back the object a switch or a rule finds it by; null, with the reason in
// the maker's error, when it cannot be made.
#include "ThingMaker.h"

namespace levelgen {

// Ground shapes and pools.
A99Object* make(const Ledge& ledge, ThingMaker& maker);
A99Object* make(const Crates& crates, ThingMaker& maker);
A99Object* make(const Rock& rock, ThingMaker& maker);
A99Object* make(const Tree& tree, ThingMaker& maker);
A99Object* make(const Pool& pool, ThingMaker& maker);
A99Object* make(const Ice& ice, ThingMaker& maker);
A99Object* make(const Brambles& brambles, ThingMaker& maker);
A99Object* make(const Stream& stream, ThingMaker& maker);
// A pool's liquid, made before the things: its danger area.
A99Object* makeLiquid(const DugPool& pool, ThingMaker& maker);

// Pickups.
A99Object* make(const Hint& hint, ThingMaker& maker);
A99Object* make(const Sign& sign, ThingMaker& maker);
A99Object* make(const Sweet& sweet, ThingMaker& maker);
A99Object* make(const SweetRow& row, ThingMaker& maker);
A99Object* make(const Apple& apple, ThingMaker& maker);
A99Object* make(const Basket& basket, ThingMaker& maker);
A99Object* make(const Compass& compass, ThingMaker& maker);
A99Object* make(const WingedHat& hat, ThingMaker& maker);
A99Object* make(const Umbrella& umbrella, ThingMaker& maker);
A99Object* make(const Checkpoint& checkpoint, ThingMaker& maker);
A99Object* make(const Secret& secret, ThingMaker& maker);

// Mechanisms.
A99Object* make(const Lever& lever, ThingMaker& maker);
A99Object* make(const Trigger& trigger, ThingMaker& maker);
A99Object* make(const Platform& platform, ThingMaker& maker);
A99Object* make(const Rotator& rotator, ThingMaker& maker);
A99Object* make(const Seesaw& seesaw, ThingMaker& maker);
A99Object* make(const Springboard& board, ThingMaker& maker);
A99Object* make(const Telescope& telescope, ThingMaker& maker);
A99Object* make(const Geyser& geyser, ThingMaker& maker);
A99Object* make(const Waterfall& fall, ThingMaker& maker);
A99Object* make(const Drawbridge& bridge, ThingMaker& maker);
A99Object* make(const Explosion& explosion, ThingMaker& maker);
// Gives a switch what it works; a platform so worked waits for the switch.
void connectSwitch(A99Object* lever, A99Object* target);

// Creatures.
A99Object* make(const Snail& snail, ThingMaker& maker);
A99Object* make(const Hedgehog& hedgehog, ThingMaker& maker);
A99Object* make(const Worm& worm, ThingMaker& maker);
A99Object* make(const Bear& bear, ThingMaker& maker);
A99Object* make(const Bee& bee, ThingMaker& maker);
A99Object* make(const Fish& fish, ThingMaker& maker);
A99Object* make(const Butterfly& butterfly, ThingMaker& maker);
A99Object* make(const Frog& frog, ThingMaker& maker);
A99Object* make(const Rabbit& rabbit, ThingMaker& maker);
A99Object* make(const Horse& horse, ThingMaker& maker);
A99Object* make(const Chicken& chicken, ThingMaker& maker);

} // namespace levelgen
