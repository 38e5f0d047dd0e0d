#pragma once
// A world header that reaches up into the screens: the include check must refuse it.
#include "game/screens/High.h"
