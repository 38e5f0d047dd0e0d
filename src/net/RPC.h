#pragma once
// A remote call: a small object naming a target and carrying arguments. The code that makes a
// replicated change builds the call, sends it to the peers (send) and runs it locally
// (execute); a peer that receives it creates the same class from the registry, reads it and
// runs it too. Three flags of the call class decide where it runs and who may start it.
//
// Call classes are named RPC_<Class>_<method> and registered under their fixed id; their call()
// runs the target's local_<method>.
#include <cstdint>

#include "object/Packet.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"

enum RPCFlags { RPC_SERVER = 1, RPC_CLIENT = 2, RPC_CLIENT_MAY_CALL = 4 };

class RPC {
public:
    static RuntimeClass* classDescriptor();
    virtual RuntimeClass* getRuntimeClass() const;

    explicit RPC(int flags = 0)
        : bExecutesOnServer((flags & RPC_SERVER) != 0), bExecutesOnClient((flags & RPC_CLIENT) != 0),
          bClientMayCall((flags & RPC_CLIENT_MAY_CALL) != 0) {}
    // Received calls are deleted through this base.
    virtual ~RPC() = default;

    // Target and arguments, the same sequence for writing and reading.
    virtual void netSerialize(Packet* packet) {}
    // The arguments as properties, for the level editor.
    virtual void addPropertiesTo(QelBase* list) {}
    // The local effect.
    virtual void call() {}
    // What keeps the call from running with the arguments it holds (a picture it needs and
    // does not name), or empty. The level editor asks before it runs a call that a designer
    // filled in; a call the program itself makes with such arguments is a fault of the program.
    virtual UString argumentFault() const { return UString(); }

    // Writes the call into the current role's outgoing packet when this peer must pass it on.
    void send();
    bool executeRemotely();
    // Runs the call where its flags let it run, with the role's flags set to the call's.
    void execute();

    bool bExecutesOnServer;
    bool bExecutesOnClient;
    bool bClientMayCall;
    bool savedExecutesOnServer = false;
    bool savedExecutesOnClient = false;

protected:
    // Reads or writes the target as an object reference; a received target that is not of the
    // call's class fails the packet.
    template <class C>
    bool serializeTarget(Packet* packet, C*& target) {
        QelBase* object = target;
        const bool present = serializeObject(packet, object, C::classDescriptor());
        target = static_cast<C*>(object);
        if (!packet->bWriting && !target)
            packet->fail("a call without a target");
        return present;
    }
    bool serializeObject(Packet* packet, QelBase*& object, const RuntimeClass* objectClass);
};

// A call class with a target of class C: RPC_DECLARE_CALL(RPC_QelBase_clear, QelBase).
#define RPC_DECLARE_CALL(Call, C)                                                                                      \
public:                                                                                                                \
    static RuntimeClass* classDescriptor();                                                                            \
    RuntimeClass* getRuntimeClass() const override;                                                                    \
    Call();                                                                                                            \
    C* target = nullptr;

// Registers the call class under its fixed id with the given flags.
#define RPC_IMPLEMENT_CALL(Call, Id, Flags)                                                                            \
    U3_IMPLEMENT_CLASS_DESCRIPTOR(Call, Id, RuntimeClass::fixedIdName(Id).c_str(), RPC::classDescriptor(),             \
                                  U3_FACTORY(Call, RPC))                                                               \
    Call::Call() : RPC(Flags) {}
