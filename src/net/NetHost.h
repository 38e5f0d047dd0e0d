#pragma once
// A small reliable message transport between a server and its clients over one UDP endpoint:
// a handshake of connection datagrams, then whole messages cut into numbered, checksummed
// chunks with cumulative acknowledgements and resend requests, joined again in order on the
// receiving side. The base of every replication role.
#include <list>

#include "engine/NetAddress.h"
#include "engine/UString.h"
#include "object/Packet.h"
#include "object/QelBase.h"

class NetConnection;
class NetReader;
class Node;

class NetHost : public QelBase {
public:
    enum : uint32_t { CONNECTION_MAGIC = 0xFEFDFCFBu };
    enum ConnectionType { CONNECT = 0, ACCEPT = 1, REJECT = 2, DISCONNECT = 3 };
    enum { MAX_IDENTITY_LENGTH = 32, MAX_NAME_LENGTH = 16, MAX_DATAGRAMS_PER_SERVICE = 10000 };

    NetHost(const UString& identity, double version, const UString& playerName, int mode, bool bServer);
    ~NetHost() override;
    NetHost(const NetHost&) = delete;
    NetHost& operator=(const NetHost&) = delete;

    virtual void onConnect(Node* node);
    virtual void onDisconnect(Node* node);
    virtual void processPacket(Packet* message);
    virtual void onReject(const UString& reason);
    virtual void flushGlobalState();
    virtual void serviceInPacket(Packet* datagram);

    void service();
    void sendTo(Packet* message, Node* node);
    void sendToAll(Packet* message);
    void sendChunk(Packet* message, Node* node, int offset, int length);
    void sendConnect(NetAddress address);
    void sendAccept(Node* node);
    void sendReject(NetAddress address, const UString& reason);
    void sendDisconnect(Node* node);
    void disconnectNode(Node* node, bool notify);
    void disconnectAll();
    int getNodeCount() const;
    Node* findNode(int id, const NetAddress* address) const;
    Node* findNodeByAddress(const NetAddress& address) const;
    Node* findNodeByUID(int id) const;
    bool isNameInUse(const UString& name) const;
    Node* addNode(Packet* datagram, UString requestedName);
    void serviceInPacketNormal(Packet* datagram, int id);
    // A connection message (connect, accept, reject, disconnect), handed to its handler.
    void serviceInPacketSpecial(Packet* datagram);
    void receiveConnect(Packet* datagram, NetReader& reader, const UString& from);
    void receiveAccept(Packet* datagram, NetReader& reader, const UString& from);
    void receiveReject(Packet* datagram, NetReader& reader, const UString& from);
    void receiveDisconnect(Packet* datagram, NetReader& reader, const UString& from);

    // A fresh 32-bit id from a seeded generator, never the connection magic and never an id a
    // live node of this host carries.
    int drawUID() const;

    // The texts a refusal carries, from the TransportTexts that is set; without one, or for an
    // id it does not know (empty answer), the English text is used.
    static UString getText(const char* textId, const char* english);
    // The text without an English fallback: empty when no lookup answers.
    static UString getText(const char* textId);

    // Chunk length for a message of n bytes: at most 512, so that n / 512 + 1 chunks carry it.
    static int chunkSize(int n) { return n / (n / 512 + 1) + 1; }

    NetConnection* connection = nullptr;
    bool bOwnsConnection = false;
    int hostUID = 0;
    int mode;
    std::list<Node*> nodes;
    int maxNodes = 0;
    double timeout = 5.0;
    std::list<Packet*> inQready;
    bool bServer;
    Packet scratch;
    UString identity;
    double version;
    UString playerName;

    // Where this host asked to connect (sendConnect); only that address may accept or refuse.
    NetAddress connectAddress;
    bool bConnecting = false;

protected:
    void console(const char* function, const char* format, ...) U3_PRINTF(3, 4);
    void beginConnectionDatagram(ConnectionType type);
    void writeRaw32(uint32_t value);
};
