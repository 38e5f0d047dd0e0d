#pragma once
// A file of the player's that is there but cannot be read (the settings, the players, the
// engine configuration) is refused, not lost: it moves aside under a name of its own, so that the
// next save starts a new file beside it and the player can still find the old one.
#include "UString.h"

struct FileRefusal {
    // Why the file was refused; empty when nothing was.
    UString reason;
    // The name (in the same folder) under which it is kept: the first free
    // "<fileName>.refused-<n>", n from 1, so that no refusal replaces the file of an earlier one.
    // When it cannot be moved it keeps its own name and must not be written over (bInPlace).
    UString keptAs;
    bool bInPlace = false;

    bool refused() const { return !reason.empty(); }
};

// Refuses folder + "/" + fileName for the reason: moves it aside and logs a "WARNING: " line
// naming `who` that gives the reason and where the file is kept.
FileRefusal refuseFile(const char* who, const UString& folder, const UString& fileName, const UString& reason);
