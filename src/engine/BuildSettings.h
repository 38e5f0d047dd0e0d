#pragma once
// Values fixed when the program is built (see src/engine/CMakeLists.txt), kept out of the
// code so a build can choose its own.
#include <cstdint>

// The configuration value of debugCode that unlocks the debug features.
int32_t debugUnlockValue();
// The key text from which the player's sealed files derive their digest key. Changing it
// makes every existing player file unreadable.
const char* sealedFileKeyText();
