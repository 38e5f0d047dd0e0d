#pragma once
// A network host turned into a replication role: it maps object ids to objects, hands out ids,
// collects every command for the peers in one outgoing packet and reads incoming messages
// command by command. The command stream (2-bit command numbers, then fields) serves live
// replication, the state sent to a joining peer and the level files alike. The role advances
// its world on a network tick of 0.05 s of its own time and is the current role (THEROLE) while
// it works.
//
// Messages come from outside the process (peers, level files): a damaged or hostile one is
// dropped with a warning, never followed into the fatal path.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "NetHost.h"
#include "NetRandom.h"
#include "object/Packet.h"

class FontQuad;
class NetPlayback;
class NetRecording;
class RootObjectBase;
class RPC;

enum NetCommand { SPAWNOBJ = 0, SPAWNNAMED = 1, COPYOBJ = 2, RPCCALL = 3 };

enum RoleState {
    ROLE_RUNNING = 0,
    ROLE_USERQUIT = 1,
    ROLE_DISCONNECTED = 2,
    ROLE_GAMEOVER = 3,
    ROLE_PLAYBACKFINISHED = 4,
    ROLE_LEVELFINISHED = 5,
    ROLE_RESTART = 6,
    ROLE_EMERGENCY = 7,
};

class NetRole : public NetHost {
public:
    enum { RPCCOUNT = 1024 };
    // The highest id counter taken from outside (a peer's state, a level file). Counters start
    // below 258 and grow by one a spawn, so no world comes near it, while a counter up to it
    // leaves a billion ids before the 32 bits run out.
    enum { OBJECT_UID_LIMIT = 0x40000000 };

    NetRole(const UString& identity, double version, const UString& playerName, int mode, bool server);
    ~NetRole() override;

    // The current role, or null.
    static NetRole* current();
    static void setCurrent(NetRole* role);

    // Lets the object model below reach the current role (object/ObjectReplication.h): whether
    // one is current, destroying a registered object on every peer, and finding an object by its
    // id. registerNetClasses calls it.
    static void installObjectReplication();

    // Runs on the engine's frame delta; without an engine object (a role driven by hand) on dt.
    void tick(double time, double dt) override;
    void render() override;
    void processPacket(Packet* message) override;
    void flushGlobalState() override;
    // Runs one command; false (and the message failed) when it is refused.
    virtual bool processCommand(Packet* packet, int command);

    // Gives the object an id (the next one when id is below 1) and maps it. An id that is
    // mapped already keeps the object it maps (logged); the new object still carries the id.
    void registerObject(QelBase* object, int32_t id);
    // Takes the object's id away; the map entry goes only when it is this object's.
    void unregisterObject(QelBase* object);
    // Whether a counter read from outside may become nextObjectUID: 2 (1 is the root) up to
    // OBJECT_UID_LIMIT.
    static bool isAcceptableCounter(int64_t counter) { return counter >= 2 && counter <= OBJECT_UID_LIMIT; }
    // The mapped object; an unknown id is fatal.
    QelBase* findObject(int32_t id) const;
    // The mapped object, or null.
    QelBase* lookupObject(int32_t id) const;
    // Deletes objects that were made for a read that was then refused, none of them
    // registered, which name one another and hang only below one another (some linked, some
    // not): the pointers among them are cleared first, since destructors follow plain
    // pointers, and then the ones that hang below none of them are deleted with all below them.
    static void deleteUnlinked(const std::vector<QelBase*>& made);
    // The object an object reference from a message names: the mapped object, and while a
    // whole state is read only one that the state itself spawned; null when none.
    QelBase* resolveObject(int32_t id) const;

    void writeSpawnObj(QelBase* object, Packet* packet);
    void writeSpawnNamed(QelBase* object, Packet* packet);
    void writeCopyObj(QelBase* object, Packet* packet);
    void sendRPC(RPC* call, Packet* packet);
    // SPAWNNAMED for every mapped object in ascending id order, then COPYOBJ for each.
    void writeGlobalState(Packet* packet);
    void postReplicateGlobalAll();
    Packet* resetGlobalPacket();
    void dumpObjectMap() const;
    // Records every message this role processes into the file, starting with its whole state
    // now; false (logged) when the file cannot be written.
    bool startRecording(const UString& fileName);
    // From now on the network ticks take their messages from the recording instead of the
    // network, and the recorded host id becomes this role's. False (logged) when the file
    // cannot be read or is not a recording of this game; the role then goes on as before.
    bool startPlayback(const UString& fileName);
    // The text id of roleState's message.
    const char* getStateTextId() const;
    // roleState's message in the current language (empty before the language table is there).
    UString getStateText() const;
    // The statistics overlay from (x, y, z) downwards, shown only with the engine's debug flag
    // 512: connection counters, the object map, the commands of the current second, the nodes,
    // the calls sent in the last network tick and three traffic graphs.
    virtual void drawStats(float x, float y, float z, FontQuad* font);

    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;
    RootObjectBase* root = nullptr;
    NetRandom random;
    int32_t nextObjectUID;
    bool bGameFlag = false;
    int32_t roleState = ROLE_RUNNING;
    bool bEditing = false;
    std::unordered_map<int32_t, QelBase*> objectMap;
    NetRecording* recording = nullptr;
    NetPlayback* playback = nullptr;
    Packet globalPacket;
    bool bNetworkTick = false;
    int32_t networkTickCount = 0;
    double time = 0.0;
    double dt = 0.0;
    double nextNetworkTick = 0.0;
    double networkInterval = 0.05;
    int32_t rpcCounts[RPCCOUNT] = {};
    int32_t rpcCountsLastTick[RPCCOUNT] = {};

protected:
    // A whole state is read as one unit: begun, then either kept or discarded with everything
    // it made. While it is read, copies may only fill the objects it spawned, object
    // references name only those, and remote calls are refused (a state holds none), so
    // discarding it leaves no pointer into it behind.
    void beginState();
    // Kept when the packet has not failed, every object spawned has been filled, when needed
    // there is a root, and checkState finds nothing amiss; otherwise discarded and the reason
    // logged. True when kept.
    bool finishState(Packet* packet, bool needsRoot);
    // Called once a state has been read whole, before it is kept and before any object's
    // netPostReplicateGlobal: a role whose world cannot run on what the state holds (a level
    // without its controller, say) fails the packet. Nothing by default.
    virtual void checkState(Packet* packet) {}
    // Unregisters and deletes every object the state spawned and restores the counter, the
    // root and an outgoing packet that was empty before.
    void discardState();
    // Reads the body that follows into a scratch object of the object's class, checking its child
    // lists against the object, and goes back to the body's start: false (the packet failed)
    // when the body would not be taken whole, so the object is never half filled.
    bool checkBody(QelBase* object, Packet* packet);
    bool bLoadingState = false;
    // The objects spawned by the state (id, object), and the ids not yet filled by a copy: a
    // state cut short between commands leaves some.
    std::unordered_map<int32_t, QelBase*> stateSpawned;
    std::unordered_set<int32_t> uncopied;
    int32_t counterBeforeState = 0;
    bool bGlobalPacketEmptyBeforeState = false;

    // Reads a class reference and checks that it names a creatable class of the kind.
    RuntimeClass* readCreatableClass(Packet* packet, const RuntimeClass* kind);
    void countCommand(int command);
    // The command number into the packet (the outgoing one when null), counted; the packet.
    Packet* beginCommand(Packet* p, int command);
};
