#pragma once
// What the two player files (settings and high scores, profiles) share: where they lie, how
// they are sealed, and the random numbers drawn for new blocks.
#include <cstdint>

#include "engine/UString.h"

// Reads the sealed file of that name in the user data folder into block when it is an intact
// container of this program holding exactly length bytes; otherwise block is untouched and
// the result is false.
bool loadPlayerFile(const UString& fileName, void* block, int32_t length);
// Writes block as the sealed file of that name in the user data folder, through a temporary
// file so that a failed save leaves the previous file whole. A failure is logged as a warning
// naming `who`; returns success.
bool savePlayerFile(const char* who, const UString& fileName, const void* block, int32_t length);
// 32 random bits, one call of the C library's rand per bit.
uint32_t randomBits32();
