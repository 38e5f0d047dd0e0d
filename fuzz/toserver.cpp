// Replication messages from a connected client to the server, as the transport hands them over.
// A client that sends what it may not is disconnected; the rest of the input then goes nowhere.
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
        NetRole::setCurrent(&world.server);
        for (const std::string& part : fuzz::splitParts(data, size)) {
            if (world.server.nodes.empty())
                break;
            auto message = fuzz::readingPacket(part);
            message->peer = world.server.nodes.front();
            world.server.processPacket(message.get());
        }
        NetRole::setCurrent(nullptr);
    });
    NetRole::setCurrent(nullptr);
    return 0;
}
