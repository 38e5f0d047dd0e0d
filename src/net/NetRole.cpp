#include "NetRole.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "NetConnection.h"
#include "NetDebugDraw.h"
#include "NetPlayback.h"
#include "NetRecording.h"
#include "NetStats.h"
#include "Node.h"
#include "QelNetwork.h"
#include "RPC.h"
#include "RootObjectBase.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "object/ObjectHooks.h"
#include "object/RuntimeClassManager.h"

namespace {

double engineFrameDelta() {
    if (!qel)
        return 0.0;
    const double delta = qel->frameLimiter.lastFrameTime - qel->frameLimiter.previousFrameTime;
    return delta > 0.0 ? delta : 0.0;
}

NetRole::FrameTimeSource frameTimeSource = nullptr;

// The object model reaches the current role through these hooks.
void destroyRegistered(QelBase* object) {
    NetRole* role = NetRole::current();
    if (role->root) {
        role->root->sendDestroyObject(object);
        return;
    }
    role->unregisterObject(object);
    delete object;
}

const bool hooksInstalled = [] {
    objectHooks.hasCurrentRole = [] { return NetRole::current() != nullptr; };
    objectHooks.destroyRegistered = destroyRegistered;
    objectHooks.findObject = [](int32_t id) -> QelBase* {
        NetRole* role = NetRole::current();
        return role ? role->lookupObject(id) : nullptr;
    };
    return true;
}();

} // namespace

NetRole* NetRole::current() {
    QelNetwork* network = theNetwork();
    return network ? network->currentRole : nullptr;
}

void NetRole::setCurrent(NetRole* role) {
    if (QelNetwork* network = theNetwork())
        network->currentRole = role;
}

void NetRole::setFrameTimeSource(FrameTimeSource source) { frameTimeSource = source; }

NetRole::NetRole(const UString& identity, double version, const UString& playerName, int mode, bool server)
    : NetHost(identity, version, playerName, mode, server), nextObjectUID(rand() % 256 + 2),
      globalPacket(PACKET_NETWORK) {
    (void)hooksInstalled;
    globalPacket.setGrowable(true);
    objectMap.reserve(193);
    QEL_ASSERT(RuntimeClassManager::getInstance()->classArray.size()<RPCCOUNT);
    setCurrent(this);
}

NetRole::~NetRole() {
    if (current() == this)
        setCurrent(nullptr);
    delete recording;
    recording = nullptr;
    delete playback;
    playback = nullptr;
    // The world goes with the role; nothing is sent for it, and its ids mean nothing anymore.
    // Objects spawned but never placed in the tree belong to nobody else: they go too.
    std::vector<QelBase*> unplaced;
    for (auto& [id, object] : objectMap) {
        object->objectUID = -1;
        if (!object->parent)
            unplaced.push_back(object);
    }
    objectMap.clear();
    root = nullptr;
    for (QelBase* object : unplaced)
        delete object;
    deleteAllChildren();
}

void NetRole::registerObject(QelBase* o, int32_t id) {
    QEL_ASSERT(!o->isValidUID());
    if (id < 1)
        id = nextObjectUID++;
    QEL_ASSERT(objectMap.find(id)==objectMap.end());
    o->objectUID = id;
    objectMap[id] = o;
    if (bServer && !bExecutesOnClient)
        writeSpawnObj(o, nullptr);
    if (id == 1) {
        QEL_ASSERT(root==NULL);
        root = static_cast<RootObjectBase*>(o);
        addLast(o);
    }
}

void NetRole::unregisterObject(QelBase* o) {
    if (!o)
        return;
    QEL_ASSERT(o->isValidUID());
    objectMap.erase(o->objectUID);
    o->objectUID = -1;
}

QelBase* NetRole::lookupObject(int32_t id) const {
    auto it = objectMap.find(id);
    return it == objectMap.end() ? nullptr : it->second;
}

QelBase* NetRole::findObject(int32_t id) const {
    QelBase* o = lookupObject(id);
    if (!o)
        QEL_ERROR("Could not find object ID %d", id);
    return o;
}

void NetRole::countCommand(int command) {
    if (connection)
        if (NetStats* stats = connection->getCurrentStats())
            ++stats->commandCounts[command];
}

Packet* NetRole::beginCommand(Packet* p, int command) {
    if (!p)
        p = &globalPacket;
    uint8_t number = static_cast<uint8_t>(command);
    p->doBits(&number, 2);
    countCommand(command);
    return p;
}

void NetRole::writeSpawnObj(QelBase* o, Packet* p) {
    p = beginCommand(p, SPAWNOBJ);
    RuntimeClass* c = o->getRuntimeClass();
    p->doClassID(c);
}

void NetRole::writeSpawnNamed(QelBase* o, Packet* p) {
    p = beginCommand(p, SPAWNNAMED);
    RuntimeClass* c = o->getRuntimeClass();
    p->doClassID(c);
    int32_t id = o->objectUID;
    p->doUInt(&id);
}

void NetRole::writeCopyObj(QelBase* o, Packet* p) {
    p = beginCommand(p, COPYOBJ);
    int32_t id = o->objectUID;
    p->doUInt(&id);
    o->netSerialize(p);
}

void NetRole::sendRPC(RPC* call, Packet* p) {
    p = beginCommand(p, RPCCALL);
    RuntimeClass* c = call->getRuntimeClass();
    p->doClassID(c);
    call->netSerialize(p);
    if (c->index >= 0 && c->index < RPCCOUNT)
        ++rpcCounts[c->index];
}

void NetRole::writeGlobalState(Packet* p) {
    if (!p)
        p = &globalPacket;
    std::vector<int32_t> ids;
    ids.reserve(objectMap.size());
    for (auto& entry : objectMap)
        ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids)
        writeSpawnNamed(objectMap[id], p);
    for (int32_t id : ids)
        writeCopyObj(objectMap[id], p);
}

void NetRole::postReplicateGlobalAll() {
    std::vector<QelBase*> objects;
    objects.reserve(objectMap.size());
    for (auto& entry : objectMap)
        objects.push_back(entry.second);
    for (QelBase* o : objects)
        o->netPostReplicateGlobal();
}

Packet* NetRole::resetGlobalPacket() {
    globalPacket.reset();
    return &globalPacket;
}

void NetRole::flushGlobalState() {
    // Sent even when empty: the message carries the acknowledgements and resend requests, and
    // keeps the peer from taking this side for gone.
    sendToAll(&globalPacket);
    globalPacket.reset();
}

void NetRole::processPacket(Packet* message) {
    if (recording)
        recording->writeMessage(message);
    while (!message->isAtEnd()) {
        uint8_t command = 0;
        message->doBits(&command, 2);
        if (message->failed() || !processCommand(message, command))
            break;
    }
    if (message->failed()) {
        qelLog("processPacket", "WARNING: message dropped: %s", message->failure().c_str());
        // A peer that sends what it may not is not kept.
        if (bServer && message->peer)
            disconnectNode(message->peer, true);
    }
}

RuntimeClass* NetRole::readCreatableClass(Packet* packet, const RuntimeClass* kind) {
    RuntimeClass* c = nullptr;
    packet->doClassID(c);
    if (!c)
        return nullptr;
    if (!c->factory || !c->isKindOf(kind)) {
        packet->fail(formatString("class '%s' cannot be created here", c->name.c_str()));
        return nullptr;
    }
    return c;
}

bool NetRole::processCommand(Packet* packet, int command) {
    // A client may only ask the server for the calls it is allowed to make.
    const bool fromClient = bServer && packet->peer != nullptr;
    if (fromClient && command != RPCCALL) {
        packet->fail(formatString("a client sent command %d", command));
        return false;
    }
    switch (command) {
    case SPAWNOBJ:
    case SPAWNNAMED: {
        RuntimeClass* c = readCreatableClass(packet, QelBase::classDescriptor());
        int32_t id = 0;
        if (command == SPAWNNAMED)
            packet->doUInt(&id);
        if (!c || packet->failed())
            return false;
        if (command == SPAWNNAMED && (id < 1 || lookupObject(id) || (id == 1 && root))) {
            packet->fail(formatString("object ID %d cannot be spawned", id));
            return false;
        }
        // A plain spawn takes the next id, which the peer's own counter may have made 1.
        if ((command == SPAWNNAMED ? id : nextObjectUID) == 1 && !c->isKindOf(RootObjectBase::classDescriptor())) {
            packet->fail(formatString("object ID 1 must be a root object, not '%s'", c->name.c_str()));
            return false;
        }
        if (command == SPAWNOBJ && lookupObject(nextObjectUID)) {
            packet->fail(formatString("object ID %d is already in use", nextObjectUID));
            return false;
        }
        QelBase* spawned = QelBase::createObject(c);
        registerObject(spawned, id);
        if (bTrackingCopies)
            uncopied.insert(spawned->objectUID);
        return true;
    }
    case COPYOBJ: {
        int32_t id = 0;
        packet->doUInt(&id);
        if (packet->failed())
            return false;
        QelBase* o = lookupObject(id);
        if (!o) {
            packet->fail(formatString("Could not find object ID %d", id));
            return false;
        }
        o->netSerialize(packet);
        if (packet->failed())
            return false;
        uncopied.erase(id);
        o->netPostReplicate();
        return true;
    }
    case RPCCALL: {
        RuntimeClass* c = readCreatableClass(packet, RPC::classDescriptor());
        if (!c)
            return false;
        RPC* call = static_cast<RPC*>(c->create());
        if (fromClient && !call->bClientMayCall) {
            packet->fail(formatString("a client may not call '%s'", c->name.c_str()));
            delete call;
            return false;
        }
        call->netSerialize(packet);
        if (packet->failed()) {
            delete call;
            return false;
        }
        call->execute();
        delete call;
        return true;
    }
    }
    return false;
}

void NetRole::tick(double, double) {
    setCurrent(this);
    dt = frameTimeSource ? frameTimeSource() : engineFrameDelta();
    time += dt;
    bNetworkTick = false;
    if (time >= nextNetworkTick) {
        nextNetworkTick = time + networkInterval;
        ++networkTickCount;
        bNetworkTick = true;
        if (playback) {
            if (Packet* message = playback->nextMessage()) {
                processPacket(message);
                delete message;
            }
            if (playback->bFinished)
                roleState = ROLE_PLAYBACKFINISHED;
        } else if (connection) {
            service();
        }
    }
    QelBase::tick(time, dt);
    if (bNetworkTick) {
        flushGlobalState();
        for (int i = 0; i < RPCCOUNT; ++i) {
            rpcCountsLastTick[i] = rpcCounts[i];
            rpcCounts[i] = 0;
        }
    }
    setCurrent(nullptr);
}

void NetRole::render() {
    setCurrent(this);
    QelBase::render();
    setCurrent(nullptr);
}

void NetRole::dumpObjectMap() const {
    qelLog("dumpObjectMap", "Starting dump..");
    qelLog("dumpObjectMap", "Map size: %d", static_cast<int>(objectMap.size()));
    for (const auto& [id, object] : objectMap)
        qelLog("dumpObjectMap", "Object ID %d (%s) (class=%s)", id, QelBase::identity(object).c_str(),
               object->getRuntimeClass()->name.c_str());
    qelLog("dumpObjectMap", "Dump done.");
}

bool NetRole::startRecording(const UString& fileName) {
    delete recording;
    recording = new NetRecording(fileName);
    if (!recording->isOpen()) {
        delete recording;
        recording = nullptr;
        return false;
    }
    recording->writeHeader(hostUID);
    NetRole* previous = current();
    setCurrent(this);
    Packet state(PACKET_NETWORK);
    state.setGrowable(true);
    writeGlobalState(&state);
    state.time = QelNetwork::getTime();
    recording->writeMessage(&state);
    setCurrent(previous);
    return true;
}

bool NetRole::startPlayback(const UString& fileName) {
    NetPlayback* netPlayback = playback;
    QEL_ASSERT(netPlayback==NULL);
    netPlayback = new NetPlayback(fileName);
    int32_t recordedHost = 0;
    if (!netPlayback->playbackHeader(&recordedHost)) {
        delete netPlayback;
        return false;
    }
    hostUID = recordedHost;
    playback = netPlayback;
    return true;
}

const char* NetRole::getStateTextId() const {
    switch (roleState) {
    case ROLE_USERQUIT: return "QUITUSERQUIT";
    case ROLE_DISCONNECTED: return "QUITDISCONNECTED";
    case ROLE_GAMEOVER: return "QUITGAMEOVER";
    case ROLE_PLAYBACKFINISHED: return "QUITPLAYBACKFINISHED";
    case ROLE_EMERGENCY: return "QUITEMERGENCY";
    default: return "QUITUNKNOWN";
    }
}

UString NetRole::getStateText() const { return NetHost::getText(getStateTextId()); }

void NetRole::drawStats(float x, float y, float z, FontQuad* font) {
    NetDebugDraw* drawer = NetDebugDraw::get();
    if (!drawer || !qel || !(qel->debugLevel & 512))
        return;
    // The pen moves down by the step before each line.
    float penY = y;
    auto line = [&](float step, const UString& text) {
        penY -= step;
        drawer->drawText(font, x, penY, z, text);
    };
    // A role without an endpoint shows zero traffic and no graphs.
    NetStats none;
    const NetStats& totals = connection ? connection->totals : none;
    const NetStats& current = connection ? *connection->getCurrentStats() : none;

    line(20, formatString("hostUID: %08x", (unsigned)hostUID));
    line(20, "STATS (in/out)");
    line(10, formatString("packets: %8d %8d", totals.packetsIn, totals.packetsOut));
    line(10, formatString("bytes:   %8d %8d", totals.bytesIn, totals.bytesOut));
    line(10, formatString("packetsLost: %d", totals.packetsLost));
    line(10, formatString("resendRequests: %d", totals.resendRequests));
    line(10, formatString("resends: %d", totals.resends));
    line(10, formatString("outOfOrder: %d", totals.outOfOrder));
    line(20, formatString("STATE: %d", state));
    line(20, formatString(bServer ? "--- SERVER objectMap (%d) ---" : "--- CLIENT objectMap (%d) ---",
                          (int)objectMap.size()));
    line(20, "--- PACKET CONTENTS ---");
    line(10, formatString("SPAWNOBJ: %d ", current.commandCounts[SPAWNOBJ]));
    line(10, formatString("SPAWNNAMED: %d ", current.commandCounts[SPAWNNAMED]));
    line(10, formatString("COPYOBJ: %d ", current.commandCounts[COPYOBJ]));
    line(10, formatString("RPC: %d ", current.commandCounts[RPCCALL]));
    line(10, formatString("  -- inQsimulated %d", connection ? (int)connection->inQsimulated.size() : 0));
    line(20, formatString("--- %d NODES ---", getNodeCount()));
    for (const Node* node : nodes) {
        line(10, formatString("nodeUID: %08x (%s) ping: %.3lf", (unsigned)node->nodeUID,
                              node->address.toString().c_str(), node->ping));
        line(10, formatString("  -- sequenceIn %d", node->sequenceIn));
        line(10, formatString("  -- outQunacked %d", (int)node->outQunacked.size()));
        line(10, formatString("  -- inQarrived %d", (int)node->inQarrived.size()));
        line(10, formatString("  -- inQcontiguous %d", (int)node->inQcontiguous.size()));
    }
    line(10, formatString("  -- inQready %d", (int)inQready.size()));
    line(20, "OUTGOING RPCs");
    const std::vector<RuntimeClass*>& classes = RuntimeClassManager::getInstance()->classArray;
    for (size_t i = 0; i < classes.size() && i < (size_t)RPCCOUNT; ++i)
        if (rpcCountsLastTick[i] >= 1)
            line(10, formatString("%d x %s", rpcCountsLastTick[i], classes[i]->name.c_str()));

    if (connection) {
        connection->drawGraph(font, x, -250, x + 98, -298, "bytes in", NetStats::BYTES_IN);
        connection->drawGraph(font, x + 100, -250, x + 198, -298, "bytes out", NetStats::BYTES_OUT);
        connection->drawGraph(font, x + 200, -250, x + 298, -298, "resends", NetStats::RESENDS);
    }
}
