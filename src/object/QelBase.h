#pragma once
// The base of every engine and game object: a tree node with a timed state machine, display and
// input flags, the id under which a replication role knows it, an optional event handler, the
// weak references that point at it and its place in the list of all live objects.
#include <cstdint>

#include "BasicLink.h"
#include "BasicLinkEmbedded.h"
#include "ReferenceBase.h"
#include "ReferenceList.h"
#include "RuntimeClass.h"
#include "StateBase.h"

struct Event;
class Packet;
class PropertyContainer;
class Context;

class QelBase : public BasicLink, public StateBase {
    U3_DECLARE_CLASS()
public:
    QelBase();
    ~QelBase() override;

    // A registered object is destroyed on every peer through the current role; any other
    // object is deleted at once. An object that must go while its parent walks its children
    // sets pendingDelete instead.
    void deleteMe() override;
    // The state machine first, then the live children in order.
    virtual void tick(double time, double dt) override;
    virtual void render();
    // The top-most object under the mouse, skipping *skip hits.
    virtual QelBase* pickObject(int* skip);
    virtual bool isMouseInside();
    virtual bool captureEvent(Event* event);
    virtual bool bubbleEvent(Event* event);
    virtual bool onCaptureEvent(Event* event);
    virtual bool onEvent(Event* event);
    virtual bool onBubbleEvent(Event* event);
    virtual void onQELmodeChange(int from, int to) {}
    // Properties, then whether there are children and their list as object references.
    virtual void netSerialize(Packet* packet);
    virtual void netPostReplicate() {}
    virtual void netPostReplicateGlobal() {}
    virtual void clear();
    virtual void add(QelBase* child);
    virtual void remove(QelBase* child);
    void addPropertiesTo(QelBase* list) override;

    void deleteChildren() { QelBase::clear(); }
    bool isDisabled() const;
    bool isDescendantOf(const QelBase* object) const;
    // The nearest of this object and its ancestors whose class derives from the class; null
    // when there is none.
    QelBase* findAncestorOfKind(const RuntimeClass* c);
    // A new object of a registered class derived from QelBase; null for any other class or one
    // without a factory.
    static QelBase* createObject(const RuntimeClass* c);
    // A new property list of this object; the caller owns it.
    PropertyContainer* getProperties();
    // Sends a refresh event (code 1) to the holder of every live reference to this object.
    void notifyReferrers();

    // Delivery of an event to a target: the target's ancestors may capture it, the target
    // handles it unless disabled, then it bubbles up through the ancestors.
    static void deliverEvent(Event* event, QelBase* target);
    // The text identity of an object: its address in full pointer width.
    static UString identity(const void* object);

    // Every live QelBase, through its globalLink; each child's owner is the object.
    static BasicLink& globalObjects();
    // Memory files live in the engine library below this one, so they cannot be objects of it:
    // from now on each is listed through a plain object that stands for it while it lives and
    // reports the base class, as a memory file does. registerObjectClasses calls it.
    static void listMemoryFiles();
    static QelBase* ownerOf(BasicLink* globalLinkNode) {
        return static_cast<QelBase*>(static_cast<BasicLinkEmbedded*>(globalLinkNode)->owner);
    }

    // Defined by the layers that know the event manager and the screens (scene).
    bool hasFocus() const;
    bool containsFocus() const;
    bool isUnderMouse() const;
    // The screen the object lies in: fatal when it lies in none. The IfAny form is null then, for
    // what an object in no screen (a copy not placed yet, a level object in no list) can meet.
    Context* findContext();
    Context* findContextIfAny();

    // Replicated forms of the tree and state operations; each sends its remote call and runs
    // it. Defined by the replication layer (net), as is the body of the setState call.
    void netClear();
    void netAdd(QelBase* child);
    void netRemove(QelBase* child);
    void netCallNetPostReplicate();
    void netCallNetPostReplicateGlobal();
    void netSetState(int32_t state, double delay);
    void netSetStateRaw(int32_t state);
    void local_setState(int32_t state, double delay);

    // The deepest tree, counted in objects from its top to its deepest leaf, that a child list
    // from outside (a level file, a saved state, a peer's message) may build. The game's levels
    // stand six deep. Deletion, tick and render walk a tree recursively, a few stack frames for
    // each level, so a tree thousands deep from a damaged or crafted file would exhaust the stack.
    static constexpr int MAX_TREE_DEPTH = 1000;
    enum class Linking { ALLOWED, IN_TREE, TOO_DEEP, BELOW_EMBEDDED };
    // Whether the child, coming from outside, may join this object's child list, or with
    // intoEmbedded the list of an object embedded in this one. The child must be in no list and
    // must be neither this object nor one of its ancestors (IN_TREE), and the tree must stay
    // within MAX_TREE_DEPTH (TOO_DEEP). An embedded object has no parent link to its owner, so
    // no walk could count a tree that went on below one: the objects of an embedded list stay
    // leaves, holding no children in their own list or in lists embedded in them, and nothing
    // is linked below one (BELOW_EMBEDDED). Both walks, up from this object and down the
    // child's subtree, stop at the limit.
    Linking linking(QelBase* child, bool intoEmbedded = false) const;

    // Whether a replication role has registered the object.
    bool isValidUID() const { return objectUID >= 1; }
    QelBase* parentObject() const { return static_cast<QelBase*>(parent); }

    bool bVisible = true;
    bool bSkipVisibility = false;
    bool bDisabled = false;
    // A member of another object that a property of that owner embeds (PropertySubObject): its
    // children hang below the owner, which its parent link does not name.
    bool bEmbedded = false;
    int32_t objectUID = -1;
    QelBase* eventHandler = nullptr;
    ReferenceList referrers;
    BasicLinkEmbedded globalLink;

private:
    // The children walk of tick and render: live children receive the operation, pending ones
    // are deleted once the walk has moved past them.
    template <class F>
    void walkChildren(F operation);
};
