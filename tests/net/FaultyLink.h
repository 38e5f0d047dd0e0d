#pragma once
// A faulty wire for the emulated loopback: by a seeded schedule it drops, duplicates,
// delays (and so reorders) and corrupts the datagrams the endpoints send.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "net/NetReader.h"

namespace nettest {

struct Faults {
    double loss = 0; // probability that a datagram vanishes
    double duplicate = 0; // probability that it arrives twice
    double maxDelay = 0; // each copy is held back up to this long (seconds): reorders
    double corruptChunk = 0; // probability that a byte of a data chunk or its checksum flips
    double corruptHeader = 0; // probability that a byte before the chunk flips
};

class FaultyLink : public EmulatedLinkTap {
public:
    FaultyLink(QelNetwork* n, uint32_t seed) : net(n), random(seed) { net->setTap(this); }
    ~FaultyLink() override { net->setTap(nullptr); }

    Faults faults;
    int sent = 0, lost = 0, duplicated = 0, corrupted = 0;

    void transmit(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) override {
        sent++;
        if (chance(faults.loss)) {
            lost++;
            return;
        }
        int copies = chance(faults.duplicate) ? 2 : 1;
        duplicated += copies - 1;
        for (int i = 0; i < copies; ++i) {
            Held h{clockNow() + uniform() * faults.maxDelay, order++, from, to,
                   std::string(reinterpret_cast<const char*>(bytes), length)};
            corrupt(h.bytes);
            held.push_back(h);
        }
        deliverDue(); // with no delay a datagram is on the wire at once, like the plain loopback
    }

    // Puts every datagram whose time has come on the loopback queue, earliest first.
    void deliverDue() {
        std::stable_sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        size_t n = 0;
        while (n < held.size() && held[n].due <= clockNow()) {
            const Held& h = held[n++];
            net->deliverEmulated(h.from, h.to, reinterpret_cast<const uint8_t*>(h.bytes.data()),
                                 static_cast<int>(h.bytes.size()));
        }
        held.erase(held.begin(), held.begin() + n);
    }

private:
    struct Held {
        double due;
        long order;
        NetAddress from, to;
        std::string bytes;
    };

    bool chance(double p) { return p > 0 && uniform() < p; }
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

    // Where the chunk's checksum starts in a data datagram, or -1 for connection datagrams.
    static int checksumOffset(const std::string& bytes) {
        Packet p(PACKET_NETWORK, static_cast<int>(bytes.size()));
        p.doBytes(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
        p.rewindToRead();
        NetReader r(&p);
        uint32_t id;
        int v;
        bool bit;
        if (!r.readRaw32(&id) || id == NetHost::CONNECTION_MAGIC || !r.readUInt(&v) || !r.readBit(&bit) ||
            !r.readUInt(&v))
            return -1;
        while (r.readBit(&bit)) {
            if (!r.readUInt(&v))
                return -1;
            if (bit)
                return static_cast<int>(p.cursor - p.start);
        }
        return -1;
    }

    void corrupt(std::string& bytes) {
        int crc = checksumOffset(bytes);
        if (crc < 0)
            return;
        if (chance(faults.corruptChunk)) {
            int at = crc + static_cast<int>(uniform() * (bytes.size() - crc));
            bytes[at] = static_cast<char>(bytes[at] ^ (1 + static_cast<int>(uniform() * 255)));
            corrupted++;
        }
        if (chance(faults.corruptHeader)) {
            int at = static_cast<int>(uniform() * crc);
            bytes[at] = static_cast<char>(bytes[at] ^ (1 + static_cast<int>(uniform() * 255)));
            corrupted++;
        }
    }

    QelNetwork* net;
    std::mt19937 random;
    std::vector<Held> held;
    long order = 0;
};

} // namespace nettest
