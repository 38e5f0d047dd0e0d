/*
 * Carries datagrams between emulated addresses inside the process through one queue, and supplies
 * the network object, error texts and clock. queueEmulated hands a datagram to the tap when there
 * is one and otherwise to deliverEmulated, which appends it. receiveEmulated then takes out the
 * oldest one for an address. The queue owns its datagrams until they are received, flushed or
 * deleted with the network.
 */
#include "QelNetwork.h"

#include <cstring>

#include "QelEmulatedPacket.h"
#include "engine/Log.h"
#include "engine/MemoryIniFile.h"
#include "engine/TimeKeeper.h"
#include "object/RuntimeClass.h"
#include "engine/Qel.h"

static RuntimeClass u3class_QelNetwork(RuntimeClass::hashName("QelNetwork"), "QelNetwork", &u3class_QelNetwork,
                                       nullptr);
RuntimeClass* QelNetwork::classDescriptor() { return &u3class_QelNetwork; }
RuntimeClass* QelNetwork::getRuntimeClass() const { return &u3class_QelNetwork; }

static QelNetwork* instance = nullptr;

// The engine's network comes first; instance serves when there is no engine or it has no network
// yet. Null when neither exists.
QelNetwork* theNetwork() {
    if (qel && qel->network)
        return qel->network;
    return instance;
}

QelNetwork::QelNetwork(MemoryIniFile* config) {
    qelLog("QelNetwork", "Starting...");
    // Set before the configuration is looked for, so emulation stays on when there is none.
    bEmulateLocalhost = true;
    if (!config && qel)
        config = qel->config;
    if (config)
        config->configBool("QelNetwork", "bEmulateLocalhost", bEmulateLocalhost);
    instance = this;
    qelLog("QelNetwork", "Done.");
}

QelNetwork::~QelNetwork() {
    qelLog("~QelNetwork", "Cleaning up...");
    for (QelEmulatedPacket* p : queue)
        delete p;
    queue.clear();
    // A network made later has taken over instance, and destroying the older one must not clear
    // it.
    if (instance == this)
        instance = nullptr;
    qelLog("~QelNetwork", "Done.");
}

void QelNetwork::queueEmulated(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) {
    // With a tap, nothing is queued here: the datagram reaches the queue only through a call to
    // deliverEmulated.
    if (tap)
        tap->transmit(from, to, bytes, length);
    else
        deliverEmulated(from, to, bytes, length);
}

void QelNetwork::deliverEmulated(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) {
    queue.push_back(new QelEmulatedPacket(from, to, bytes, length));
}

bool QelNetwork::receiveEmulated(const NetAddress& to, NetAddress* from, uint8_t* bytes, int capacity, int* length) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        QelEmulatedPacket* p = *it;
        if (!p->to.sameIPAndPort(to))
            continue;
        // Ends the use of the iterator; p keeps the datagram until its bytes are copied out.
        queue.erase(it);
        // Like a datagram socket, a datagram larger than the buffer arrives cut to its size.
        int n = p->length() < capacity ? p->length() : capacity;
        // An empty datagram has nothing to copy but still counts as received, with length 0.
        if (n > 0)
            memcpy(bytes, p->data.data(), n);
        *from = p->from;
        *length = n;
        delete p;
        return true;
    }
    return false;
}

// Matches the sender, so datagrams on their way to this address stay queued.
void QelNetwork::flushEmulatedPackets(const NetAddress& from) {
    for (auto it = queue.begin(); it != queue.end();) {
        if ((*it)->from.sameIPAndPort(from)) {
            delete *it;
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    qelLog("flushEmulatedPackets", "Flushed packets for %s, queue length is now %d.", from.toString().c_str(),
           getQueueLength());
}

uint16_t QelNetwork::allocateEmulatedPort() { return nextEmulatedPort++; }

UString QelNetwork::getErrorString(int error) { return UString(strerror(error)); }

// Node takes its receive times and ping samples from this clock, so packet times must come from it
// too.
double QelNetwork::getTime() { return TimeKeeper::currentGameTime(); }
