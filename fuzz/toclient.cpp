// Replication messages from a server to a client: the first part is the whole state the server
// sends on connecting, the others are live changes.
#include "FuzzSupport.h"
#include "NetWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::refusedOrDone([&] {
        fuzz::NetWorld world;
        fuzz::FuzzClient client;
        NetRole::setCurrent(&client);
        for (const std::string& part : fuzz::splitParts(data, size)) {
            auto message = fuzz::readingPacket(part);
            client.processPacket(message.get());
        }
        NetRole::setCurrent(nullptr);
    });
    NetRole::setCurrent(nullptr);
    return 0;
}
