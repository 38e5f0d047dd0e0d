#include "QelBase.h"

#include <cinttypes>
#include <memory>

#include "Event.h"
#include "ObjectReplication.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyInt.h"
#include "PropertySubObject.h"
#include "engine/Log.h"
#include "engine/MemoryFile.h"
#include "engine/MemoryFileList.h"
#include "engine/Qel.h"

U3_IMPLEMENT_CLASS(QelBase, BasicLink, BasicLink)

static bool roleIsCurrent() {
    ObjectReplication* replication = ObjectReplication::get();
    return replication && replication->hasCurrentRole();
}

BasicLink& QelBase::globalObjects() {
    // An embedded head forgets its children when the program exits instead of deleting them.
    static BasicLinkEmbedded list(nullptr);
    return list;
}

QelBase::QelBase() : globalLink(this) { globalObjects().addLast(&globalLink); }

namespace {
// Each memory file stands in the list of live objects as an object of the base class.
struct FilesAsObjects : MemoryFileList {
    void* added(MemoryFile*) override { return new QelBase(); }
    void removed(void* entry) override { delete static_cast<QelBase*>(entry); }
} filesAsObjects;
} // namespace

void QelBase::listMemoryFiles() { MemoryFileList::set(&filesAsObjects); }

QelBase::~QelBase() {
    if (objectUID >= 1 && roleIsCurrent())
        QEL_ERROR("Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID);
    while (lastChild)
        lastChild->deleteMe();
    globalObjects().remove(&globalLink);
    referrers.clearAll();
}

void QelBase::deleteMe() {
    if (objectUID > 0 && roleIsCurrent()) {
        ObjectReplication::get()->destroyRegistered(this);
        return;
    }
    delete this;
}

template <class F>
void QelBase::walkChildren(F operation) {
    BasicLink* node = firstChild;
    while (node) {
        BasicLink* following = node->next;
        if (!node->pendingDelete && !node->inactive)
            operation(static_cast<QelBase*>(node));
        // The walk has moved past the node: a node marked now (also by its own operation) goes.
        if (node->pendingDelete)
            node->deleteMe();
        node = following;
    }
}

void QelBase::tick(double time, double dt) {
    StateBase::tick(time, dt);
    walkChildren([time, dt](QelBase* child) { child->tick(time, dt); });
}

void QelBase::render() {
    walkChildren([](QelBase* child) { child->render(); });
}

QelBase* QelBase::pickObject(int* skip) {
    if (bDisabled)
        return nullptr;
    for (BasicLink* node = lastChild; node; node = node->prev) {
        if (node->pendingDelete || node->inactive)
            continue;
        QelBase* hit = static_cast<QelBase*>(node)->pickObject(skip);
        if (hit && --*skip < 0)
            return hit;
    }
    if (isMouseInside() && --*skip < 0)
        return this;
    return nullptr;
}

bool QelBase::isMouseInside() { return false; }

bool QelBase::captureEvent(Event* event) {
    if (bDisabled)
        return true;
    if (parent && parentObject()->captureEvent(event))
        return true;
    return onCaptureEvent(event);
}

bool QelBase::bubbleEvent(Event* event) {
    if (bDisabled)
        return false;
    if (onBubbleEvent(event))
        return true;
    return parent ? parentObject()->bubbleEvent(event) : false;
}

bool QelBase::onCaptureEvent(Event* event) { return eventHandler ? eventHandler->onCaptureEvent(event) : false; }
bool QelBase::onEvent(Event* event) { return eventHandler ? eventHandler->onEvent(event) : false; }
bool QelBase::onBubbleEvent(Event* event) { return eventHandler ? eventHandler->onBubbleEvent(event) : false; }

void QelBase::deliverEvent(Event* event, QelBase* target) {
    event->target = target;
    QelBase* up = target->parentObject();
    if (up && up->captureEvent(event))
        return;
    if (!target->bDisabled && target->onEvent(event))
        return;
    if (up)
        up->bubbleEvent(event);
}

void QelBase::clear() {
    while (lastChild)
        lastChild->deleteMe();
}

void QelBase::add(QelBase* child) { addLast(child); }
void QelBase::remove(QelBase* child) { BasicLink::remove(child); }

void QelBase::addPropertiesTo(QelBase* list) {
    // The id is the role's to hand out, never the designer's: the editor shows it and takes no
    // text for it (an id that another object holds, or a negative one, could not be written or
    // read back).
    list->add(new PropertyInt("objectUID", PROP_NOTNET | PROP_NOTMEMORY | PROP_NOEDIT, &objectUID));
    PropertyContainer* stateProperties = new PropertyContainer("StateBase", 0);
    StateBase::addPropertiesTo(stateProperties);
    list->add(stateProperties);
}

bool QelBase::isDisabled() const {
    for (const QelBase* o = this; o; o = o->parentObject())
        if (o->bDisabled)
            return true;
    return false;
}

bool QelBase::isDescendantOf(const QelBase* object) const {
    if (!object)
        return false;
    for (const QelBase* o = this; o; o = o->parentObject())
        if (o == object)
            return true;
    return false;
}

namespace {
// The levels of the object's subtree, 1 for an object without children, counted no further than
// most + 1. The walk follows the links instead of recursing: the subtree may be as deep as a file
// made it.
int subtreeHeight(const BasicLink* top, int most) {
    int height = 1, level = 1;
    const BasicLink* node = top;
    for (;;) {
        if (node->firstChild) {
            node = node->firstChild;
            if (++level > height && (height = level) > most)
                return height;
            continue;
        }
        while (node != top && !node->next) {
            node = node->parent;
            --level;
        }
        if (node == top)
            return height;
        node = node->next;
    }
}

// Whether an object embedded through one of the properties holds children.
bool embedsChildren(const BasicLink* properties) {
    for (const BasicLink* node = properties->firstChild; node; node = node->next) {
        const Property* property = static_cast<const Property*>(node);
        if (IS_KIND_OF(property, PropertySubObject) &&
            static_cast<const PropertySubObject*>(property)->pValue->firstChild)
            return true;
        if (embedsChildren(property))
            return true;
    }
    return false;
}

// Why a child list from a packet may not link a child, as the packet's failure says it.
UString linkRefusal(QelBase::Linking verdict) {
    switch (verdict) {
    case QelBase::Linking::IN_TREE: return "child list links an object that is already in the tree";
    case QelBase::Linking::TOO_DEEP:
        return formatString("child list nests objects deeper than %d", QelBase::MAX_TREE_DEPTH);
    default: return "child list nests objects below an object of an embedded list";
    }
}
} // namespace

QelBase::Linking QelBase::linking(QelBase* child, bool intoEmbedded) const {
    if (child->parent)
        return Linking::IN_TREE;
    // An embedded list stands one level below its owner.
    int above = intoEmbedded ? 1 : 0;
    for (const QelBase* o = this; o; o = o->parentObject()) {
        if (o == child)
            return Linking::IN_TREE;
        if (o->bEmbedded)
            return Linking::BELOW_EMBEDDED;
        // This object at the deepest level leaves no room for the child.
        if (++above >= MAX_TREE_DEPTH)
            return Linking::TOO_DEEP;
    }
    if (intoEmbedded) {
        if (child->firstChild)
            return Linking::BELOW_EMBEDDED;
        std::unique_ptr<PropertyContainer> properties(child->getProperties());
        return embedsChildren(properties.get()) ? Linking::BELOW_EMBEDDED : Linking::ALLOWED;
    }
    const int room = MAX_TREE_DEPTH - above;
    return subtreeHeight(child, room) > room ? Linking::TOO_DEEP : Linking::ALLOWED;
}

QelBase* QelBase::findAncestorOfKind(const RuntimeClass* c) {
    for (QelBase* o = this; o; o = o->parentObject())
        if (o->getRuntimeClass()->isKindOf(c))
            return o;
    return nullptr;
}

QelBase* QelBase::createObject(const RuntimeClass* c) {
    if (!c || !c->factory || !c->isKindOf(classDescriptor()))
        return nullptr;
    return static_cast<QelBase*>(static_cast<BasicLink*>(c->create()));
}

UString QelBase::identity(const void* object) {
    return formatString("%0*" PRIxPTR, static_cast<int>(sizeof(void*) * 2), reinterpret_cast<uintptr_t>(object));
}

PropertyContainer* QelBase::getProperties() {
    PropertyContainer* list =
        new PropertyContainer(formatString("%s (%s)", getRuntimeClass()->name.c_str(), identity(this).c_str()), 0);
    addPropertiesTo(list);
    return list;
}

void QelBase::notifyReferrers() {
    for (BasicLink* node = referrers.firstChild; node;) {
        BasicLink* following = node->next;
        if (!node->pendingDelete && !node->inactive) {
            ReferenceBase* reference = static_cast<ReferenceBase*>(node);
            if (reference->holder) {
                Event event;
                event.code = EVENT_REFRESH;
                event.source = this;
                event.manager = qel ? qel->eventManager : nullptr;
                event.data = reference;
                deliverEvent(&event, reference->holder);
            }
        }
        node = following;
    }
}

void QelBase::netSerialize(Packet* packet) {
    // What this body's children must be; the bodies within it choose their own.
    const RuntimeClass* childClass = packet->childClass;
    packet->childClass = nullptr;
    // The owner this body is embedded in, if any: its children are checked against the owner's
    // place in the tree.
    QelBase* const owner = packet->embeddingOwner;
    packet->embeddingOwner = nullptr;
    QelBase* const outerOwner = packet->propertiesOwner;
    packet->propertiesOwner = owner ? owner : this;
    PropertyContainer* properties = getProperties();
    properties->netSerializeProperty(packet);
    delete properties;
    packet->propertiesOwner = outerOwner;

    if (packet->type & PACKET_DEBUG) {
        uint32_t marker = 0xFEFDFCFBu;
        packet->doBytes(&marker, 4);
        // The marker closes each body of a level file; anything else there is damage.
        if (!packet->bWriting && !packet->failed() && marker != 0xFEFDFCFBu)
            packet->fail(formatString("the body of a '%s' ends in %08x instead of its marker",
                                      getRuntimeClass()->typeName.c_str(), marker));
        if (packet->failed())
            return;
    }

    bool hasChildren = firstChild != nullptr;
    packet->doBool(&hasChildren);
    if (!hasChildren)
        return;
    if (packet->bWriting) {
        const bool networkOnly = (packet->type & PACKET_NETWORK) != 0;
        for (BasicLink* node = firstChild; node; node = node->next) {
            QelBase* child = static_cast<QelBase*>(node);
            if (networkOnly && child->objectUID < 1)
                continue;
            packet->doPointer2(child);
        }
        QelBase* end = nullptr;
        packet->doPointer2(end);
        return;
    }
    for (;;) {
        QelBase* child = nullptr;
        if (!packet->doPointer2(child) || packet->failed())
            return;
        if (childClass && !child->getRuntimeClass()->isKindOf(childClass)) {
            packet->fail(formatString("a list of '%s' objects holds a '%s'", childClass->typeName.c_str(),
                                      child->getRuntimeClass()->typeName.c_str()));
            return;
        }
        // A children list from outside must not tear an object out of another list, list one
        // twice, make a cycle or nest the tree deeper than the game's walks can go.
        Packet::Check* check = packet->check;
        const QelBase* anchor = check ? check->target : owner ? owner : this;
        Linking verdict = anchor->linking(child, owner != nullptr);
        if (verdict == Linking::ALLOWED && check && !check->children.insert(child).second)
            verdict = Linking::IN_TREE;
        if (verdict != Linking::ALLOWED) {
            packet->fail(linkRefusal(verdict));
            return;
        }
        if (!check)
            addLast(child);
    }
}
