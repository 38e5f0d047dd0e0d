#pragma once
// The platform's launcher: makes the resource directory the working directory, so that the
// relative paths ("./", "gfx/", "./levels/") find the static configuration and the data.
#include "engine/UString.h"

// The folder that holds the running program, from the system's record of it; empty when
// unknown.
UString getProgramFolder();
// Stays in the current directory when it holds the static configuration, else moves to the
// program's folder. Returns the directory chosen.
UString enterResourceDirectory();
