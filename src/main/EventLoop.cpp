/*
 * Runs the program as passes of a loop: each pass hands the waiting events to dispatchEvent and
 * then runs one frame. The passes share qel and global, which the first doFrame creates, so events
 * that arrive earlier find no engine and the handlers return at once. The loop ends when an event
 * sets quit or the context manager has a quit request, and shutdownGame then deletes both objects.
 */
#include "main/EventLoop.h"

#include <SDL.h>

#include "app/Global.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/MyGlobal.h"
#include "online/OnlineClasses.h"
#include "main/Startup.h"
#include "menu/ContextManager.h"

void windowFocusGained() {
    if (!qel)
        return;
    qelLog("windowFocusGained", "Window focus gained.");
    qel->bHasFocus = true;
}

void windowFocusLost() {
    if (!qel)
        return;
    qelLog("windowFocusLost", "Window focus lost.");
    qel->bHasFocus = false;
}

void onMouseButtonDown(int x, int y) {
    if (!qel || !qel->input)
        return;
    qel->input->grabMouse(true, V3(static_cast<float>(x), static_cast<float>(y), 0.0f));
}

void dispatchEvent(const SDL_Event& event, bool& quit) {
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        // The state is a set of bits; changes that do not concern input focus, such as the mouse
        // leaving the window, get no handling here.
        if (event.active.state & SDL_APPINPUTFOCUS) {
            if (event.active.gain == 1)
                windowFocusGained();
            else
                windowFocusLost();
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & (KMOD_ALT | KMOD_META)))
            quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN: onMouseButtonDown(event.button.x, event.button.y); break;
    case SDL_QUIT: quit = true; break;
    default: break;
    }
    // Once it exists, the engine sees every event, including those handled above and the ones that
    // quit.
    if (qel)
        qel->sdlOnEvent(event);
}

bool doFrame() {
    try {
        if (!qel) {
            new Qel(); // publishes itself
            global = new MyGlobal();
            // The online library sits above the game's application object.
            registerOnlineClasses();
            initPreLoader(*global);
            qelLog("doFrame", "Entering game loop.");
        }
        qel->frame(global->contextManager);
        return !ContextManager::ofApplication()->quitRequested;
    } catch (...) {
        QEL_ERROR("Unhandled exception.");
    }
}

void shutdownGame(bool (*openPage)(const UString& page)) {
    if (!global)
        return;
    // Copied out first, because the page is opened after global has been deleted.
    UString page = global->exitURL;
    // Said while the log is still open: the page itself opens only after the engine has gone.
    if (!page.empty()) {
        const UString problem = exitPageProblem(page);
        if (problem.empty())
            qelLog("shutdownGame", "Opening '%s' after shutdown.", page.c_str());
        else
            qelLog("shutdownGame", "WARNING: Cannot open '%s': %s.", page.c_str(), problem.c_str());
    }
    SDL_PauseAudio(1);
    // The application goes before the engine, the reverse of the order in which doFrame made them.
    delete global;
    global = nullptr;
    delete qel;
    qel = nullptr;
    // The page opens in the desktop's browser, started directly (no shell) and only for web
    // addresses and existing local files.
    if (!page.empty())
        openPage(page);
}

int SDL_main() {
    bool running = true;
    while (running) {
        bool quit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            dispatchEvent(event, quit);
        // doFrame stands first, so the pass that received the quit still runs its frame.
        running = doFrame() && !quit;
    }
    shutdownGame();
    return 0;
}
