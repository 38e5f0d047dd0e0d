/*
 * Runs both ends of a connection. service takes datagrams from the endpoint, serviceInPacket sorts
 * them by their first 32 bits into handshake messages and peer data, and joined messages wait on
 * inQready until service hands them to processPacket. In the other direction sendTo cuts a message
 * into chunks, and sendChunk numbers each one and keeps its datagram on the node's outQunacked for
 * a possible resend. Outgoing datagrams are built in the shared scratch packet, so starting one
 * overwrites the one before. connection and maxNodes must be set before use; a client then calls
 * sendConnect.
 */
#include "NetHost.h"

#include <memory>
#include <random>
#include <vector>

#include "NetConnection.h"
#include "NetReader.h"
#include "Node.h"
#include "QelNetwork.h"
#include "TransportTexts.h"
#include "engine/Config.h"
#include "engine/Log.h"

// The lowest version of the game a peer may run.
static const char* const minimumVersion = "0.00";

UString NetHost::getText(const char* textId) {
    TransportTexts* texts = TransportTexts::get();
    return texts ? texts->text(textId) : UString();
}

UString NetHost::getText(const char* textId, const char* english) {
    UString text = getText(textId);
    return text.empty() ? UString(english) : text;
}

// Fills a version text's "%s" and "%.2lf" without using the (translated) text as a format.
static UString versionText(const char* textId, const char* english, double version) {
    // The placeholders are replaced as plain text, so a translation that lacks one, or holds other
    // percent signs, cannot make the formatter read arguments that were not passed. For version
    // 0.97 "%.2lf" becomes "0.97".
    UString text = NetHost::getText(textId, english);
    replaceAll(text, "%s", minimumVersion);
    replaceAll(text, "%.2lf", formatString("%.2lf", version));
    return text;
}

// connection stays null and maxNodes 0 here. With maxNodes at 0 a server answers a new connect
// request as full, and a client ignores an accept.
NetHost::NetHost(const UString& identity_, double version_, const UString& playerName_, int mode_, bool bServer_)
    : mode(mode_), bServer(bServer_), scratch(PACKET_NETWORK, 65536), identity(identity_), version(version_),
      playerName(playerName_) {
    qelLog("NetHost", "Creating %s host...", bServer ? "SERVER" : "CLIENT");
}

NetHost::~NetHost() {
    // The goodbyes go out through the connection, so the nodes must go before it is deleted. In a
    // destructor onDisconnect resolves to this class's empty version; a derived class that needs
    // its own must call disconnectAll in its own destructor.
    while (!nodes.empty())
        disconnectNode(nodes.front(), true);
    if (bOwnsConnection)
        delete connection;
    for (Packet* p : inQready)
        delete p;
}

void NetHost::onConnect(Node*) {}
void NetHost::onDisconnect(Node*) {}
void NetHost::processPacket(Packet*) {}
void NetHost::onReject(const UString&) {}
void NetHost::flushGlobalState() {}

void NetHost::console(const char* function, const char* format, ...) {
    UString message;
    va_list args;
    va_start(args, format);
    vformatString(message, format, args);
    va_end(args);
    qelConsole("%s %s |   %s", bServer ? "S      " : "     C ", function, message.c_str());
}

int NetHost::drawUID() const {
    // The generator is static: it is seeded once and shared by the hosts of the process, so two
    // hosts do not repeat one sequence of ids.
    static std::mt19937 generator{std::random_device{}()};
    for (;;) {
        int id = static_cast<int>(generator());
        if (static_cast<uint32_t>(id) != CONNECTION_MAGIC && !findNodeByUID(id))
            return id;
    }
}

// ---- sending -------------------------------------------------------------------------------

static int contentLength(Packet* p) { return p->bWriting ? static_cast<int>(p->cursor - p->start) : p->length; }

void NetHost::sendTo(Packet* message, Node* node) {
    int n = contentLength(message);
    int c = chunkSize(n);
    // A message of 1000 bytes gets chunkSize 1000 / 2 + 1 = 501 and leaves as chunks of 501 and
    // 499 bytes. The test comes after the send, so that an empty message still goes out as one
    // chunk of length 0.
    int offset = 0;
    do {
        sendChunk(message, node, offset, c);
        offset += c;
    } while (offset < n);
}

void NetHost::sendToAll(Packet* message) {
    // Iterates over a copy, so that a change to the node list during the sends cannot invalidate
    // the loop's iterator.
    std::vector<Node*> live(nodes.begin(), nodes.end());
    for (Node* node : live)
        sendTo(message, node);
}

void NetHost::writeRaw32(uint32_t value) {
    // Lowest byte first, whatever the byte order of the machine: the magic 0xFEFDFCFB goes out as
    // FB FC FD FE.
    uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    scratch.doBytes(b, 4);
}

// Writes one datagram: this host's id, the header with sequence and more flag, the
// acknowledgement, an optional resend request, then the chunk's length, checksum and bytes.
// serviceInPacketNormal and isFromMovedPeer read the fields in this same order, so a change here
// must be made in both.
void NetHost::sendChunk(Packet* message, Node* node, int offset, int length) {
    int n = contentLength(message);
    bool more = true;
    // The last chunk is cut to what remains: at offset 501 of 1000 bytes, 501 + 501 reaches past
    // the end, so length becomes 499 and the more flag is cleared.
    if (offset + length >= n) {
        more = false;
        length = n - offset;
    }
    scratch.reset();
    // The receiver looks up its node by this id, so it must equal the nodeUID the peer holds for
    // this host; the accept message sets up that match on both sides.
    writeRaw32(static_cast<uint32_t>(hostUID));
    scratch.sequence = ++node->sequenceOut;
    scratch.bMore = more;
    scratch.doHeader();
    // Each chunk carries the newest sequence taken in order from the peer, so acknowledgements
    // travel with ordinary data.
    int ack = node->sequenceIn;
    scratch.doUInt(&ack);
    // A resend request goes with the first chunk only, so a message of many chunks asks once. A
    // false bit announces the request and a true bit the chunk; the receiver's loop tells the
    // entries apart by it.
    if (offset == 0) {
        int r = node->getResendRequest();
        if (r > 0) {
            bool bit = false;
            scratch.doBool(&bit);
            scratch.doUInt(&r);
        }
    }
    bool bit = true;
    scratch.doBool(&bit);
    scratch.doUInt(&length);
    writeRaw32(message->crc32(offset, length));
    Packet* datagram = scratch.append(message, offset, length);
    connection->sendRaw(datagram, node->address);
    // The datagram from append is separate from scratch and outlives the next reset. It waits here
    // so that a resend request for its sequence can be answered with the same bytes.
    node->outQunacked.push_back(datagram);
}

void NetHost::beginConnectionDatagram(ConnectionType type) {
    scratch.reset();
    // The magic stands where a data datagram has the sender's id, which is why drawUID refuses
    // that value. Connection datagrams carry no sequence and are not put on outQunacked, so a lost
    // one is not resent by the chunk mechanism.
    writeRaw32(CONNECTION_MAGIC);
    writeRaw32(static_cast<uint32_t>(type));
}

void NetHost::sendConnect(NetAddress address) {
    // The address and the flag are set before the datagram leaves, since receiveAccept and
    // receiveReject ignore an answer that does not match them.
    connectAddress = address;
    bConnecting = true;
    beginConnectionDatagram(CONNECT);
    scratch.doUString(&identity, MAX_IDENTITY_LENGTH);
    scratch.doFloat(&version);
    scratch.doUString(&playerName, MAX_NAME_LENGTH);
    connection->sendRaw(&scratch, address);
}

void NetHost::sendAccept(Node* node) {
    beginConnectionDatagram(ACCEPT);
    scratch.doUString(&identity, MAX_IDENTITY_LENGTH);
    scratch.doFloat(&version);
    // The two ids are given from the server's view: first its own, then the one it drew for the
    // client. receiveAccept stores them the other way round, as the id of its node and as its own
    // hostUID.
    writeRaw32(static_cast<uint32_t>(hostUID));
    writeRaw32(static_cast<uint32_t>(node->nodeUID));
    connection->sendRaw(&scratch, node->address);
}

void NetHost::sendReject(NetAddress address, const UString& reason) {
    beginConnectionDatagram(REJECT);
    // Cuts a long reason to one character less than BUFFERSIZE before it is written.
    UString text(reason.substr(0, Packet::BUFFERSIZE - 1));
    scratch.doUString(&text, -1);
    connection->sendRaw(&scratch, address);
}

void NetHost::sendDisconnect(Node* node) {
    beginConnectionDatagram(DISCONNECT);
    // The id lets the receiver find the node by id and IP, even when the port it knows has
    // changed.
    writeRaw32(static_cast<uint32_t>(hostUID));
    connection->sendRaw(&scratch, node->address);
}

// ---- peers ---------------------------------------------------------------------------------

void NetHost::disconnectNode(Node* node, bool notify) {
    // The order matters: the notice needs the node's address, and onDisconnect still sees the node
    // in the list. Queued messages from this peer are then deleted unprocessed, because their peer
    // pointer would outlive the node. After the call the caller's node pointer is invalid.
    if (notify)
        sendDisconnect(node);
    onDisconnect(node);
    for (auto it = inQready.begin(); it != inQready.end();) {
        if ((*it)->peer == node) {
            delete *it;
            it = inQready.erase(it);
        } else {
            ++it;
        }
    }
    nodes.remove(node);
    delete node;
}

void NetHost::disconnectAll() {
    while (!nodes.empty())
        disconnectNode(nodes.front(), true);
}

// Mode 4 counts as one peer whatever the list holds, and this is the number compared with
// maxNodes.
int NetHost::getNodeCount() const { return mode == 4 ? 1 : static_cast<int>(nodes.size()); }

// With an address the IP must match too, but not the port, so that a peer whose port changed is
// still found. A null address matches by id alone.
Node* NetHost::findNode(int id, const NetAddress* address) const {
    for (Node* n : nodes)
        if (n->nodeUID == id && (!address || n->address.sameIP(*address)))
            return n;
    return nullptr;
}

Node* NetHost::findNodeByAddress(const NetAddress& address) const {
    for (Node* n : nodes)
        if (n->address.sameIPAndPort(address))
            return n;
    return nullptr;
}

Node* NetHost::findNodeByUID(int id) const { return findNode(id, nullptr); }

bool NetHost::isNameInUse(const UString& name) const {
    for (Node* n : nodes)
        if (n->playerName == name)
            return true;
    return false;
}

Node* NetHost::addNode(Packet* datagram, UString requestedName) {
    // Runs before the new node is in the list, so what it sends through sendToAll does not go to
    // the newcomer.
    flushGlobalState();
    Node* node = new Node(this);
    node->nodeUID = drawUID();
    node->address = datagram->address;
    nodes.push_back(node);
    if (requestedName.empty())
        requestedName = "Anonymous";
    UString candidate = requestedName;
    // Each try starts again from the requested name, so suffixes do not pile up: with "Bob" and
    // "Bob-1" taken the result is "Bob-2". The suffixes end at 15.
    for (int i = 1; i <= 15 && isNameInUse(candidate); ++i)
        candidate = formatString("%s-%d", requestedName.c_str(), i);
    node->playerName = candidate;
    return node;
}

// ---- receiving -----------------------------------------------------------------------------

void NetHost::service() {
    // Bounds the work of one call, so that a steady stream of datagrams cannot keep the loop from
    // reaching the messages and time-outs below.
    int budget = MAX_DATAGRAMS_PER_SERVICE;
    while (budget-- > 0) {
        Packet* datagram = connection->receive();
        if (!datagram)
            break;
        serviceInPacket(datagram);
        connection->releasePacket(datagram);
    }
    while (!inQready.empty()) {
        Packet* message = inQready.front();
        // Taken off the queue before it is processed: if the handler disconnects the sender,
        // disconnectNode deletes that peer's queued messages, and this one must not be among them.
        inQready.pop_front();
        processPacket(message);
        delete message;
    }
    double now = QelNetwork::getTime();
    // disconnectNode removes the node from the list, so the loop runs over a copy. With a timeout
    // of 5.0 a peer last heard at 20.0 goes once the time passes 25.0, without a notice being sent
    // to it.
    std::vector<Node*> live(nodes.begin(), nodes.end());
    for (Node* node : live)
        if (now > node->lastReceiveTime + timeout)
            disconnectNode(node, false);
}

void NetHost::serviceInPacket(Packet* datagram) {
    NetReader reader(datagram);
    uint32_t id;
    // A datagram too short for an id is ignored. The handlers' readers continue after these four
    // bytes.
    if (!reader.readRaw32(&id))
        return;
    if (id == CONNECTION_MAGIC)
        serviceInPacketSpecial(datagram);
    else
        serviceInPacketNormal(datagram, static_cast<int>(id));
}

// Whether a data datagram that reaches a peer's node from another port of the peer's IP comes
// from the peer itself after its NAT mapping changed. Only a datagram the node would take in full
// moves the peer: newer than every datagram received from it, inside the sequence window, in the
// exact form a peer writes (at most a resend request, then one chunk that ends the datagram) and
// with the chunk matching its checksum. Read from a copy, so that nothing of the node changes
// before the move is decided.
static bool isFromMovedPeer(const Node* node, const Packet* datagram) {
    const int n = datagram->getContentLength();
    Packet copy(PACKET_NETWORK, n);
    if (n > 0)
        copy.doBytes(datagram->start, n);
    copy.rewindToRead();
    NetReader reader(&copy);
    uint32_t id;
    int ack;
    if (!reader.readRaw32(&id) || !reader.readHeader() || !reader.readUInt(&ack))
        return false;
    // Chunks that arrived ahead of a gap wait in inQarrived. With sequenceIn at 40 and 42 and 43
    // waiting, the newest is 43: datagram 41 does not move the peer, although the node still lacks
    // it, while 44 may.
    const int newest = node->inQarrived.empty() ? node->sequenceIn : node->inQarrived.back()->sequence;
    if (copy.sequence <= newest || copy.sequence > node->sequenceIn + Node::SEQUENCE_WINDOW)
        return false;
    bool bit;
    int length;
    if (!reader.readBit(&bit) || !reader.readUInt(&length))
        return false;
    // The first readUInt took either the chunk's length or, after a false bit, the requested
    // sequence; in the second case a true bit and the real length must follow.
    if (!bit && (!reader.readBit(&bit) || !bit || !reader.readUInt(&length))) // after a resend request
        return false;
    uint32_t crc;
    // The chunk must fill the rest of the datagram exactly, so that nothing unread is left behind
    // it.
    if (!reader.readRaw32(&crc) || length != reader.left())
        return false;
    std::unique_ptr<Packet> chunk(copy.split(length));
    return chunk && chunk->crc32(0, -1) == crc;
}

void NetHost::serviceInPacketNormal(Packet* datagram, int id) {
    Node* node = findNode(id, &datagram->address);
    if (!node)
        return;
    // The id and IP match but the port differs. The node's port changes only after the datagram
    // has passed isFromMovedPeer; otherwise later sends would go to the wrong port.
    if (!node->address.sameIPAndPort(datagram->address)) {
        if (!isFromMovedPeer(node, datagram)) {
            qelLog("serviceInPacketNormal", "Ignoring data for %s from %s.", node->address.toString().c_str(),
                   datagram->address.toString().c_str());
            return;
        }
        qelLog("serviceInPacketNormal", "Peer %s moved to %s.", node->address.toString().c_str(),
               datagram->address.toString().c_str());
        node->address.setPort(datagram->address.getPort());
    }
    datagram->peer = node;
    NetReader reader(datagram);
    if (!reader.readHeader())
        return;
    int sequence = datagram->sequence, ack;
    // A duplicate or an already handled sequence is dropped whole, with its acknowledgement and
    // resend request.
    if (sequence <= node->sequenceIn)
        return;
    // Limits how far ahead of the next expected chunk the node is made to hold data.
    if (sequence > node->sequenceIn + Node::SEQUENCE_WINDOW) {
        qelLog("serviceInPacketNormal", "Dropping datagram from %s: sequence %d is far ahead of %d.",
               datagram->address.toString().c_str(), sequence, node->sequenceIn);
        return;
    }
    if (!reader.readUInt(&ack))
        return;
    // The acknowledgement only rises. Datagrams can overtake one another, and a resent one still
    // carries the value from when it was built: a 7 that arrives after a 9 leaves 9 in place.
    if (ack > node->ackIn)
        node->ackIn = ack;
    node->processAcks();

    while (reader.left() > 0) {
        bool bit;
        if (!reader.readBit(&bit))
            break;
        if (!bit) {
            connection->getCurrentStats()->resendRequests++;
            int s;
            if (!reader.readUInt(&s))
                break;
            for (Packet* p : node->outQunacked) {
                if (p->sequence != s)
                    continue;
                // Waits a little over one round trip from the datagram's time, since the earlier
                // copy may still be on its way: with a ping of 0.1 a request within 0.11 is
                // counted but not answered.
                if (QelNetwork::getTime() > p->time + node->ping * 1.1) {
                    connection->sendRaw(p, node->address);
                    connection->getCurrentStats()->resends++;
                }
                break;
            }
        } else {
            int n;
            uint32_t crc;
            // The length comes from the network, so it is compared with the bytes left before
            // split uses it. A bad entry ends the loop, as the start of the next one is then
            // unknown.
            if (!reader.readUInt(&n) || !reader.readRaw32(&crc) || n > reader.left())
                break;
            Packet* chunk = datagram->split(n);
            // A corrupt chunk is not handed to the node, so its sequence does not count as
            // received. The loop goes on with the entry after it.
            if (chunk->crc32(0, -1) != crc) {
                qelLog("serviceInPacketNormal", "WARNING: received corrupt packet contents (from=%s, sequence=%d)",
                       datagram->address.toString().c_str(), datagram->sequence);
                delete chunk;
                continue;
            }
            if (chunk->sequence <= node->sequenceIn) { // a second chunk in one datagram
                delete chunk;
                continue;
            }
            // The chunk is handed over here and not deleted by this method afterwards. When the
            // node refuses it, the peer is dropped and the method must return at once, because
            // node no longer exists.
            if (!node->newIncoming(chunk)) {
                disconnectNode(node, true);
                return;
            }
        }
    }
}

// The connection messages' lines name the function that receives them all.
static const char* const CONNECTION_LOG = "serviceInPacketSpecial";

void NetHost::serviceInPacketSpecial(Packet* datagram) {
    NetReader reader(datagram);
    uint32_t type;
    if (!reader.readRaw32(&type))
        return;
    const UString from = datagram->address.toString();
    switch (type) {
    case CONNECT: receiveConnect(datagram, reader, from); break;
    case ACCEPT: receiveAccept(datagram, reader, from); break;
    case REJECT: receiveReject(datagram, reader, from); break;
    case DISCONNECT: receiveDisconnect(datagram, reader, from); break;
    default: break;
    }
}

// A client asks to connect: accepted, or refused when the server is full, the game is another
// or the client's version is too old; a malformed request is ignored.
void NetHost::receiveConnect(Packet* datagram, NetReader& reader, const UString& from) {
    if (!bServer)
        return;
    console(CONNECTION_LOG, "New Connect attempt from %s", from.c_str());
    // A repeated request from a known address gets neither a second node nor a second accept.
    if (findNodeByAddress(datagram->address)) {
        console(CONNECTION_LOG, "%s already exists", from.c_str());
        return;
    }
    if (getNodeCount() >= maxNodes) {
        console(CONNECTION_LOG, "Sending FULL to %s", from.c_str());
        sendReject(datagram->address, getText("ERRORSERVERISFULL", "Server is full."));
        return;
    }
    UString peerIdentity, name;
    float peerVersion;
    if (!reader.readString(&peerIdentity, MAX_IDENTITY_LENGTH)) {
        qelLog(CONNECTION_LOG, "Ignoring malformed CONNECT from %s.", from.c_str());
        return;
    }
    // The identity needs only to contain the game's name. It is checked before the version is
    // read, so a different game is told it is incompatible even if the rest of its request has
    // another layout.
    if (peerIdentity.find(Config::getGameName()) == std::string::npos) {
        sendReject(datagram->address, getText("ERRORINCOMPATIBLEGAME", "Incompatible game."));
        return;
    }
    if (!reader.readFloat(&peerVersion)) {
        qelLog(CONNECTION_LOG, "Ignoring malformed CONNECT from %s.", from.c_str());
        return;
    }
    // The version travels as a float, which can fall just below the decimal text: 1.13 arrives as
    // about 1.12999999. The 0.001 keeps such a peer from being refused for rounding.
    if (stringToDouble(minimumVersion) > peerVersion + 0.001) {
        sendReject(datagram->address,
                   versionText("ERRORMINVERSIONCLIENT", "You need at least version %s of the game (you have %.2lf).",
                               peerVersion));
        return;
    }
    if (!reader.readString(&name, MAX_NAME_LENGTH)) {
        qelLog(CONNECTION_LOG, "Ignoring malformed CONNECT from %s.", from.c_str());
        return;
    }
    console(CONNECTION_LOG, "Accepting connection...");
    Node* node = addNode(datagram, name);
    // The accept goes out before onConnect, which may send data: until the client has handled the
    // accept it has no node for the server and drops what arrives.
    sendAccept(node);
    console(CONNECTION_LOG, "Done.");
    onConnect(node);
}

// The server accepts this host's request: the server becomes its node, and the ids it gives
// are taken.
void NetHost::receiveAccept(Packet* datagram, NetReader& reader, const UString& from) {
    if (bServer)
        return;
    console(CONNECTION_LOG, "Connection acccepted by %s", from.c_str());
    if (!bConnecting || !connectAddress.sameIPAndPort(datagram->address)) {
        qelLog(CONNECTION_LOG, "Ignoring ACCEPT from %s: not the address this host connects to.", from.c_str());
        return;
    }
    if (getNodeCount() >= maxNodes)
        return;
    if (findNodeByAddress(datagram->address)) {
        qelLog(CONNECTION_LOG, "%s already exists", from.c_str());
        return;
    }
    UString peerIdentity;
    float peerVersion;
    uint32_t serverUID, ownUID;
    if (!reader.readString(&peerIdentity, MAX_IDENTITY_LENGTH)) {
        qelLog(CONNECTION_LOG, "Ignoring malformed ACCEPT from %s.", from.c_str());
        return;
    }
    if (peerIdentity.find(Config::getGameName()) == std::string::npos) {
        // This refusal goes back to the server, which takes it in receiveReject because this
        // client is already one of its nodes.
        sendReject(datagram->address, getText("ERRORINCOMPATIBLEGAME", "Incompatible game."));
        return;
    }
    // Neither id may be the magic, because data that starts with it would be taken for a
    // connection message.
    if (!reader.readFloat(&peerVersion) || !reader.readRaw32(&serverUID) || !reader.readRaw32(&ownUID) ||
        serverUID == CONNECTION_MAGIC || ownUID == CONNECTION_MAGIC) {
        qelLog(CONNECTION_LOG, "Ignoring malformed ACCEPT from %s.", from.c_str());
        return;
    }
    if (stringToDouble(minimumVersion) > peerVersion + 0.001) {
        bConnecting = false;
        onReject(versionText("ERRORMINVERSIONSERVER", "Server must be at least version %s of the game (it's %.2lf).",
                             peerVersion));
        return;
    }
    bConnecting = false;
    Node* node = addNode(datagram, "ServerPlayer");
    // Replaces the id addNode drew with the server's own, which starts its data datagrams. Both
    // ids must be in place before onConnect, which may already send.
    node->nodeUID = static_cast<int>(serverUID);
    hostUID = static_cast<int>(ownUID);
    onConnect(node);
}

void NetHost::receiveReject(Packet* datagram, NetReader& reader, const UString& from) {
    // A refusal counts only from the peer it answers: on a client the server it asked to
    // connect to, on a server a client it accepted (one that found the server's game
    // incompatible).
    const bool fromPeer = bServer ? findNodeByAddress(datagram->address) != nullptr
                                  : bConnecting && connectAddress.sameIPAndPort(datagram->address);
    if (!fromPeer) {
        qelLog(CONNECTION_LOG, "Ignoring REJECT from %s: not a peer of this host.", from.c_str());
        return;
    }
    UString reason;
    if (!reader.readString(&reason, -1)) {
        qelLog(CONNECTION_LOG, "Ignoring malformed REJECT from %s.", from.c_str());
        return;
    }
    // Cleared before onReject, so that a handler may call sendConnect again without its new
    // attempt being cancelled here.
    if (!bServer)
        bConnecting = false;
    onReject(reason);
}

void NetHost::receiveDisconnect(Packet* datagram, NetReader& reader, const UString& from) {
    // The node is dropped without a notice in return, since the peer sent this one just before
    // deleting its own node. An unknown id changes nothing.
    qelLog(CONNECTION_LOG, "%s: New DISCONNECT notify from %s", bServer ? "SERVER" : "CLIENT", from.c_str());
    uint32_t id;
    if (!reader.readRaw32(&id))
        return;
    // The peer's id and IP, as for its data: a peer whose port changed can still say goodbye.
    if (Node* node = findNode(static_cast<int>(id), &datagram->address))
        disconnectNode(node, false);
}
