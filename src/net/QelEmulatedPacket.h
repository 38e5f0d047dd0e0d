#pragma once
// One datagram waiting in the emulated loopback queue.
#include <cstdint>
#include <vector>

#include "engine/NetAddress.h"

class QelEmulatedPacket {
public:
    QelEmulatedPacket(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length);

    NetAddress from;
    NetAddress to;
    std::vector<uint8_t> data;
    int length() const { return static_cast<int>(data.size()); }
};
