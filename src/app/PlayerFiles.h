#pragma once
// What the two player files (settings and high scores, profiles) share: where they lie, how
// they are sealed, what becomes of one that cannot be read, and the random numbers drawn for
// new blocks.
#include <cstdint>

#include "engine/UString.h"

// What reading a player file found.
struct PlayerFileRead {
    enum Outcome { ABSENT, LOADED, REFUSED };
    Outcome outcome = ABSENT;
    // A refused file: why, and the name (in the same folder) under which it is kept. It moves
    // aside to a name of its own so that the next save starts a new file beside it; when it
    // cannot be moved it keeps its own name and must not be written over (bInPlace).
    UString reason;
    UString keptAs;
    bool bInPlace = false;
};

// Reads the sealed file of that name in the user data folder into block when it is an intact
// container of this program holding exactly length bytes; otherwise block is untouched. A
// file that is there but cannot be read is refused: a "WARNING: " line naming `who` gives the
// reason and where the file is kept, the first free "<fileName>.refused-<n>" (n from 1), so
// that no refusal replaces the file of an earlier one.
PlayerFileRead loadPlayerFile(const char* who, const UString& fileName, void* block, int32_t length);
// Writes block as the sealed file of that name in the user data folder, through a temporary
// file so that a failed save leaves the previous file whole. A failure is logged as a warning
// naming `who`; returns success. After a refusal that left the file in its place (read) nothing
// is written.
bool savePlayerFile(const char* who, const UString& fileName, const void* block, int32_t length,
                    const PlayerFileRead& read = PlayerFileRead());
// 32 random bits, one call of the C library's rand per bit.
uint32_t randomBits32();
