#pragma once
// The simulated clock's start and recording hosts for the transport tests.
#include <string>
#include <vector>

#include "FakeClock.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "engine/ConsoleSink.h"
#include "engine/Log.h"
#include "object/Packet.h"

namespace nettest {

// Transport tests run on a u3test::FakeClock that starts at 1000 s.
inline constexpr uint32_t CLOCK_START_MS = 1000 * 1000;
// The transport's time now, in seconds.
inline double clockNow() { return QelNetwork::getTime(); }

// A 32-bit number as it travels in a datagram: four bytes, lowest first.
inline std::string raw32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

inline std::vector<std::string> consoleLines;

struct ConsoleCapture : ConsoleSink {
    ConsoleCapture() {
        consoleLines.clear();
        ConsoleSink::set(this);
    }
    ~ConsoleCapture() { ConsoleSink::set(nullptr); }
    void printLine(const UString& line) override { consoleLines.push_back(line); }
    bool contains(const std::string& line) const {
        for (const std::string& l : consoleLines)
            if (l == line)
                return true;
        return false;
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : consoleLines)
            n += l == line;
        return n;
    }
};

// A host that keeps what reaches its virtual operations.
class RecordingHost : public NetHost {
public:
    RecordingHost(bool server, const UString& name = "Player", const UString& id = "BramboXmasdemo", double ver = 1.11)
        : NetHost(id, ver, name, 0, server) {}
    void onConnect(Node* node) override { connects.push_back(node); }
    void onDisconnect(Node* node) override { disconnects++; }
    void processPacket(Packet* message) override {
        messages.emplace_back(reinterpret_cast<const char*>(message->start), message->length);
        senders.push_back(message->peer);
    }
    void onReject(const UString& reason) override { rejects.push_back(reason); }

    std::vector<Node*> connects;
    int disconnects = 0;
    std::vector<std::string> messages;
    std::vector<Node*> senders;
    std::vector<std::string> rejects;
};

// Gives a host its own endpoint on 127.0.0.1 (emulated while the network subsystem emulates
// the local host); a server also draws its id.
inline void openEndpoint(NetHost& host, int maxNodes) {
    host.connection = new NetConnection(NetAddress(0x7F000001u, 0));
    host.bOwnsConnection = true;
    host.maxNodes = maxNodes;
    if (host.bServer)
        host.hostUID = host.drawUID();
}

inline Packet* makeMessage(const std::string& bytes) {
    Packet* p = new Packet(PACKET_NETWORK, 65536);
    if (!bytes.empty())
        p->doBytes(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    return p;
}

inline void sendMessage(NetHost& host, Node* node, const std::string& bytes) {
    Packet* p = makeMessage(bytes);
    host.sendTo(p, node);
    delete p;
}

inline void sendToAll(NetHost& host, const std::string& bytes) {
    Packet* p = makeMessage(bytes);
    host.sendToAll(p);
    delete p;
}

// A message of n bytes whose content depends on its number, so that mixed-up, cut or
// corrupted deliveries show.
inline std::string patternMessage(int index, int n) {
    std::string s(n, '\0');
    uint32_t x = 2166136261u ^ static_cast<uint32_t>(index);
    for (int i = 0; i < n; ++i) {
        x = x * 16777619u + 0x9E3779B9u;
        s[i] = static_cast<char>(x >> 24);
    }
    return s;
}

} // namespace nettest
