#pragma once
// The state of the keyboard's keys and of the player's controls. A key counts by its number in
// the engine's key table; without the engine's input no key is down.
//
// The player's controls: each control of the settings block has a primary and an
// alternative key, and it counts as down when either key is. Both read the engine's input and
// the application object's settings; without either no control is down. A key number outside
// the engine's key table, or 0 (no key), never counts.

// Either key of the control is down in this frame.
bool isControlHeld(int control);
// Either key of the control went down in this frame: down now and up in the previous frame.
bool isControlPressed(int control);

// The key is down in this frame.
bool isKeyHeld(int key);
// The key went down in this frame: down now and up in the previous frame.
bool isKeyPressed(int key);
