#include "game/world/LevelCheck.h"

#include "fx/ContextBlender.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/Terrain.h"
#include "game/world/A99Object.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/LevelContents.h"
#include "game/world/MyRootObject.h"
#include "game/world/RenderProxy.h"
#include "net/NetRole.h"
#include "object/Packet.h"

namespace {

// The one rule for every list of a level, the controller's and the root's: a plain list object
// that the owner the game expects holds as its child (the level's lists the game screen, the
// player list the root), and no other list (the controller's loop below sees that no two name
// one). The game adds to a list, walks it and clears it without a second look: the controller
// named as the speech bubbles' list would have a hint's bubble clear the level's screens and
// the hint itself, and a screen or the root walked as a list would be taken for what they are
// not. Why the list breaks the rule, naming the pointer, or empty when it keeps it.
UString plainListFault(const char* pointer, const QelBase* list, const QelBase* owner, const char* ownerName) {
    if (list->getRuntimeClass() != QelBase::classDescriptor())
        return formatString("'%s' names a '%s', not a plain list", pointer, list->getRuntimeClass()->typeName.c_str());
    if (list->parent != owner)
        return formatString("'%s' names a list that is not the %s's own", pointer, ownerName);
    return UString();
}

} // namespace

void LevelCheck::checkLevel(GameController* level, Packet* packet, bool playing) {
    // The level's own objects are used throughout without a second look: a level file that
    // lacks one is refused here rather than met later.
    if (!level->contextBackground || !level->contextGame || !level->contextHUD) {
        packet->fail("the level lacks one of its screens");
        return;
    }
    // Each list is compared with those before it: a list named twice is reported at its second
    // name.
    for (int i = 0; i < GameController::LIST_COUNT; ++i)
        if (const UString fault = listFault(level, i, *level->listAt(i), i); !fault.empty()) {
            packet->fail(fault);
            return;
        }
    for (BasicLink* node = level->hullList->firstChild; node; node = node->next) {
        QelBase* object = static_cast<QelBase*>(node);
        if (!IS_KIND_OF(object, Hull))
            continue;
        const Hull* hull = static_cast<const Hull*>(object);
        if (const UString fault = groundHullFault(hull, hull->bEvenlySpaced); !fault.empty()) {
            packet->fail(fault);
            return;
        }
    }
    if (!playing)
        return;
    const struct {
        QelBase* list;
        RuntimeClass* c;
        const char* what;
    } firsts[] = {
        {level->pigList, GameController::contents ? GameController::contents->pigClass() : nullptr, "pig"},
        {level->houseList, GameController::contents ? GameController::contents->houseClass() : nullptr, "house"}};
    for (const auto& first : firsts) {
        QelBase* object = static_cast<QelBase*>(first.list->firstChild);
        // Everything in play finds the pig and the house without a second look: a level played
        // without one, or with one of another class, is refused here. The editor still opens it,
        // so that the designer can put them back.
        if (!object) {
            packet->fail(formatString("the level has no %s", first.what));
            return;
        }
        if (!IS_KIND_OF(object, A99Object) || (first.c && !object->getRuntimeClass()->isKindOf(first.c))) {
            packet->fail(
                formatString("the level's %s is a '%s'", first.what, object->getRuntimeClass()->typeName.c_str()));
            return;
        }
    }
}

UString LevelCheck::listFault(GameController* level, int index, const QelBase* list, int othersBelow) {
    const char* name = GameController::listName(index);
    if (!list)
        return formatString("the level lacks its %s", name);
    if (UString fault = plainListFault(name, list, level->contextGame, "game screen"); !fault.empty())
        return fault;
    for (int j = 0; j < othersBelow && j < GameController::LIST_COUNT; ++j)
        if (j != index && *level->listAt(j) == list)
            return formatString("'%s' names the same list as '%s'", name, GameController::listName(j));
    // The speech bubbles' list holds only the bubble on show, which no state holds: a bubble
    // clears the list when it shows, with whatever else stood there (a hint that shows the
    // bubble, say).
    if (level->listAt(index) == &level->speechBubbleList && list->firstChild)
        return formatString("the level's speechBubbleList holds a '%s'",
                            static_cast<const QelBase*>(list->firstChild)->getRuntimeClass()->typeName.c_str());
    return UString();
}

UString LevelCheck::groundHullFault(const Hull* hull, bool evenlySpaced) {
    const A99Object* owner = hull->pRef.get();
    if (!evenlySpaced || !owner)
        return UString();
    // Only ground keeps its segments evenly spaced, so that a collision looks them up by
    // position; any other owner's hull so marked would be indexed as if it were ground.
    if (!IS_KIND_OF(owner, Terrain))
        return formatString("a hull of a '%s' is marked as ground's", owner->getRuntimeClass()->typeName.c_str());
    // The segment between two samples of the ground is found by its number.
    const int32_t samples = static_cast<const Terrain*>(owner)->segments;
    const int count = hull->segments.count();
    if (count != samples - 1)
        return formatString("a ground of %d samples has a hull of %d segments", samples, count);
    return UString();
}

void LevelCheck::checkWorld(NetRole* role, Packet* packet) {
    RootObjectBase* root = role->root;
    GameController* controller =
        root && IS_KIND_OF(root, MyRootObject) ? static_cast<MyRootObject*>(root)->gameController : nullptr;
    if (!controller) {
        packet->fail("the state holds no level");
        return;
    }
    // The player list is ticked on its own while an overlay stands still over the level (the
    // root itself as the list would tick the overlay that ticks it, without end). A world
    // without one has nothing to tick there.
    if (const QelBase* players = static_cast<MyRootObject*>(root)->playerInfoList) {
        if (const UString fault = plainListFault("playerInfoList", players, root, "root"); !fault.empty()) {
            packet->fail(fault);
            return;
        }
    }
    checkLevel(controller, packet, !(role->bEditing && controller->editor));
    if (packet->failed())
        return;
    // A level object and the proxy that draws it name each other. Each clears the other when
    // it goes, and an object takes its proxy with it: a proxy shared by two objects, or one
    // that draws an object whose proxy is another, would be reached after it is gone.
    for (const auto& [id, object] : role->objectMap) {
        bool mutual = true;
        if (IS_KIND_OF(object, EditorObject)) {
            const RenderProxy* proxy = static_cast<EditorObject*>(object)->proxy;
            mutual = !proxy || proxy->pOwner == object;
        } else if (IS_KIND_OF(object, RenderProxy)) {
            const EditorObject* owner = static_cast<RenderProxy*>(object)->pOwner;
            mutual = !owner || owner->proxy == object;
        }
        if (!mutual) {
            packet->fail("a level object and the proxy that draws it do not name each other");
            return;
        }
    }
    // A hull and its owner name each other, and a hull's segments name the hull: a collision
    // takes a point into the frame of the hull of the segment it meets, through the owner's
    // inverse transform, which only an owner of a hull keeps.
    for (const auto& [id, object] : role->objectMap) {
        const char* fault = nullptr;
        if (IS_KIND_OF(object, A99Object)) {
            const Hull* hull = static_cast<A99Object*>(object)->pHull;
            if (hull && hull->pRef.get() != object)
                fault = "a level object and its hull do not name each other";
        } else if (IS_KIND_OF(object, Hull)) {
            const Hull* hull = static_cast<Hull*>(object);
            const A99Object* owner = hull->pRef.get();
            if (owner && owner->pHull != hull)
                fault = "a level object and its hull do not name each other";
            for (BasicLink* node = hull->segments.firstChild; node && !fault; node = node->next)
                if (static_cast<HullSegment*>(static_cast<QelBase*>(node))->pHull != hull)
                    fault = "a hull's segment does not name the hull";
        }
        if (fault) {
            packet->fail(fault);
            return;
        }
    }
}
