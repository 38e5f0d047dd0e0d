#pragma once
// A small replicated world for the network harnesses and their seeds: the sorted class
// registry, an emulated loopback on a manual clock, and a server whose root holds a few
// objects, one inside another, current while the world lives.
#include <memory>
#include <string>

#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "net/RootObjectBase.h"
#include "net/Server.h"
#include "object/Packet.h"

namespace fuzz {

class FuzzServer : public Server {
public:
    FuzzServer() : Server("BramboXmasdemo", 1.11, "Player", 0, 4) {}
    RootObjectBase* createRootObject() override { return new RootObjectBase(); }
};

class FuzzClient : public Client {
public:
    FuzzClient() : Client("BramboXmasdemo", 1.11, "Visitor", 0) {}
};

struct NetWorld {
    NetWorld();
    ~NetWorld();
    NetWorld(const NetWorld&) = delete;
    NetWorld& operator=(const NetWorld&) = delete;

    // Moves the manual clock on.
    void advance(double seconds);
    // Gives a host its own emulated endpoint (a server also draws its id).
    static void openEndpoint(NetHost& host, int maxNodes);
    // Connects the client to the server over the loopback; false when it did not happen.
    bool connect(Client& client);

    QelNetwork network;
    FuzzServer server;
    // The root's children a and b, and c inside b.
    QelBase* a = nullptr;
    QelBase* b = nullptr;
    QelBase* c = nullptr;
};

// A message as a packet ready to read.
std::unique_ptr<Packet> readingPacket(const std::string& bytes);

} // namespace fuzz
