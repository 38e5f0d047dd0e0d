#pragma once
// The input service: keyboard, mouse and joystick state under one numbering of 312 key codes.
#include "engine/UString.h"

class QelInput {
public:
    // The name of every key code 0 to 311, written when the current language is set and only
    // read everywhere else.
    UString keyNames[312];
};
