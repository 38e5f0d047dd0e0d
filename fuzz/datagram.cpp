// Transport datagrams between a server and its connected client. Each part of the input is one
// datagram; its first byte says where it goes (bit 0: to the client, else to the server) and
// whether it comes from a stranger's port (bit 1).
#include "FuzzSupport.h"
#include "NetWorld.h"
#include "net/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::refusedOrDone([&] {
        fuzz::NetWorld world;
        fuzz::FuzzClient client;
        if (!world.connect(client))
            __builtin_trap();
        const NetAddress serverAddress = world.server.connection->address;
        const NetAddress clientAddress = client.connection->address;
        for (const std::string& part : fuzz::splitParts(data, size)) {
            if (part.empty())
                continue;
            const uint8_t how = static_cast<uint8_t>(part[0]);
            const bool toClient = how & 1;
            NetAddress from = toClient ? serverAddress : clientAddress;
            if (how & 2)
                from.setPort(static_cast<uint16_t>(from.getPort() + 1000));
            world.network.deliverEmulated(from, toClient ? clientAddress : serverAddress,
                                          reinterpret_cast<const uint8_t*>(part.data()) + 1,
                                          static_cast<int>(part.size() - 1));
            world.advance(0.01);
            NetRole::setCurrent(&world.server);
            world.server.service();
            NetRole::setCurrent(&client);
            client.service();
        }
        NetRole::setCurrent(nullptr);
    });
    NetRole::setCurrent(nullptr);
    return 0;
}
