// Level files: a damaged file is refused naming it; a file that loads is written again and that
// copy loads too.
#include <memory>

#include "FuzzSupport.h"
#include "NetWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::refusedOrDone([&] {
        fuzz::NetWorld world;
        fuzz::FuzzServer loaded;
        UString error;
        if (!loaded.loadLevel("fuzz.lvl", data, static_cast<int>(size), &error)) {
            if (error.find("fuzz.lvl") == UString::npos)
                __builtin_trap();
            return;
        }
        NetRole::setCurrent(&loaded);
        std::unique_ptr<Packet> again(loaded.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
        fuzz::FuzzServer third;
        if (!third.loadState(again.get()))
            __builtin_trap();
        NetRole::setCurrent(nullptr);
    });
    NetRole::setCurrent(nullptr);
    return 0;
}
