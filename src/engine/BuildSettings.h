#pragma once
// Values fixed when the program is built (see src/engine/CMakeLists.txt), kept out of the
// code so a build can choose its own.
#include <cstdint>

// The configuration value of debugCode that unlocks the debug features.
int32_t debugUnlockValue();
// The key text from which the player's sealed files derive their digest key. Changing it
// makes every existing player file unreadable.
const char* sealedFileKeyText();
// The 32-bit key of the digest that signs the entries of the local high-score table. Whatever
// checks signed entries (the score server) uses the same value, so it never changes.
int32_t highScoreSigningKey();
