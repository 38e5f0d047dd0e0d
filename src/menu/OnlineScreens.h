#pragma once
// The menus open screens of the online services (the network wizard and the score upload),
// which live in a library above this one. Its registration function (registerOnlineClasses)
// sets them; while none is set, the buttons that would open them do nothing.
#include "engine/Registered.h"

class Context;

class OnlineScreens : public Registered<OnlineScreens> {
public:
    enum Screen {
        NETWORK_WIZARD, // the first page of the network wizard
        SCORE_UPLOAD // the upload of the local high-score table
    };
    // The screen, new, to be pushed.
    virtual Context* newScreen(Screen which) = 0;

    // Makes the screen through the registered screens and pushes it on the application
    // object's stack; false when none are set.
    static bool push(Screen which);

protected:
    ~OnlineScreens() = default;
};
