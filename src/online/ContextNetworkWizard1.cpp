/*
 * Runs a connection test as a small state machine around the upload pointer: null means no test
 * has begun, non-null means one is running or over. The first part of a tick polls the job and
 * reports its outcome, the second reacts to NEXT, which leaves full screen, starts the test or
 * moves on to the country page. NEXT stays disabled while a test runs, so a press with a job
 * present means that the test has ended.
 */
#include "online/ContextNetworkWizard1.h"

#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/Global.h"
#include "menu/screens/ContextPre.h"
#include "engine/NetAddress.h"
#include "menu/items/MenuBool.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MessageViewer.h"
#include "menu/screens/ContextHelp.h"
#include "online/ContextNetworkWizard3.h"
#include "online/OnlineScreen.h"
#include "online/WebFormUpload.h"

namespace {

// Opens a UDP socket bound to the port on every local address; -1 when the port cannot be
// had (another program holds it). A plain socket, because the network library's endpoint
// treats a failed bind as fatal, and a busy port must not end the program here.
int openUdpPort(int port) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(uint16_t(port));
    // No address reuse is asked for, so a port already taken makes bind fail; the descriptor must
    // then be closed here, since the caller gets only -1.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void addValue(WebFormUpload* job, const char* name, const char* text, size_t capacity) {
    // The length stops at the field's capacity, so a field filled to its last byte without a
    // terminating NUL is not read past its end.
    job->addPart(name, "", reinterpret_cast<const uint8_t*>(text), int32_t(strnlen(text, capacity)));
}

// Forgets the stored peer address: Internet family, port 0, address 0.
void resetPeerAddress() {
    NetAddress empty;
    memcpy(global->hst.serverAddress, &empty, sizeof(global->hst.serverAddress));
}

} // namespace

ContextNetworkWizard1::ContextNetworkWizard1() {
    bDeleteWhenClosed = true;
    // The menus' background ticks and draws behind the screen.
    pPre = global->contextPre;
    HSTdata& hst = global->hst;
    savedFullScreen = hst.bFullScreen;
    // The desktop test is preselected until the wizard has been completed once.
    runOnDesktop = hst.bNetConfigured ? 0 : 1;
    const OnlineScreen::Size size = OnlineScreen::size();

    OnlineScreen::addTitle(this, qelText(Language::NETWORKWIZARD));
    messages = OnlineScreen::addViewer(this, {qelText(Language::NETTESTINTRO1), "", qelText(Language::NETTESTINTRO2),
                                              qelText(Language::NETTESTINTRO3), qelText(Language::NETTESTINTRO4)});
    const float bottom = float(-size.halfHeight + 50);
    OnlineScreen::addButton<MenuButtonQuit>(this, float(-size.halfWidth + 100), bottom, Language::CANCEL, 160);
    nextButton = OnlineScreen::addButton<MenuButton>(this, float(size.halfWidth - 100), bottom, Language::NEXT, 160);
    helpButton = OnlineScreen::addButton<MenuButton>(this, 0.0f, bottom, Language::HELP, 160);
    desktopOption =
        new MenuBool(float(size.halfWidth - 100), float(-size.halfHeight + 100), 0.0f,
                     qelText(Language::RUNTESTONDESKTOP), qelText(Language::RUNTESTONDESKTOPHINT), &runOnDesktop);
    add(desktopOption);
    // With the game already in a window there is nothing to switch, so the option is hidden as
    // well as disabled.
    if (!hst.bFullScreen) {
        desktopOption->bDisabled = true;
        desktopOption->bHidden = true;
    }
}

ContextNetworkWizard1::~ContextNetworkWizard1() {
    WebFormUpload::discard(upload);
    upload = nullptr;
    restoreFullScreen();
}

// Puts the full-screen flag back as the page found it; the video mode changes only when the
// flag really was changed.
void ContextNetworkWizard1::restoreFullScreen() {
    // This comparison lets both NEXT and the destructor call the method: after the first has put
    // the flag back, the second finds it equal and leaves the video mode alone.
    if (global->hst.bFullScreen == savedFullScreen)
        return;
    global->hst.bFullScreen = savedFullScreen;
    global->applySettings();
}

void ContextNetworkWizard1::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (upload) {
        switch (upload->poll()) {
        case WebFormUpload::Failed:
            messages->addMessage(upload->errorText);
            messages->addMessage(qelText(Language::CHECKCONNECTION));
            messages->addMessage(qelText(Language::NETTESTFAIL1));
            resetPeerAddress();
            nextButton->bDisabled = false;
            break;
        case WebFormUpload::Succeeded:
            messages->addMessage(qelText(Language::NETTESTSUCCESS));
            // The request went through, but a reply other than exactly "OK" is shown to the player
            // and clears the peer address, as a failure does. NEXT is enabled either way.
            if (upload->reply != "OK") {
                OnlineScreen::showReply(messages, upload->replyLines);
                resetPeerAddress();
            }
            messages->addMessage(qelText(Language::DONEDOT));
            nextButton->bDisabled = false;
            break;
        default: break;
        }
    }
    if (nextButton->wasPressed()) {
        if (upload) {
            bCloseRequested = true;
            // The old mode returns before the next page is built, because that page's constructor
            // lays out its buttons from OnlineScreen::size().
            restoreFullScreen();
            OnlineScreen::push(new ContextNetworkWizard3());
        } else {
            desktopOption->bDisabled = true;
            desktopOption->bHidden = true;
            // Leaving full screen uses up this press. With bFullScreen 1 and the option on, the
            // first NEXT only sets the flag to 0 and applies it; the second finds 0 and starts the
            // test.
            if (runOnDesktop && global->hst.bFullScreen) {
                global->hst.bFullScreen = 0;
                global->applySettings();
            } else {
                startTest();
            }
        }
    }
    if (helpButton->wasPressed())
        OnlineScreen::push(new ContextHelp());
}

void ContextNetworkWizard1::startTest() {
    nextButton->bDisabled = true;
    messages->addMessage(qelText(Language::STARTINGDOTS));
    int udp = openUdpPort(udpPort);
    // A busy port is only reported; the web request below still runs. The text's "%s" becomes the
    // port number, 23006 by default.
    if (udp < 0) {
        UString text = qelText(Language::NETTESTPORTFAIL);
        replaceAll(text, "%s", formatString("%d", udpPort));
        messages->addMessage(text);
    }
    const HSTblock& hst = global->hst;
    upload = new WebFormUpload(OnlineScreen::serverHost(), "/brambo/nettest.php");
    addValue(upload, "gameName", hst.gameName, sizeof(hst.gameName));
    addValue(upload, "gameVersion", hst.version, sizeof(hst.version));
    upload->start();
    if (udp >= 0)
        close(udp);
}
