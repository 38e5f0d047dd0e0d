/*
 * Exposes the members of two test objects through addPropertiesTo, so that code working on
 * properties can reach them. A remote call carries a value to a thing, and registerClasses puts
 * all these types next to the library classes. Worlds are compared as text built from the same
 * properties; describeWorld does this under the given role and then filters out the lines that
 * depend on a clock.
 */
#include "WorldSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ClassRegistry.h"
#include "TreeDescription.h"
#include "net/NetClasses.h"
#include "object/ObjectClasses.h"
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
    list->add(new PropertyReference<QelBase>("near", 0, &near));
}

void TestThing::netPostReplicate() {
    ++hooksRunByAll;
    // The increment stands left of the && and so happens on every run, while the id is kept only
    // if neither hook ran on this thing before. If the global hook came first, postGlobals is
    // already 1 and the id seen there stays.
    if (!postReplicates++ && !postGlobals)
        idAtFirstHook = objectUID;
}

void TestThing::netPostReplicateGlobal() {
    ++hooksRunByAll;
    if (!postReplicates && !postGlobals)
        idAtFirstHook = objectUID;
    // Counted after the test above, so that a first run still finds both counters at zero.
    ++postGlobals;
}

U3_IMPLEMENT_CLASS(TestShape, QelBase, BasicLink)

void TestShape::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    // Open or closed: a read refuses anything else.
    list->add(new PropertyInt("closed", 0, &closed, 0, 1));
    list->add(new PropertySubObject("points", 0, &points));
}

RPC_IMPLEMENT_CALL(RPC_TestThing_setValue, 0x7e57a001u, RPC_SERVER | RPC_CLIENT)

void RPC_TestThing_setValue::netSerialize(Packet* packet) {
    // The target precedes the value in the packet, and a reader has to take them in this order.
    serializeTarget(packet, target);
    packet->doInt(&_value);
}

void RPC_TestThing_setValue::call() { target->value = _value; }

void registerClasses() {
    u3test::registerClasses(
        {registerObjectClasses, registerNetClasses},
        {TestThing::classDescriptor(), TestShape::classDescriptor(), RPC_TestThing_setValue::classDescriptor()});
}

void sendSetValue(TestThing* thing, int32_t value) {
    // Both fields must be set before send, since the same call object is sent and then executed.
    RPC_TestThing_setValue call;
    call.target = thing;
    call._value = value;
    call.send();
    call.execute();
}

// One line per property that travels between peers (those flagged PROP_NOTNET stay on each
// peer), with pointers as the ids of their targets, then the children.
std::string describeTree(QelBase* object) {
    // The predicate names what to leave out: true drops the property from the text.
    return u3test::describeTree(object, [](const Property* p) { return (p->flags & PROP_NOTNET) != 0; });
}

std::string describeWorld(NetRole* role) {
    NetRole* previous = NetRole::current();
    NetRole::setCurrent(role);
    std::string text = describeTree(role->root);
    NetRole::setCurrent(previous);
    std::string kept;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        // Matches the property name at the end of a path, whichever object in the tree the line
        // belongs to.
        if (line.find("/timeInState = ") == std::string::npos)
            kept += line + "\n";
    }
    return kept;
}

void expectSameTree(QelBase* a, QelBase* b, const std::string& where) {
    EXPECT_EQ(describeTree(a), describeTree(b)) << where;
}

} // namespace worldtest
