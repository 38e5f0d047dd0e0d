// The program: the launcher's part of the platform layer, then the event loop.
#include "main/EventLoop.h"
#include "main/Launcher.h"

int main(int, char**) {
    enterResourceDirectory();
    return SDL_main();
}
