#include "menu/OnlineScreens.h"

#include "app/Global.h"

Context* (*OnlineScreens::createNetworkWizard)() = nullptr;
Context* (*OnlineScreens::createScoreUpload)() = nullptr;

bool OnlineScreens::push(Context* (*create)()) {
    if (!create)
        return false;
    global->push(create());
    return true;
}
