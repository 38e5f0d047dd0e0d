#pragma once
// Sends the player's settings and high-score block, as it is in memory when NEXT is pressed,
// to the web server's score tables. The high-score options open it once the network wizard
// was completed.
#include "scene/Context.h"

class MenuButton;
class MessageViewer;
class WebFormUpload;

class ContextScoreUpload : public Context {
public:
    ContextScoreUpload();
    ~ContextScoreUpload() override;

    void tickContents(double time, double dt) override;

    MessageViewer* messages = nullptr;
    WebFormUpload* upload = nullptr;
    MenuButton* nextButton = nullptr;
};
