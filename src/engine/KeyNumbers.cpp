#include "engine/KeyNumbers.h"

namespace key {

const KeyNumberName keyNumberNames[] = {
#define U3_KEY_NAME(name, number) {number, "DIK_" #name},
    U3_KEYBOARD_KEYS(U3_KEY_NAME)
#undef U3_KEY_NAME
        {DIK_JOYUP, "DIK_JOYUP"},
    {DIK_JOYDOWN, "DIK_JOYDOWN"},
    {DIK_JOYLEFT, "DIK_JOYLEFT"},
    {DIK_JOYRIGHT, "DIK_JOYRIGHT"},
#define U3_JOY(n) {DIK_JOYBUTTON0 + n, "DIK_JOYBUTTON" #n},
    U3_JOY(0) U3_JOY(1) U3_JOY(2) U3_JOY(3) U3_JOY(4) U3_JOY(5) U3_JOY(6) U3_JOY(7) U3_JOY(8) U3_JOY(9) U3_JOY(10)
        U3_JOY(11) U3_JOY(12) U3_JOY(13) U3_JOY(14) U3_JOY(15) U3_JOY(16) U3_JOY(17) U3_JOY(18) U3_JOY(19) U3_JOY(20)
            U3_JOY(21) U3_JOY(22) U3_JOY(23) U3_JOY(24) U3_JOY(25) U3_JOY(26) U3_JOY(27) U3_JOY(28) U3_JOY(29)
                U3_JOY(30) U3_JOY(31)
#undef U3_JOY
                    {DIK_MOUSEUP, "DIK_MOUSEUP"},
    {DIK_MOUSEDOWN, "DIK_MOUSEDOWN"},
    {DIK_MOUSELEFT, "DIK_MOUSELEFT"},
    {DIK_MOUSERIGHT, "DIK_MOUSERIGHT"},
    {DIK_MOUSEBUTTON0 + 0, "DIK_MOUSEBUTTON0"},
    {DIK_MOUSEBUTTON0 + 1, "DIK_MOUSEBUTTON1"},
    {DIK_MOUSEBUTTON0 + 2, "DIK_MOUSEBUTTON2"},
    {DIK_MOUSEBUTTON0 + 3, "DIK_MOUSEBUTTON3"},
};

const int keyNumberNameCount = int(sizeof(keyNumberNames) / sizeof(keyNumberNames[0]));

} // namespace key
