#include "WorldSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyReference.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUString.h"

namespace worldtest {

U3_IMPLEMENT_CLASS(TestThing, QelBase, BasicLink)

void TestThing::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyInt("value", 0, &value));
    list->add(new PropertyFloat("speed", 0, &speed));
    list->add(new PropertyUString("label", 0, &label));
    list->add(new PropertyPointer("pA", 0, &pA, QelBase::classDescriptor()));
    list->add(new PropertyPointer("pB", 0, &pB, QelBase::classDescriptor()));
    list->add(new PropertyReference<QelBase>("target1", PROP_RAWPOINTER, &ref));
}

void TestThing::netPostReplicate() {
    if (!postReplicates++ && !postGlobals)
        idAtFirstHook = objectUID;
}

void TestThing::netPostReplicateGlobal() {
    if (!postReplicates && !postGlobals)
        idAtFirstHook = objectUID;
    ++postGlobals;
}

U3_IMPLEMENT_CLASS(TestShape, QelBase, BasicLink)

void TestShape::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyInt("closed", 0, &closed));
    list->add(new PropertySubObject("points", 0, &points));
}

RPC_IMPLEMENT_CALL(RPC_TestThing_setValue, 0x7e57a001u, RPC_SERVER | RPC_CLIENT)

void RPC_TestThing_setValue::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    packet->doInt(&_value);
}

void RPC_TestThing_setValue::call() { target->value = _value; }

void sendSetValue(TestThing* thing, int32_t value) {
    RPC_TestThing_setValue call;
    call.target = thing;
    call._value = value;
    call.send();
    call.execute();
}

void expectSameTree(QelBase* a, QelBase* b, const std::string& where) {
    ASSERT_EQ(a->getRuntimeClass(), b->getRuntimeClass()) << where;
    EXPECT_EQ(a->objectUID, b->objectUID) << where;
    std::unique_ptr<PropertyContainer> pa(a->getProperties()), pb(b->getProperties());
    std::function<void(Property*, Property*, std::string)> compare = [&](Property* x, Property* y, std::string path) {
        ASSERT_EQ(x->count(), y->count()) << path;
        for (BasicLink *i = x->firstChild, *j = y->firstChild; i; i = i->next, j = j->next) {
            Property* px = static_cast<Property*>(i);
            Property* py = static_cast<Property*>(j);
            EXPECT_EQ(px->name, py->name) << path;
            if (IS_KIND_OF(px, PropertyPointer)) {
                // Pointers name the same object of each world: the same id.
                QelBase* tx = static_cast<PropertyPointer*>(px)->get();
                QelBase* ty = static_cast<PropertyPointer*>(py)->get();
                EXPECT_EQ(tx ? tx->objectUID : 0, ty ? ty->objectUID : 0) << path + "/" + px->name;
            } else if (px->name != "objectUID") {
                EXPECT_EQ(px->value2string(), py->value2string()) << path + "/" + px->name;
            }
            compare(px, py, path + "/" + px->name);
        }
    };
    compare(pa.get(), pb.get(), where);
    ASSERT_EQ(a->count(), b->count()) << where;
    for (BasicLink *i = a->firstChild, *j = b->firstChild; i; i = i->next, j = j->next)
        expectSameTree(static_cast<QelBase*>(i), static_cast<QelBase*>(j),
                       where + "/" + std::to_string(static_cast<QelBase*>(i)->objectUID));
}

} // namespace worldtest
