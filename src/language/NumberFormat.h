#pragma once
// How numbers are written for the player.
#include <cstdint>

#include "engine/UString.h"

// The number in decimal with the digits grouped by three from the right, the groups separated
// by `separator`: 1234567 with "," is 1,234,567; 999 stays 999.
UString formatNumber(int32_t value, const char* separator);
// The same with the current language's THOUSANDSEPARATOR.
UString formatNumber(int32_t value);

// A per-mille value as whole percent, a point, the tenth and "%": 875 is 87.5%, 1000 is 100.0%;
// a negative value has one sign in front (-5 is -0.5%).
UString formatPercent(int32_t perMille);

// Seconds, truncated to whole seconds, as minutes and seconds "%02d:%02d" (minutes are not
// wrapped into hours: 3600 is 60:00); a negative time has one sign in front (-5 is -00:05).
UString formatTime(double seconds);
