#pragma once
// The outermost shell: the event loop, the per-frame entry that creates the engine and the
// application object on its first call, the focus and mouse callbacks and the shutdown.
#include "engine/Platform.h"
#include "engine/UString.h"

union SDL_Event;

// The event loop; returns 0 after a normal shutdown.
int SDL_main();
// One frame; the first call creates the engine and the game. False ends the loop.
bool doFrame();
void windowFocusGained();
void windowFocusLost();
void onMouseButtonDown(int x, int y);
// Deletes the application object and the engine, then opens the exit page, if any, with the
// opener: the platform's (engine/Platform.h) unless the caller gives its own.
void shutdownGame(bool (*openPage)(const UString& page) = openExitPage);
// The loop's handling of one event (focus, Alt or Meta with F4, mouse press, quit), then the
// engine's; sets quit when the program should end after this pass.
void dispatchEvent(const SDL_Event& event, bool& quit);
