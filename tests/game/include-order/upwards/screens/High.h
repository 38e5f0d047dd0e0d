#pragma once
// A screens header that includes the world below it, as it may.
#include "game/world/Low.h"
