#include "Client.h"

#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"

// Put off this far, the next CONNECT never comes: the client takes no second server.
static const double NEVER_AGAIN = 999999.0;

Client::Client(const UString& identity, double version, const UString& playerName, int mode)
    : NetRole(identity, version, playerName, mode, false) {
    maxNodes = 1;
}

Client::~Client() { qelLog("~Client", "CLIENT stop"); }

void Client::start(NetAddress server) {
    serverAddress = server;
    // The side of the role that is current; with none, this client's own.
    NetRole* role = current();
    const bool serverSide = role ? role->bServer : false;
    qelConsole("%s %s |   %s", serverSide ? "S      " : "     C ", "start",
               formatString("Connecting to %s", server.toString().c_str()).c_str());
}

void Client::tick(double time, double dt) {
    NetRole::tick(time, dt);
    if (time > nextConnectTime && getNodeCount() == 0 && connection) {
        sendConnect(serverAddress);
        nextConnectTime = time + 1.0;
    }
    if (qel && qel->input) {
        const QelInput* input = qel->input;
        if (input->keys[key::DIK_X] && !input->oldKeys[key::DIK_X] && input->modifiers == QelInput::MOD_CTRL_ALT)
            roleState = ROLE_EMERGENCY;
    }
}

void Client::onConnect(Node* node) {
    NetRole::onConnect(node);
    nextConnectTime += NEVER_AGAIN;
}

void Client::onDisconnect(Node*) { roleState = ROLE_DISCONNECTED; }

void Client::processPacket(Packet* message) {
    if (!bFirstMessage) {
        NetRole::processPacket(message);
        return;
    }
    // The first message is the server's whole state: taken whole or not at all.
    bFirstMessage = false;
    beginState();
    NetRole::processPacket(message);
    if (finishState(message, false))
        postReplicateGlobalAll();
}

void Client::onReject(const UString& reason) { NetRole::onReject(reason); }
