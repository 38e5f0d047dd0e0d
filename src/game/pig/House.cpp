#include "game/pig/House.h"

U3_IMPLEMENT_CLASS_ID(House, 0x0555c344u, A99Object, BasicLink)

House::House() = default;

House::~House() = default;
