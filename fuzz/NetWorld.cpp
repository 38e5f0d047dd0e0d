/*
 * Builds the small server world that the network harnesses run in, and joins clients to it over
 * emulated connections. The constructor prepares the class registry, clock and current role before
 * it loads and fills the server; the destructor takes the role and clock away again. Traffic moves
 * only when a host's service is called.
 */
#include "NetWorld.h"

#include "FuzzSupport.h"

#include "engine/Clock.h"
#include "net/Node.h"
#include "object/QelBase.h"
#include "object/RuntimeClassManager.h"
#include "qel/QelClasses.h"

namespace fuzz {

namespace {

StillClock clock;

} // namespace

NetWorld::NetWorld() {
    static bool sorted = false;
    if (!sorted) {
        registerEngineClasses();
        RuntimeClassManager::getInstance()->sortClasses();
        sorted = true;
    }
    // The clock outlives each world, so it is set back here to give every input the same starting
    // time.
    clock.ticks = 1000000;
    Clock::install(&clock);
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
    // Runs before the members are destroyed, so the server is no longer the current role when it
    // goes.
    NetRole::setCurrent(nullptr);
    Clock::install(nullptr);
}

// Adding 0.5 rounds to the nearest millisecond: 0.01 seconds moves the clock by 10.
void NetWorld::advance(double seconds) { clock.ticks += static_cast<uint32_t>(seconds * 1000.0 + 0.5); }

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
    // The server must be serviced first, to take the request in before the client looks for the
    // answer.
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
