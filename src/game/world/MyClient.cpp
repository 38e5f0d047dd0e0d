/*
 * Passes connection events to the base role first and then reports them on the console, filters
 * incoming datagrams, and has LevelCheck judge a state before it is used.
 */
#include "game/world/MyClient.h"

#include "engine/Log.h"
#include "game/world/GameController.h"
#include "game/world/LevelCheck.h"
#include "net/NetConnection.h"
#include "net/Node.h"

MyClient::MyClient(const UString& gameName, double gameVersion, const UString& playerName, int hostMode)
    : Client(gameName, gameVersion, playerName, hostMode) {}

MyClient::~MyClient() {}

void MyClient::onConnect(Node* node) {
    Client::onConnect(node);
    qelConsole("%s", formatString("Connected to %s", node->address.toString().c_str()).c_str());
}

void MyClient::onDisconnect(Node* node) {
    Client::onDisconnect(node);
    qelConsole("%s", formatString("Disconnected from %s", node->address.toString().c_str()).c_str());
}

void MyClient::onReject(const UString& reason) {
    Client::onReject(reason);
    // The reason is passed as an argument, not as the format, so a percent sign in it is printed
    // as it stands.
    qelConsole("%s", reason.c_str());
}

void MyClient::serviceInPacket(Packet* datagram) {
    // IP and port must both match for a datagram to be dropped; while there is no connection,
    // nothing is dropped here.
    if (connection && datagram->address.sameIPAndPort(connection->address))
        return;
    Client::serviceInPacket(datagram);
}

void MyClient::checkState(Packet* packet) { LevelCheck::checkWorld(this, packet); }
