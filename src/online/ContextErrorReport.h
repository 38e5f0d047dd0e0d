#pragma once
// The crash-report screen, pushed at start-up when an earlier run left a crash log. It offers
// to send the crash files (log, screenshot and traffic dump, those that exist) to the web
// server; sending needs a completed network wizard, which the screen offers until then.
//
// Leaving the screen after a completed wizard deletes the crash files, sent or not, so the
// offer does not come back; after a failed upload they are kept, so the player can send them
// at the next start. Without a completed wizard they are kept as well.
#include "menu/screens/ContextMenu.h"

class MenuButton;
class MessageViewer;
class WebFormUpload;

class ContextErrorReport : public ContextMenu {
public:
    ContextErrorReport();
    ~ContextErrorReport() override;

    void onActivate(bool firstTime) override;
    void tickContents(double time, double dt) override;

    // Whether a crash log of an earlier run lies in the user's data folder.
    static bool crashLogExists();

    MessageViewer* messages = nullptr;
    WebFormUpload* upload = nullptr;
    MenuButton* nextButton = nullptr;
    MenuButton* wizardButton = nullptr;

private:
    void sendReport();
    bool bUploadFailed = false;
};
