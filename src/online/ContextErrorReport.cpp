/*
 * A screen that sends the files left by a crash to the server as a web form. The first press of
 * the next button makes sendReport build and start the upload; tickContents then polls it and
 * writes the outcome to the message viewer, and after a success the same button closes the screen.
 * Sending needs a configured network, so without one the button is disabled and a wizard button is
 * offered. The destructor discards the upload and decides whether the crash files are deleted.
 */
#include "online/ContextErrorReport.h"

#include <cstdio>
#include <cstring>

#include "app/Global.h"
#include "menu/screens/ContextPre.h"
#include "engine/Config.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"
#include "engine/Qel.h"
#include "language/Language.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MessageViewer.h"
#include "online/ContextNetworkWizard1.h"
#include "online/OnlineScreen.h"
#include "online/WebFormUpload.h"

namespace {

struct CrashFile {
    UString (*path)();
    const char* part;
};

const CrashFile crashFiles[] = {
    {&Config::getCRASHLOGfile, "crashLog"},
    {&Config::getCRASHSCREENSHOTfile, "crashScreenshot"},
    {&Config::getCRASHNETTRAFFICfile, "crashNetTraffic"},
};

// The file's name without its folder: the server needs no path of the player's disk.
UString baseName(const UString& path) {
    // Either kind of slash ends the folder part, so "a/b\c.log" gives "c.log".
    size_t slash = path.find_last_of("/\\");
    return slash == UString::npos ? path : UString(path.substr(slash + 1));
}

} // namespace

ContextErrorReport::ContextErrorReport() {
    bDeleteWhenClosed = true;
    // The menus' background ticks and draws behind the screen.
    pPre = global->contextPre;
    bEscapeCloses = false;
    const OnlineScreen::Size size = OnlineScreen::size();

    OnlineScreen::addTitle(this, qelText(Language::ERRORREPORTTITLE));
    messages =
        OnlineScreen::addViewer(this, {qelText(Language::ERRORREPORTINTRO1), qelText(Language::ERRORREPORTINTRO2),
                                       qelText(Language::ERRORREPORTINTRO3)});
    OnlineScreen::addButton<MenuButtonQuit>(this, float(-size.halfWidth + 100), float(-size.halfHeight + 50),
                                            Language::CANCEL, 160);
    nextButton = OnlineScreen::addButton<MenuButton>(this, float(size.halfWidth - 100), float(-size.halfHeight + 50),
                                                     Language::NEXT, 160);
    // The wizard button is made only in this case, so the other methods test its pointer before
    // using it.
    if (!global->hst.bNetConfigured) {
        messages->addMessage("");
        messages->addMessage(qelText(Language::ERRORREPORTWIZARD1));
        messages->addMessage(qelText(Language::ERRORREPORTWIZARD2));
        wizardButton = OnlineScreen::addButton<MenuButton>(this, 0.0f, float(-size.halfHeight + 50),
                                                           Language::NETWORKWIZARDDOTS, 0);
    }
}

ContextErrorReport::~ContextErrorReport() {
    WebFormUpload::discard(upload);
    upload = nullptr;
    // The files stay on disk when the network is not configured or the upload failed, so
    // crashLogExists can still find the log. Removing a file that does not exist merely fails, and
    // the result is ignored.
    if (global->hst.bNetConfigured && !bUploadFailed) {
        for (const CrashFile& f : crashFiles)
            std::remove(f.path().c_str());
    }
}

void ContextErrorReport::onActivate(bool firstTime) {
    Context::onActivate(firstTime);
    // Read again at each activation, not just in the constructor: once the network is configured,
    // the next button becomes usable and the wizard button, if there is one, is disabled.
    const bool configured = global->hst.bNetConfigured != 0;
    nextButton->bDisabled = !configured;
    if (wizardButton)
        wizardButton->bDisabled = configured;
}

void ContextErrorReport::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (upload) {
        switch (upload->poll()) {
        case WebFormUpload::Failed:
            // The next button is left as sendReport set it, disabled, and the flag makes the
            // destructor keep the crash files.
            bUploadFailed = true;
            messages->addMessage(upload->errorText);
            messages->addMessage(qelText(Language::CHECKCONNECTION));
            messages->addMessage(qelText(Language::FAILED));
            break;
        case WebFormUpload::Succeeded:
            bUploadFailed = false;
            messages->addMessage(qelText(Language::CONNECTED));
            OnlineScreen::showReply(messages, upload->replyLines);
            messages->addMessage(qelText(Language::DONEDOT));
            nextButton->caption = qelText(Language::FINISH);
            nextButton->bDisabled = false;
            break;
        default: break;
        }
    }
    if (wizardButton && wizardButton->wasPressed())
        OnlineScreen::push(new ContextNetworkWizard1());
    if (nextButton->wasPressed()) {
        // upload stays set after the report is done, which tells the two uses of the button apart:
        // the first press sends, a later one closes.
        if (upload)
            bCloseRequested = true;
        else
            sendReport();
    }
}

void ContextErrorReport::sendReport() {
    // Disabled until the upload succeeds, because with upload set another press would close the
    // screen.
    nextButton->bDisabled = true;
    upload = new WebFormUpload(OnlineScreen::serverHost(), "/brambo/crashreport.php");
    const HSTblock& hst = global->hst;
    // strnlen stops at the end of the array, so a name that fills it without a terminating zero is
    // not read past its end.
    upload->addPart("gameName", "", reinterpret_cast<const uint8_t*>(hst.gameName),
                    int32_t(strnlen(hst.gameName, sizeof(hst.gameName))));
    upload->addPart("gameVersion", "", reinterpret_cast<const uint8_t*>(hst.version),
                    int32_t(strnlen(hst.version, sizeof(hst.version))));
    FileManager* files = qel->fileManager;
    int total = 0;
    // The file manager is shared, so its flag is changed only while the crash files are read and
    // then put back to its earlier value, which may have been true.
    const bool wasForced = files->bForceDisk;
    files->bForceDisk = true;
    for (const CrashFile& f : crashFiles) {
        UString path = f.path();
        // A missing file is left out of the form and of the total: files of 1000 and 250 bytes
        // without a third give 1250.
        if (!files->existsOnDisk(path))
            continue;
        MemoryFile file(path, files);
        upload->addPart(f.part, baseName(path), file.data, file.size);
        total += file.size;
    }
    files->bForceDisk = wasForced;
    UString uploading = qelText(Language::ERRORREPORTUPLOADING);
    replaceAll(uploading, "%s", Global::formatNumber(total));
    messages->addMessage(uploading);
    messages->addMessage(qelText(Language::ERRORREPORTPLEASEWAIT));
    bUploadFailed = false;
    // Started last, when every part has been added and the failure flag cleared.
    upload->start();
}

// The log alone decides; a screenshot or network traffic file without it does not count.
bool ContextErrorReport::crashLogExists() { return qel->fileManager->existsOnDisk(Config::getCRASHLOGfile()); }
