#pragma once
// Test objects shared by the object-model tests.
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "object/Event.h"
#include "object/ObjectReplication.h"
#include "object/QelBase.h"

namespace objtest {

// What happened to the probes, in order.
using Journal = std::vector<std::string>;

// An object that writes what happens to it into a shared journal.
struct Probe : QelBase {
    explicit Probe(std::string name, Journal* journal = nullptr) : name(std::move(name)), journal(journal) {}
    ~Probe() override { note("delete"); }
    void note(const std::string& what) {
        if (journal)
            journal->push_back(name + ":" + what);
    }
    void tick(double time, double dt) override {
        note("tick");
        if (deleteSelfInTick)
            pendingDelete = 1;
        QelBase::tick(time, dt);
    }
    void render() override {
        note("render");
        QelBase::render();
    }
    bool isMouseInside() override { return mouseInside; }
    bool onCaptureEvent(Event* e) override {
        note("capture" + std::to_string(e->code));
        return capture;
    }
    bool onEvent(Event* e) override {
        note("event" + std::to_string(e->code));
        lastData = e->data;
        lastSource = e->source;
        return handle;
    }
    bool onBubbleEvent(Event* e) override {
        note("bubble" + std::to_string(e->code));
        return bubble;
    }

    std::string name;
    Journal* journal;
    bool deleteSelfInTick = false, mouseInside = false, capture = false, handle = false, bubble = false;
    void* lastData = nullptr;
    QelBase* lastSource = nullptr;
};

// Pretends a replication role is current for the life of the object; registered objects are
// then destroyed through destroyRegistered, which this records and performs.
struct ScopedRole : ObjectReplication {
    ScopedRole() {
        saved = ObjectReplication::set(this);
        destroyed().clear();
    }
    ~ScopedRole() { ObjectReplication::set(saved); }
    bool hasCurrentRole() override { return true; }
    void destroyRegistered(QelBase* o) override {
        destroyed().push_back(o);
        o->objectUID = -1;
        delete o;
    }
    QelBase* findObject(int32_t) override { return nullptr; }
    static std::vector<QelBase*>& destroyed() {
        static std::vector<QelBase*> list;
        return list;
    }
    ObjectReplication* saved;
};

inline bool inGlobalList(const QelBase* o) {
    for (BasicLink* n = QelBase::globalObjects().firstChild; n; n = n->next)
        if (QelBase::ownerOf(n) == o)
            return true;
    return false;
}

} // namespace objtest
