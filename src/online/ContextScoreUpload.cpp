/*
 * Sends the whole settings and score block to the web server as one file and shows the server's
 * answer. The first NEXT creates and starts the job, later ticks poll it, and a second press,
 * possible only after success, closes the screen. The upload pointer tells the two presses apart.
 */
#include "online/ContextScoreUpload.h"

#include "app/Global.h"
#include "menu/screens/ContextPre.h"
#include "engine/Config.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MessageViewer.h"
#include "online/OnlineScreen.h"
#include "online/WebFormUpload.h"

ContextScoreUpload::ContextScoreUpload() {
    bDeleteWhenClosed = true;
    // The menus' background ticks and draws behind the screen.
    pPre = global->contextPre;
    const OnlineScreen::Size size = OnlineScreen::size();
    OnlineScreen::addTitle(this, qelText(Language::UPLOADSCORES));
    messages = OnlineScreen::addViewer(
        this, {qelText(Language::UPLOADTEXT1), qelText(Language::UPLOADTEXT2), qelText(Language::UPLOADTEXT3)});
    OnlineScreen::addButton<MenuButtonQuit>(this, float(-size.halfWidth + 100), float(-size.halfHeight + 50),
                                            Language::CANCEL, 160);
    nextButton = OnlineScreen::addButton<MenuButton>(this, float(size.halfWidth - 100), float(-size.halfHeight + 50),
                                                     Language::NEXT, 160);
}

// Also reached with a null job, when the screen closes before NEXT was pressed.
ContextScoreUpload::~ContextScoreUpload() { WebFormUpload::discard(upload); }

void ContextScoreUpload::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (upload) {
        switch (upload->poll()) {
        // NEXT stays disabled after a failure, so this screen makes one attempt; another needs the
        // screen opened anew.
        case WebFormUpload::Failed:
            messages->addMessage(upload->errorText);
            messages->addMessage(qelText(Language::CHECKCONNECTION));
            messages->addMessage(qelText(Language::FAILED));
            break;
        case WebFormUpload::Succeeded:
            messages->addMessage(qelText(Language::CONNECTED));
            OnlineScreen::showReply(messages, upload->replyLines);
            messages->addMessage(qelText(Language::DONEDOT));
            nextButton->caption = qelText(Language::FINISH);
            nextButton->bDisabled = false;
            break;
        default: break;
        }
    }
    if (nextButton->wasPressed()) {
        if (upload) {
            bCloseRequested = true;
            // Without this return the press would go on to create a second job and overwrite the
            // pointer to the finished one.
            return;
        }
        nextButton->bDisabled = true;
        messages->addMessage(qelText(Language::STARTINGDOTS));
        upload = new WebFormUpload(OnlineScreen::serverHost(), "/brambo/highscoreupload.php");
        // The job keeps its own copy of the block: later edits do not reach the request.
        const HSTblock& block = global->hst;
        // The block goes out as its raw bytes in memory, so any change to the layout of HSTblock
        // changes the uploaded file too.
        upload->addPart("HSTfile", UString(Config::getEditionName()) + ".hst", reinterpret_cast<const uint8_t*>(&block),
                        int32_t(sizeof(HSTblock)));
        upload->start();
    }
}
