#pragma once
// The network wizard's first page: tests the internet connection by sending a small form to
// the web server and shows the outcome; while the request starts it holds a UDP port open, so
// a firewall asks about the game now rather than in the middle of a game. It can switch the
// game to a window for the test and restores the full-screen setting it found when it goes.
// NEXT after the test leads to the country page, whether the test passed or not.
#include <cstdint>

#include "menu/screens/ContextMenu.h"

class MenuBool;
class MenuButton;
class MessageViewer;
class WebFormUpload;

class ContextNetworkWizard1 : public ContextMenu {
public:
    ContextNetworkWizard1();
    ~ContextNetworkWizard1() override;

    void tickContents(double time, double dt) override;

    MessageViewer* messages = nullptr;
    WebFormUpload* upload = nullptr;
    MenuButton* nextButton = nullptr;
    MenuButton* helpButton = nullptr;
    MenuBool* desktopOption = nullptr;
    uint8_t savedFullScreen = 0;
    uint8_t runOnDesktop = 0;
    // The UDP port held open while the test starts; tests choose another.
    int udpPort = 23006;

private:
    void startTest();
    void restoreFullScreen();
};
