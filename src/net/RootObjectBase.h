#pragma once
// The root of a replicated world: the object with id 1 under which the whole replicated tree
// hangs. It carries the role's id counter as a property, so a peer that loads a state takes over
// the writer's counter, and it owns the calls every peer must obey: seeding the shared random
// generator and destroying a registered object everywhere. The game derives its own root.
#include <cstdint>

#include "object/QelBase.h"

class Node;

class RootObjectBase : public QelBase {
    U3_DECLARE_CLASS()
public:
    void addPropertiesTo(QelBase* list) override;

    // Called by a server once it has created and registered a new root.
    virtual void server_init() {}
    // Called after the server sent its state to a newly connected peer.
    virtual void server_playerConnected(Node* node) {}
    virtual void server_playerDisconnected(Node* node) {}

    void sendRandomSeed(uint32_t seed);
    void sendDestroyObject(QelBase* object);
    // Seeds the current role's shared generator; a game's root may seed its own generators
    // beside it, on every peer alike.
    virtual void local_randomSeed(uint32_t seed);
    void local_destroyObject(QelBase* object);
};
