#pragma once
// The cosmetic random source: whatever only changes what is drawn or heard (particles and
// effects, weather, a sound's pitch and play position, the idle looks of parts that no peer
// is sent) draws here, from the C library's generator, which the engine seeds from the clock
// at start.
//
// Whatever changes the state of a level (an object's motion, its replicated properties, a
// state it enters) draws from the level's own seeded generator instead, so that a level
// replays exactly from its seed and its inputs however many cosmetic draws come in between.
// Nothing here draws from the replication layer's shared generator either: that one may only
// be drawn inside calls that every peer runs.

// 16 random bits as a fraction: 0 <= u < 1.
float randomFraction();
