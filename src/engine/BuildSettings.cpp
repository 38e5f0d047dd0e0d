/*
 * Hands out three values that the build must define as macros; a missing one stops the compilation
 * instead of getting a default.
 */
#include "BuildSettings.h"

#ifndef U3_DEBUG_UNLOCK_VALUE
#error "U3_DEBUG_UNLOCK_VALUE is set by the build"
#endif
#ifndef U3_SEALED_KEY_TEXT
#error "U3_SEALED_KEY_TEXT is set by the build"
#endif
#ifndef U3_HIGHSCORE_KEY
#error "U3_HIGHSCORE_KEY is set by the build"
#endif

int32_t debugUnlockValue() { return U3_DEBUG_UNLOCK_VALUE; }
const char* sealedFileKeyText() { return U3_SEALED_KEY_TEXT; }
int32_t highScoreSigningKey() { return U3_HIGHSCORE_KEY; }
