/*
 * Sends and receives datagrams for one local address, either through a non-blocking UDP socket or,
 * for emulated localhost, through queues held by the QelNetwork object. Incoming data lands in one
 * reused buffer packet; when a delay is simulated, receive() hands out separate copies instead,
 * and releasePacket() tells the two apart. Both directions count their traffic in the interval
 * that getCurrentStats() returns, and the graphs are drawn from the history of those intervals.
 */
#include "NetConnection.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "NetDebugDraw.h"
#include "QelNetwork.h"
#include "engine/Log.h"

enum { RECEIVE_BUFFER_SIZE = 262144, DATAGRAM_OVERHEAD = 28 };

// The socket set-up's failures end the program with the system's error text.
#define NET_FATAL(statement)                                                                                           \
    ::qelFatalAssert("NetConnection", __FILE__, __LINE__, QelNetwork::getErrorString(errno).c_str(), statement)

NetConnection::NetConnection(NetAddress address_)
    : address(address_), totals(0.0), receivePacket(PACKET_NETWORK, 65536), simGenerator(std::random_device{}()) {
    QelNetwork* network = theNetwork();
    // Decided once for the connection's lifetime: sending, receiving and the destructor branch on
    // it, and only the other branch opens a socket.
    bEmulated = address.getIP() == 0x7F000001u && network && network->bEmulateLocalhost;
    if (bEmulated) {
        address.setPort(network->allocateEmulatedPort());
        qelLog("NetConnection", "Creating emulated localhost connection: %s.", address.toString().c_str());
    } else {
        socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (socket < 0)
            NET_FATAL("SOCKET_ERROR");
        int flags = fcntl(socket, F_GETFL, 0);
        // Non-blocking mode lets receiveRaw() return null when no datagram is waiting instead of
        // stalling its caller. If the old flags could not be read, it starts from none.
        fcntl(socket, F_SETFL, (flags < 0 ? 0 : flags) | O_NONBLOCK);
        int receiveBufferSize = RECEIVE_BUFFER_SIZE;
        if (setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBufferSize, sizeof(int)) != 0)
            NET_FATAL("setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, (char*) &receiveBufferSize, sizeof(int))");
        int allowBroadcasting = 1;
        if (setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &allowBroadcasting, sizeof(int)) != 0)
            NET_FATAL("setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, (char*) &allowBroadcasting, sizeof(int))");
        qelLog("NetConnection", "Binding to address: %s.", address.toString().c_str());
        if (bind(socket, address.getSockAddr(), NetAddress::sizeofSockAddr) != 0)
            NET_FATAL("bind(wsaSocket,address.getSockAddr(),sizeofSockAddr)");
        socklen_t size = NetAddress::sizeofSockAddr;
        // When the requested port is 0 the system picks one at bind, so the address is read back
        // to hold the real port.
        getsockname(socket, address.getSockAddr(), &size);
        qelLog("NetConnection", "Bound to address: %s.", address.toString().c_str());
    }
    qelLog("NetConnection", "Done.");
}

NetConnection::~NetConnection() {
    if (bEmulated) {
        if (QelNetwork* network = theNetwork())
            network->flushEmulatedPackets(address);
    } else if (socket >= 0) {
        close(socket);
    }
    // The intervals and the delayed copies still waiting are owned here. A copy that receive() has
    // returned has left the list and is the caller's to release.
    for (NetStats* s : history)
        delete s;
    for (Packet* p : inQsimulated)
        delete p;
}

bool NetConnection::sendRaw(Packet* datagram, NetAddress destination) {
    datagram->time = QelNetwork::getTime();
    // A packet still being written ends at its cursor; otherwise its length field gives the size.
    int bytes = datagram->bWriting ? static_cast<int>(datagram->cursor - datagram->start) : datagram->length;
    bool sent = true;
    if (bEmulated) {
        QelNetwork* network = theNetwork();
        if (network)
            network->queueEmulated(address, destination, datagram->start, bytes);
        else
            sent = false;
    } else {
        ssize_t rc;
        // A signal can interrupt the call before anything is sent, so that case is simply tried
        // again.
        do {
            rc = sendto(socket, datagram->start, bytes, 0, destination.getSockAddr(), NetAddress::sizeofSockAddr);
        } while (rc < 0 && errno == EINTR);
        if (rc < 0) {
            qelLog("sendRaw", "WARNING: sendto() failed with error %s.", QelNetwork::getErrorString(errno).c_str());
            sent = false;
        }
    }
    NetStats* stats = getCurrentStats();
    // A failed send counts as outgoing traffic too, and additionally as a send error. The overhead
    // is added per datagram: a payload of 100 bytes adds 128 to bytesOut and 100 to payloadOut.
    stats->packetsOut++;
    stats->bytesOut += bytes + DATAGRAM_OVERHEAD;
    stats->payloadOut += bytes;
    if (!sent)
        stats->sendErrors++;
    return sent;
}

Packet* NetConnection::receiveRaw() {
    Packet* p = &receivePacket;
    p->beginReading(0);
    int bytes = 0;
    if (bEmulated) {
        QelNetwork* network = theNetwork();
        if (!network || !network->receiveEmulated(address, &p->address, p->start, p->capacity, &bytes))
            return nullptr;
    } else {
        for (;;) {
            socklen_t size = NetAddress::sizeofSockAddr;
            ssize_t rc = recvfrom(socket, p->start, p->capacity, 0, p->address.getSockAddr(), &size);
            if (rc >= 0) {
                bytes = static_cast<int>(rc);
                break;
            }
            if (errno == EINTR)
                continue;
            // An earlier datagram's port-unreachable report surfaces here; the next datagram
            // may already be waiting behind it.
            if (errno == ECONNREFUSED || errno == ECONNRESET)
                continue;
            // These two codes only mean that nothing is waiting, the normal end of polling, so
            // they are not logged.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                qelLog("receiveRaw", "WARNING: recvfrom() failed with error %s.",
                       QelNetwork::getErrorString(errno).c_str());
            return nullptr;
        }
    }
    p->beginReading(bytes);
    p->time = QelNetwork::getTime();
    NetStats* stats = getCurrentStats();
    stats->packetsIn++;
    stats->bytesIn += bytes + DATAGRAM_OVERHEAD;
    stats->payloadIn += bytes;
    return p;
}

// Sixteen random bits divided by 65536 give 0 up to just below 1. A simulated loss of 0 therefore
// drops nothing, and a loss of 1 drops every datagram.
double NetConnection::simRandom() { return static_cast<double>(simGenerator() & 0xFFFF) / 65536.0; }

Packet* NetConnection::receive() {
    for (;;) {
        Packet* d = receiveRaw();
        if (!d)
            break;
        if (simLoss > simRandom()) {
            getCurrentStats()->packetsLost++;
            return nullptr;
        }
        // Without simulated delay the caller gets the shared buffer itself, whose contents last
        // only until the next receive.
        if (simLatency == 0.0 && simJitter == 0.0)
            return d;
        d->cursor = d->start;
        Packet* copy = d->split(d->length);
        // The due time replaces the arrival time: a latency of 0.1 and a jitter of 0.05 make the
        // copy due between 0.1 and 0.15 s after arrival.
        copy->time = d->time + simLatency + simRandom() * simJitter;
        inQsimulated.push_back(copy);
    }
    double now = QelNetwork::getTime();
    // Copies are kept in arrival order, but jitter can make a later one due first. The search
    // takes the first that is due, so packets may overtake each other.
    for (auto it = inQsimulated.begin(); it != inQsimulated.end(); ++it) {
        if ((*it)->time <= now) {
            Packet* p = *it;
            inQsimulated.erase(it);
            return p;
        }
    }
    return nullptr;
}

// The shared buffer is a member and must not be deleted; a delayed copy is on the heap and must
// be. Null is accepted.
void NetConnection::releasePacket(Packet* packet) {
    if (packet && packet != &receivePacket)
        delete packet;
}

// Returns the newest interval while the time has not passed its end, and otherwise starts another.
// An interval joins the totals once, when it is replaced, so the totals leave out the one still
// running. The new one starts where the last ended, not at the present time, which keeps the
// history free of gaps; after a long pause it catches up by at most one interval per call.
NetStats* NetConnection::getCurrentStats() {
    double now = QelNetwork::getTime();
    NetStats* newest = history.empty() ? nullptr : history.back();
    if (newest && now <= newest->end)
        return newest;
    double start = now;
    if (newest) {
        totals.add(*newest);
        start = newest->end;
    }
    NetStats* s = new NetStats(start);
    history.push_back(s);
    if (history.front()->start < s->end - historyLength) {
        delete history.front();
        history.pop_front();
    }
    return s;
}

std::vector<int> NetConnection::getHistoryValues(NetStats::Counter counter) const {
    std::vector<int> values;
    for (const NetStats* s : history)
        values.push_back(s->get(counter));
    return values;
}

void NetConnection::drawGraph(FontQuad* font, float x0, float y0, float x1, float y1, const UString& title,
                              NetStats::Counter counter) {
    NetDebugDraw* drawer = NetDebugDraw::get();
    std::vector<int> values = getHistoryValues(counter);
    // The spacing below divides by n - 1 and the last value is read at n - 2, so at least two
    // values are needed.
    if (!drawer || values.size() < 2)
        return;
    int largest = 0;
    for (int v : values)
        largest = std::max(largest, v);
    // A quarter of headroom above the largest value; never a zero scale.
    double top = std::max((double)largest, 0.001);
    // With a largest value of 80 the scale is 100, and that value is drawn four fifths of the way
    // from y1 to y0.
    double scale = top * 1.25;
    NetGraph graph;
    graph.x0 = x0;
    graph.y0 = y0;
    graph.x1 = x1;
    graph.y1 = y1;
    size_t n = values.size();
    for (size_t i = 0; i < n; ++i) {
        graph.xs.push_back(x0 + (float)((double)i / (double)(n - 1) * (x1 - x0)));
        graph.ys.push_back(y1 + (float)(values[i] / scale * (y0 - y1)));
    }
    // The final interval is still being filled, so the one before it supplies the figure shown as
    // the last value.
    graph.lastValue = values[n - 2];
    graph.maximum = (int)top;
    graph.title = title;
    drawer->drawGraph(font, graph);
}
