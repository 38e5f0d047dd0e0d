/*
 * Keeps the replicated objects under integer ids and applies spawn, copy and call commands to
 * them. Outgoing commands gather in globalPacket, which tick sends to all on a network tick;
 * incoming messages go through processPacket to processCommand. Loading a whole state is bracketed
 * by beginState and finishState: in between, ids resolve only to objects that this state spawned,
 * and discardState takes a refused state back. The current role, kept in the network object, is
 * where serialization looks ids up, so code that reads, writes or runs objects needs it set.
 */
#include "NetRole.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_set>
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
#include "object/LiveChildren.h"
#include "object/ObjectReplication.h"
#include "object/PropertyArrayBase.h"
#include "object/PropertyContainer.h"
#include "object/PropertyPointer.h"
#include "object/PropertySubObject.h"
#include "object/RuntimeClassManager.h"

namespace {

// The object model's view of the current role.
struct CurrentRoleReplication : ObjectReplication {
    bool hasCurrentRole() override { return NetRole::current() != nullptr; }
    // Destroys a registered object on every peer.
    void destroyRegistered(QelBase* object) override {
        // Needs a current role, see hasCurrentRole. With a root the destruction goes out through
        // the root's call; without one the object is only unregistered and deleted here.
        NetRole* role = NetRole::current();
        if (role->root) {
            role->root->sendDestroyObject(object);
            return;
        }
        role->unregisterObject(object);
        delete object;
    }
    QelBase* findObject(int32_t id) override {
        NetRole* role = NetRole::current();
        return role ? role->resolveObject(id) : nullptr;
    }
} currentRoleReplication;

} // namespace

// Null both when there is no network object and when no role is set.
NetRole* NetRole::current() {
    QelNetwork* network = theNetwork();
    return network ? network->currentRole : nullptr;
}

void NetRole::setCurrent(NetRole* role) {
    if (QelNetwork* network = theNetwork())
        network->currentRole = role;
}

void NetRole::installObjectReplication() { ObjectReplication::set(&currentRoleReplication); }

// The id counter starts between 2 and 257, which leaves ID 1 free for the root object. The class
// count must stay below RPCCOUNT because rpcCounts has one slot per class index.
NetRole::NetRole(const UString& identity, double version, const UString& playerName, int mode, bool server)
    : NetHost(identity, version, playerName, mode, server), nextObjectUID(rand() % 256 + 2),
      globalPacket(PACKET_NETWORK) {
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
    // The ids are wiped and the unplaced objects gathered before the first delete, so no
    // destructor runs while the map is being walked and a lookup from one finds nothing.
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
    if (id < 1) {
        // Counters from outside are bounded (isAcceptableCounter); only a program that
        // registers more than a billion objects gets here.
        if (nextObjectUID == INT32_MAX)
            QEL_ERROR("No object ID is left for an object of class '%s'.", o->getRuntimeClass()->name.c_str());
        // With the counter at 40 the object gets 40 and the counter moves to 41. An id given by
        // the caller leaves the counter where it is.
        id = nextObjectUID++;
    }
    o->objectUID = id;
    // emplace keeps the first holder of an id. The newcomer still carries the number in objectUID,
    // which is why unregisterObject compares the pointer before it erases the entry.
    if (!objectMap.emplace(id, o).second)
        qelLog("registerObject", "WARNING: object ID %d is already in use; the map keeps its object (class %s)", id,
               objectMap[id]->getRuntimeClass()->name.c_str());
    // The server announces a new object through the global packet, except inside a call that
    // clients run too: there each peer creates the object itself, and an announcement would make a
    // second one.
    if (bServer && !bExecutesOnClient)
        writeSpawnObj(o, nullptr);
    // ID 1 makes the object the root and hangs it below the role, so it ticks, renders and is
    // deleted with the role's children.
    if (id == 1) {
        QEL_ASSERT(root==NULL);
        root = static_cast<RootObjectBase*>(o);
        addLast(o);
    }
}

// Takes the object out of the map without deleting it. Null is ignored, but an object without a
// valid id trips the assertion, so it must not be called twice in a row.
void NetRole::unregisterObject(QelBase* o) {
    if (!o)
        return;
    QEL_ASSERT(o->isValidUID());
    // An object registered under an id that was in use never had the entry.
    auto it = objectMap.find(o->objectUID);
    if (it != objectMap.end() && it->second == o)
        objectMap.erase(it);
    o->objectUID = -1;
}

QelBase* NetRole::lookupObject(int32_t id) const {
    auto it = objectMap.find(id);
    return it == objectMap.end() ? nullptr : it->second;
}

// For ids that must exist: an unknown one raises an error here, while lookupObject answers null.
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

// Starts a command in p, or in the global packet when p is null, and returns the packet for the
// fields that follow. The number takes 2 bits, enough for the values 0 to 3; a fifth command would
// need a wider field here and in processPacket.
Packet* NetRole::beginCommand(Packet* p, int command) {
    if (!p)
        p = &globalPacket;
    uint8_t number = static_cast<uint8_t>(command);
    p->doBits(&number, 2);
    countCommand(command);
    return p;
}

// Sends the class but no id: the receiver's registerObject takes the next number of its own
// counter, so both counters must stand alike.
void NetRole::writeSpawnObj(QelBase* o, Packet* p) {
    p = beginCommand(p, SPAWNOBJ);
    RuntimeClass* c = o->getRuntimeClass();
    p->doClassID(c);
}

// Sends the id as well, so the receiver can rebuild an object whatever its own counter says.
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

// Spawns everything before copying anything, because a body may point to an object with a higher
// id. Map entries 7, 1 and 3 go out as spawns 1, 3, 7 and then bodies 1, 3, 7; sorting makes the
// order independent of the map's.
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

// Runs over a copy of the pointers, so a hook may register objects without upsetting the loop. A
// hook must not delete another object of the list, whose pointer would still be called.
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

// Records the message before reading it, then applies its commands in turn until the end or the
// first one refused. The message stays the caller's.
void NetRole::processPacket(Packet* message) {
    if (recording)
        recording->writeMessage(message);
    // The objects of the message find this role (the root's counter property binds it).
    NetRole* previous = current();
    setCurrent(this);
    // Commands take effect as they are read: if the third of three is refused, the first two
    // stand.
    while (!message->isAtEnd()) {
        uint8_t command = 0;
        message->doBits(&command, 2);
        if (message->failed() || !processCommand(message, command))
            break;
    }
    setCurrent(previous);
    if (message->failed()) {
        qelLog("processPacket", "WARNING: message dropped: %s", message->failure().c_str());
        // A peer that sends what it may not is not kept.
        if (bServer && message->peer)
            disconnectNode(message->peer, true);
    }
}

// Notes what discardState needs to go back: the id counter, and whether the global packet was
// empty, since registering objects on a server can add spawn commands to it.
void NetRole::beginState() {
    bLoadingState = true;
    stateSpawned.clear();
    uncopied.clear();
    counterBeforeState = nextObjectUID;
    bGlobalPacketEmptyBeforeState = globalPacket.getContentLength() == 0;
}

// Each test runs only while the packet has not failed, so the first reason is the one logged. If
// 1, 3 and 7 were spawned and only 1 was filled, the message names 3, the smallest open id. The
// loading marks are cleared whether the state is kept or not.
bool NetRole::finishState(Packet* packet, bool needsRoot) {
    if (!packet->failed() && !uncopied.empty())
        packet->fail(formatString("the state ends before object ID %d is filled",
                                  *std::min_element(uncopied.begin(), uncopied.end())));
    if (!packet->failed() && needsRoot && !root)
        packet->fail("the state holds no root object");
    if (!packet->failed())
        checkState(packet);
    const bool kept = !packet->failed();
    if (!kept) {
        qelLog("finishState", "WARNING: state refused: %s", packet->failure().c_str());
        discardState();
    }
    bLoadingState = false;
    stateSpawned.clear();
    uncopied.clear();
    return kept;
}

// Clears every pointer of the list (and of the objects embedded in it) that leads to one of the
// objects.
static void clearPointersTo(Property* list, const std::unordered_set<QelBase*>& objects) {
    for (BasicLink* node = list->firstChild; node; node = node->next) {
        Property* property = static_cast<Property*>(node);
        if (IS_KIND_OF(property, PropertyPointer)) {
            PropertyPointer* pointer = static_cast<PropertyPointer*>(property);
            if (objects.count(pointer->get()))
                pointer->updatePointer(nullptr);
            continue;
        }
        // An embedded object has pointers of its own; its property container is made for this call
        // and freed by the unique_ptr.
        if (IS_KIND_OF(property, PropertySubObject)) {
            std::unique_ptr<PropertyContainer> embedded(
                static_cast<PropertySubObject*>(property)->pValue->getProperties());
            clearPointersTo(embedded.get(), objects);
        }
        clearPointersTo(property, objects);
    }
}

// Expects objects that are already out of the map and, for a root, out of the role's children.
void NetRole::deleteUnlinked(const std::vector<QelBase*>& made) {
    // A refused read may have linked some of its objects and not others, and destructors
    // follow plain pointers (an object deleting the helper it points to): the pointers between
    // the objects go first, so that no destructor reaches an object already deleted.
    const std::unordered_set<QelBase*> doomed(made.begin(), made.end());
    for (QelBase* object : made) {
        std::unique_ptr<PropertyContainer> properties(object->getProperties());
        clearPointersTo(properties.get(), doomed);
    }
    // The objects can only name one another, so they hang only below one another: deleting
    // the free ones deletes the rest with them.
    std::vector<QelBase*> tops;
    // The tops are gathered before any delete: afterwards, reading the parent of an object deleted
    // with its own parent would touch freed memory.
    for (QelBase* object : made)
        if (!object->parent)
            tops.push_back(object);
    for (QelBase* object : tops)
        delete object;
}

void NetRole::discardState() {
    std::vector<QelBase*> made;
    for (auto& [id, object] : stateSpawned) {
        // An object unregistered while the state was loading no longer carries this id, and
        // unregisterObject would assert on it.
        if (object->objectUID == id)
            unregisterObject(object);
        // The root hangs below the role itself. Left there it would have a parent, and
        // deleteUnlinked, which starts from objects without one, would pass it over.
        if (root == object) {
            root = nullptr;
            remove(object);
        }
        made.push_back(object);
    }
    deleteUnlinked(made);
    // Undoes both the ids taken by plain spawns and a counter read from the root's body: if it was
    // 40 before the state, it is 40 again.
    nextObjectUID = counterBeforeState;
    if (bGlobalPacketEmptyBeforeState)
        globalPacket.reset();
}

// While a state loads, an id that it did not spawn gives null even if the map knows it, so the
// state cannot link to or fill an object that was there before.
QelBase* NetRole::resolveObject(int32_t id) const {
    if (bLoadingState) {
        auto it = stateSpawned.find(id);
        return it == stateSpawned.end() ? nullptr : it->second;
    }
    return lookupObject(id);
}

// Returns null when no class was read or the class may not be made here; callers must stop then.
// kind narrows the choice: any QelBase for a spawn, only an RPC for a call.
RuntimeClass* NetRole::readCreatableClass(Packet* packet, const RuntimeClass* kind) {
    RuntimeClass* c = nullptr;
    packet->doClassID(c);
    if (!c)
        return nullptr;
    if (!c->factory || !c->isKindOf(kind)) {
        packet->fail(formatString("class '%s' cannot be created here", c->typeName.c_str()));
        return nullptr;
    }
    return c;
}

// Carries out one command; false tells processPacket to stop reading. The checks come before the
// effect: an object is registered only once its class and id are accepted, and a call is executed
// only after its whole body has been read.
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
        // An id below 1 would make registerObject pick a number of its own, a used one would leave
        // two objects with the same id, and a second root would trip its assertion.
        if (command == SPAWNNAMED && (id < 1 || lookupObject(id) || (id == 1 && root))) {
            packet->fail(formatString("object ID %d cannot be spawned", id));
            return false;
        }
        // A plain spawn takes the next id, which the peer's own counter may have made 1.
        if ((command == SPAWNNAMED ? id : nextObjectUID) == 1 && !c->isKindOf(RootObjectBase::classDescriptor())) {
            // registerObject casts the holder of ID 1 to the root type without looking, so the
            // class has to be settled before.
            packet->fail(formatString("object ID 1 must be a root object, not '%s'", c->typeName.c_str()));
            return false;
        }
        if (command == SPAWNOBJ && !isAcceptableCounter(nextObjectUID)) {
            packet->fail(formatString("object ID counter %d is out of range", nextObjectUID));
            return false;
        }
        // Named spawns do not move the counter, so it can run into one of their ids: with the
        // counter at 40 and 40 spawned by name, a plain spawn is refused.
        if (command == SPAWNOBJ && lookupObject(nextObjectUID)) {
            packet->fail(formatString("object ID %d is already in use", nextObjectUID));
            return false;
        }
        QelBase* spawned = QelBase::createObject(c);
        // For a plain spawn id is still 0, which makes registerObject take the next number; the
        // marks below therefore use objectUID and not id.
        registerObject(spawned, id);
        if (bLoadingState) {
            stateSpawned[spawned->objectUID] = spawned;
            uncopied.insert(spawned->objectUID);
        }
        return true;
    }
    case COPYOBJ: {
        int32_t id = 0;
        packet->doUInt(&id);
        if (packet->failed())
            return false;
        QelBase* o = resolveObject(id);
        if (!o) {
            packet->fail(formatString("Could not find object ID %d", id));
            return false;
        }
        // The root's body carries the id counter, straight into this role's.
        const int32_t counter = nextObjectUID;
        // The objects of a state being loaded are new and go with it when it is refused; an
        // object that lives on is filled only by a body that has been read whole once.
        if (!bLoadingState && !checkBody(o, packet))
            return false;
        o->netSerialize(packet);
        if (!packet->failed() && nextObjectUID != counter && !isAcceptableCounter(nextObjectUID))
            packet->fail(formatString("object ID counter %d is out of range", nextObjectUID));
        if (packet->failed()) {
            // The root's body writes the counter before its value has been checked, so a failed
            // read has to put the old one back.
            nextObjectUID = counter;
            return false;
        }
        uncopied.erase(id);
        o->netPostReplicate();
        return true;
    }
    case RPCCALL: {
        // A call acts at once, and discardState could not take back what it did.
        if (bLoadingState) {
            packet->fail("a state holds a remote call");
            return false;
        }
        RuntimeClass* c = readCreatableClass(packet, RPC::classDescriptor());
        if (!c)
            return false;
        // The permission is a member of the call object, so the object has to exist before it can
        // be asked; its body is read only after that.
        RPC* call = static_cast<RPC*>(c->create());
        if (fromClient && !call->bClientMayCall) {
            packet->fail(formatString("a client may not call '%s'", c->typeName.c_str()));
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

// Whether an array property of the list (or of an object embedded in it) that a body would be
// read into holds its array already.
static bool holdsArray(Property* list) {
    for (Property* property : liveChildren<Property>(list)) {
        if (property->flags & (PROP_NOTNET | PROP_NOTMEMORY))
            continue;
        if (IS_KIND_OF(property, PropertyArrayBase) && static_cast<PropertyArrayBase*>(property)->holdsData())
            return true;
        if (IS_KIND_OF(property, PropertySubObject)) {
            std::unique_ptr<PropertyContainer> embedded(
                static_cast<PropertySubObject*>(property)->pValue->getProperties());
            if (holdsArray(embedded.get()))
                return true;
        }
        if (holdsArray(property))
            return true;
    }
    return false;
}

// Tries the body on a new object of the same class and rewinds the packet, so that a body that
// breaks off halfway never reaches the live object. True means the caller can read the same bytes
// again, this time for real.
bool NetRole::checkBody(QelBase* o, Packet* packet) {
    {
        std::unique_ptr<PropertyContainer> properties(o->getProperties());
        // The trial runs on a new object, so it could not stand for one whose array is filled
        // already; such a body is refused.
        if (holdsArray(properties.get())) {
            packet->fail(formatString("object ID %d (%s) has its array already", o->objectUID,
                                      o->getRuntimeClass()->typeName.c_str()));
            return false;
        }
    }
    QelBase* standIn = QelBase::createObject(o->getRuntimeClass());
    if (!standIn)
        return true; // a class without a factory is read straight into the object
    const Packet::Mark bodyStart = packet->mark();
    const int32_t counter = nextObjectUID;
    Packet::Check check;
    check.target = o;
    // Tells the reading code which live object the trial is for. It points to a local variable, so
    // it must be cleared before this method returns.
    packet->check = &check;
    standIn->netSerialize(packet);
    packet->check = nullptr;
    delete standIn;
    if (!packet->failed() && nextObjectUID != counter && !isAcceptableCounter(nextObjectUID))
        packet->fail(formatString("object ID counter %d is out of range", nextObjectUID));
    nextObjectUID = counter;
    if (packet->failed())
        return false;
    packet->rewindTo(bodyStart);
    return true;
}

// Ignores the caller's time and adds up its own from dt. The order matters: arrived messages
// first, then the objects, then the flush, so what the objects write in this tick leaves in the
// same tick.
void NetRole::tick(double, double frameTime) {
    setCurrent(this);
    // The engine's frame delta, debug speed keys included, like every screen's; without an
    // engine object (a role driven by hand) the time its caller gives.
    dt = qel ? qel->getFrameDelta() : frameTime;
    time += dt;
    bNetworkTick = false;
    if (time >= nextNetworkTick) {
        // Counted from now and not from the missed deadline: with an interval of 0.05 and a
        // deadline of 1.00 met at 1.03, the next is 1.08. A long frame therefore gives one network
        // tick, not a burst.
        nextNetworkTick = time + networkInterval;
        ++networkTickCount;
        bNetworkTick = true;
        if (playback) {
            // At most one recorded message is played per network tick; it belongs to this role
            // once handed out, hence the delete.
            if (Packet* message = playback->nextMessage()) {
                processPacket(message);
                delete message;
            }
            // Asked after the message was processed, because fetching the last one may already end
            // the playback.
            if (playback->bFinished)
                roleState = ROLE_PLAYBACKFINISHED;
        } else if (connection) {
            service();
        }
    }
    QelBase::tick(time, dt);
    if (bNetworkTick) {
        flushGlobalState();
        // Moves the counts of the finished tick aside and starts again from zero, so drawStats
        // shows whole ticks and not a partly counted one.
        for (int i = 0; i < RPCCOUNT; ++i) {
            rpcCountsLastTick[i] = rpcCounts[i];
            rpcCounts[i] = 0;
        }
    }
    // Clears the role instead of restoring the former one as processPacket does: after a tick or a
    // render no role is current, and code that needs one must set it.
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

// Ends a running recording first, so that one is gone even if the new file cannot be opened.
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
    // The first record is the whole present state, so a recording begun in mid-game can be played
    // back: the later messages find their objects. The role is made current because the objects
    // are serialized under it.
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
    // Reached only with an accepted header; a refused file leaves hostUID and playback as they
    // were.
    hostUID = recordedHost;
    playback = netPlayback;
    return true;
}

// Gives the id under which getStateText looks up the text; any state not listed gives QUITUNKNOWN.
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

// Draws only when bit 512 of the debug level is set.
void NetRole::drawStats(float x, float y, float z, FontQuad* font) {
    NetDebugDraw* drawer = NetDebugDraw::get();
    if (!drawer || !qel || !(qel->debugLevel & 512))
        return;
    // The pen moves down by the step before each line.
    float penY = y;
    // With y = 0 the first three lines, with steps 20, 20 and 10, stand at -20, -40 and -50.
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
    // The position in classArray must equal the class index, because sendRPC counts under that
    // index.
    for (size_t i = 0; i < classes.size() && i < (size_t)RPCCOUNT; ++i)
        if (rpcCountsLastTick[i] >= 1)
            line(10, formatString("%d x %s", rpcCountsLastTick[i], classes[i]->name.c_str()));

    // Three graphs 98 wide stand 100 apart at a fixed height, whatever the length of the text: for
    // x = 10 they begin at 10, 110 and 210.
    if (connection) {
        connection->drawGraph(font, x, -250, x + 98, -298, "bytes in", NetStats::BYTES_IN);
        connection->drawGraph(font, x + 100, -250, x + 198, -298, "bytes out", NetStats::BYTES_OUT);
        connection->drawGraph(font, x + 200, -250, x + 298, -298, "resends", NetStats::RESENDS);
    }
}
