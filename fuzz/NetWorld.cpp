#include "NetWorld.h"

#include "net/Node.h"
#include "object/QelBase.h"
#include "object/RuntimeClassManager.h"

namespace fuzz {

namespace {

double clockNow = 1000.0;
double manualClock() { return clockNow; }

} // namespace

NetWorld::NetWorld() {
    static bool sorted = false;
    if (!sorted) {
        RuntimeClassManager::getInstance()->sortClasses();
        sorted = true;
    }
    clockNow = 1000.0;
    QelNetwork::setTimeSource(manualClock);
    NetRole::setCurrent(&server);
    server.loadState(nullptr);
    a = new QelBase();
    b = new QelBase();
    c = new QelBase();
    server.registerObject(a, 0);
    server.registerObject(b, 0);
    server.registerObject(c, 0);
    server.root->add(a);
    server.root->add(b);
    b->add(c);
}

NetWorld::~NetWorld() {
    NetRole::setCurrent(nullptr);
    QelNetwork::setTimeSource(nullptr);
}

void NetWorld::advance(double seconds) { clockNow += seconds; }

void NetWorld::openEndpoint(NetHost& host, int maxNodes) {
    host.connection = new NetConnection(NetAddress(0x7F000001u, 0));
    host.bOwnsConnection = true;
    host.maxNodes = maxNodes;
    if (host.bServer)
        host.hostUID = host.drawUID();
}

bool NetWorld::connect(Client& client) {
    if (!server.connection)
        openEndpoint(server, 4);
    openEndpoint(client, 1);
    client.sendConnect(server.connection->address);
    server.service();
    client.service();
    return client.getNodeCount() == 1 && !server.nodes.empty();
}

std::unique_ptr<Packet> readingPacket(const std::string& bytes) {
    auto p = std::make_unique<Packet>(PACKET_NETWORK, static_cast<int>(bytes.size()));
    if (!bytes.empty())
        p->doBytes(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    p->rewindToRead();
    return p;
}

} // namespace fuzz
