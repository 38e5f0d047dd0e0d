#pragma once
// The menus' online screens as recording screens, while it lives: the network wizard is named
// wizardName and the score upload uploadName in the log; the stack deletes them when they close.
#include <string>
#include <utility>

#include "ScreenTest.h"
#include "menu/OnlineScreens.h"

namespace u3test {

class RecordedOnlineScreens : public OnlineScreens {
public:
    explicit RecordedOnlineScreens(ScreenLog& log, std::string wizardName = "wizard", std::string uploadName = "upload")
        : log(log), wizardName(std::move(wizardName)), uploadName(std::move(uploadName)),
          previous(OnlineScreens::set(this)) {}
    ~RecordedOnlineScreens() { OnlineScreens::set(previous); }
    RecordedOnlineScreens(const RecordedOnlineScreens&) = delete;
    RecordedOnlineScreens& operator=(const RecordedOnlineScreens&) = delete;

    Context* newScreen(Screen which) override {
        auto* screen = new RecordingScreen(log, which == SCORE_UPLOAD ? uploadName : wizardName);
        screen->bDeleteWhenClosed = true;
        return screen;
    }

private:
    ScreenLog& log;
    std::string wizardName, uploadName;
    OnlineScreens* previous;
};

} // namespace u3test
