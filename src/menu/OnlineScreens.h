#pragma once
// The menus open screens of the online services (the network wizard and the score upload),
// which live in a library above this one. Its registration function (registerOnlineClasses)
// fills these in; while one is unset, the button that would open its screen does nothing.
class Context;

struct OnlineScreens {
    // The first page of the network wizard.
    static Context* (*createNetworkWizard)();
    // The upload of the local high-score table.
    static Context* (*createScoreUpload)();

    // Makes the screen through the hook and pushes it on the application object's stack;
    // false when the hook is unset.
    static bool push(Context* (*create)());
};
