#include "game/world/EditorObject.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/ControlKeys.h"
#include "app/Global.h"
#include "engine/Angles.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "fx/ContextBlender.h"
#include "game/world/GameController.h"
#include "game/world/RPC_EditorObject_construct.h"
#include "game/world/RenderProxy.h"
#include "game/world/EditorView.h"
#include "menu/ContextManager.h"
#include "net/NetRole.h"
#include "net/PacketMemory.h"
#include "object/Event.h"
#include "object/Property.h"
#include "object/PropertyBool.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

U3_IMPLEMENT_CLASS_ID(EditorObject, 0x31f2d51eu, Renderable, BasicLink)

namespace {

int modifiers() {
    const QelInput* in = currentInput();
    return in ? in->modifiers : QelInput::MOD_NONE;
}

void sendEventTo(int32_t code, QelBase* target) {
    if (qel && qel->eventManager) {
        qel->eventManager->sendEvent(code, target, target);
        return;
    }
    Event event;
    event.code = code;
    event.source = event.target = target;
    QelBase::deliverEvent(&event, target);
}

QelBase* underMouse() { return qel && qel->eventManager ? qel->eventManager->pUnderMouse.get() : nullptr; }

// A scale component after a drag: at least 0.01 in magnitude, keeping its sign (0 counts as
// negative).
float clampScale(float v) {
    if (std::fabs(v) >= 0.01f)
        return v;
    return v > 0.0f ? 0.01f : -0.01f;
}

double nowSeconds() { return qel && qel->timeKeeper ? qel->timeKeeper->getTime() : 0.0; }

// The editor icon in place of an object's skin while it lives: the transform and bounds follow
// the icon, and the skin (none, or one that shows nothing yet) comes back after. An object scaled
// to nothing (an old level may hold one) has the icon at the icon's own size meanwhile, with an
// inverse to point into, so that the designer can find it, select it and scale it back.
class IconInPlaceOfSkin {
public:
    IconInPlaceOfSkin(EditorObject* object, Skin* icon)
        : object(object), skin(object->pSkin), scale(object->scale), postScale(object->postScale),
          bHadInverse(object->bHasInvXform) {
        object->pSkin = icon;
        if (object->scaledToNothing()) {
            object->scale = V3(1.0f, 1.0f, 1.0f);
            object->postScale = V3(1.0f, 1.0f, 1.0f);
            object->bHasInvXform = object->hasInverse();
        }
        object->updateVisuals();
    }
    ~IconInPlaceOfSkin() {
        object->pSkin = skin;
        object->scale = scale;
        object->postScale = postScale;
        object->bHasInvXform = bHadInverse;
        object->updateVisuals();
    }
    IconInPlaceOfSkin(const IconInPlaceOfSkin&) = delete;
    IconInPlaceOfSkin& operator=(const IconInPlaceOfSkin&) = delete;

private:
    EditorObject* object;
    Skin* skin;
    V3 scale, postScale;
    bool bHadInverse;
};

} // namespace

EditorObject::EditorObject() {}

EditorObject::~EditorObject() {
    // Only the proxy that draws this object goes with it: a copy that merely read the pointer
    // (the scratch object that checks a body from a level file) leaves the owner's proxy alone.
    if (!proxy || proxy->pOwner != this)
        return;
    RenderProxy* p = proxy;
    proxy = nullptr;
    p->pOwner = nullptr;
    if (QelBase* list = p->parentObject()) {
        if (NetRole::current() && p->isValidUID() && list->isValidUID())
            list->netRemove(p);
        else
            list->remove(p);
    }
    p->deleteMe();
}

void EditorObject::addPropertiesTo(QelBase* list) {
    Renderable::addPropertiesTo(list);
    // What the editor's keys may not turn or scale (mirroring is a scale's sign) cannot be typed
    // into the sheet either.
    if (!whyNot(TURNING).empty())
        showOnly(list, "rotation");
    if (!whyNot(SCALING).empty() || !whyNot(MIRRORING).empty())
        showOnly(list, "scale");
    if (!whyNotPictured().empty())
        showOnly(list, "pSkin");
    list->add(new PropertyPointer("proxy", PROP_PAIRED, &proxy, RenderProxy::classDescriptor()));
    list->add(new PropertyBool("bUndeletable", 0, &bUndeletable));
    list->add(new PropertyBool("bUnduplicatable", 0, &bUnduplicatable));
    list->add(new PropertyRPC<RPC_EditorObject_construct, EditorObject>("construct", PROP_CONSTRUCTOR, this));
}

void EditorObject::showOnly(QelBase* list, const char* name) const {
    bool found = false;
    for (BasicLink* node = list->firstChild; node; node = node->next)
        if (auto* row = static_cast<Property*>(node); row->name == name) {
            found = true;
            row->flags |= PROP_NOEDIT;
            for (BasicLink* part = row->firstChild; part; part = part->next)
                static_cast<Property*>(part)->flags |= PROP_NOEDIT;
        }
    if (!found)
        QEL_ERROR("The sheet of class '%s' has no row '%s' to show only.", getRuntimeClass()->typeName.c_str(), name);
}

void EditorObject::dropRefusedReshapings(V3 ownScale) {
    const char* named = getRuntimeClass()->typeName.c_str();
    if (!(rotation == V3(0.0f, 0.0f, 0.0f)) && !whyNot(TURNING).empty()) {
        qelLog("EditorObject", "%s %d drawn unturned, as it plays: %s", named, objectUID, whyNot(TURNING).c_str());
        rotation = V3(0.0f, 0.0f, 0.0f);
        updateVisuals();
    }
    if (!(scale == ownScale) && (!whyNot(SCALING).empty() || !whyNot(MIRRORING).empty())) {
        const UString why = whyNot(SCALING).empty() ? whyNot(MIRRORING) : whyNot(SCALING);
        qelLog("EditorObject", "%s %d drawn at its own size unmirrored, as it plays: %s", named, objectUID,
               why.c_str());
        scale = ownScale;
        updateVisuals();
    }
}

void EditorObject::dropRefusedPicture() {
    Skin* own = ownPicture();
    if (pSkin == own || whyNotPictured().empty())
        return;
    // A level file names its pictures: one of the name of the object's own is its own, and one
    // that no file could name is never put in.
    const UString ownName = own ? resourceNameOf(own) : UString();
    if (own && (ownName.empty() || (pSkin && resourceNameOf(pSkin) == ownName)))
        return;
    qelLog("EditorObject", "%s %d drawn with its own picture, as it plays: %s", getRuntimeClass()->typeName.c_str(),
           objectUID, whyNotPictured().c_str());
    pSkin = own;
    updateVisuals();
}

bool EditorObject::isEditMode() {
    GameController* GC = GameController::current();
    return GC && GC->isEditMode();
}

bool EditorObject::isEdited(const QelBase* object) {
    GameController* GC = GameController::current();
    return GC && GC->editor && GC->editor->getEdited() == object;
}

bool EditorObject::triggerAreasShown() {
    GameController* GC = GameController::current();
    return GC && GC->editor && GC->editor->showsTriggerAreas();
}

void EditorObject::local_construct() {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    NetRole* role = NetRole::current();
    proxy = new RenderProxy();
    role->registerObject(proxy, 0);
    proxy->sendConstruct(this);
    proxy->netCallNetPostReplicate();
    proxy->netCallNetPostReplicateGlobal();
    GC->proxyList->netAdd(proxy);
}

void EditorObject::netPostReplicate() {
    GameController* GC = GameController::current();
    if (!GC)
        return;
    // A level being read may not have named its proxy list yet (or not at all, which its check
    // then refuses).
    if (proxy && !proxy->parent && GC->proxyList)
        GC->proxyList->add(proxy);
    homeList = GC->objectList;
    if (GC->isEditMode())
        dropRefusedPicture();
}

void EditorObject::placeProxyAfter(EditorObject* other) { placeProxy(other, true); }

void EditorObject::placeProxyBefore(EditorObject* other) { placeProxy(other, false); }

void EditorObject::placeProxy(EditorObject* other, bool after) {
    GameController* GC = GameController::current();
    if (!proxy || !GC)
        return;
    if (QelBase* list = proxy->parentObject())
        list->remove(proxy);
    if (other && other->proxy && other->proxy->parent) {
        if (after)
            other->proxy->parent->insertAfter(proxy, other->proxy);
        else
            other->proxy->parent->insertBefore(proxy, other->proxy);
    } else if (after) {
        GC->proxyList->addLast(proxy);
    } else {
        GC->proxyList->addFirst(proxy);
    }
}

void EditorObject::setProxyParent(EditorObject* other) {
    // A proxy does not draw proxies nested under it, so "drawn with" the other object means
    // drawn right after it in the list.
    placeProxyAfter(other);
}

void EditorObject::onEdited() { updateVisuals(); }

// Each setter ends in onEdited, so that what the object derives from its place (a collision
// point, a planting on the terrain, a path's length) follows the edit at once: an object nudged
// in the editor and saved or played right away is where it was put, whole.
void EditorObject::setPosition(V3 p) {
    position = p;
    updateVisuals();
    onEdited();
}

void EditorObject::setRotation(V3 r) {
    rotation = r;
    updateVisuals();
    onEdited();
}

void EditorObject::setScale(V3 s) {
    scale = s;
    updateVisuals();
    onEdited();
}

bool EditorObject::getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) {
    // A skin of its own (a strip, a cut picture) is rebuilt by the object, not chosen.
    if (bOwnsSkin)
        return false;
    *field = reinterpret_cast<QelBase**>(&pSkin);
    *resourceClass = Skin::classDescriptor();
    return true;
}

bool EditorObject::isMouseInside() {
    if (!isEditMode())
        return Renderable::isMouseInside();
    if (scaledToNothing())
        return pointedAtByIcon();
    if (!bHasInvXform) {
        bHasInvXform = true;
        updateVisuals();
    }
    if (hasPicture())
        return Renderable::isMouseInside();
    return pointedAtByIcon();
}

bool EditorObject::scaledToNothing() const { return !bHasInvXform && !hasInverse(); }

bool EditorObject::pointedAtByIcon() {
    // Without an icon there is nothing drawn to point at.
    Skin* icon = iconSkin();
    if (!icon)
        return false;
    IconInPlaceOfSkin standIn(this, icon);
    return Renderable::isMouseInside();
}

Skin* EditorObject::iconSkin() const { return editorSkin ? editorSkin : findResourceIfAny<Skin>(GENERIC_ICON); }

void EditorObject::renderWithIcon() {
    Skin* icon = iconSkin();
    if (!icon)
        return;
    {
        IconInPlaceOfSkin standIn(this, icon);
        Renderable::render();
    }
    // Named as the class list names the class; shadowed, to stand out over any ground.
    if (global && global->fontTiny)
        global->fontTiny->drawShadowedAt(position.x, position.y, position.z, color, FONT_CENTER,
                                         formatString("%s %d", getRuntimeClass()->typeName.c_str(), objectUID), 1.0f,
                                         -1.0f, 0.0f, UColor(0, 0, 0, 255));
}

void EditorObject::renderObject() {
    if (!isEditMode()) {
        Renderable::render();
        return;
    }
    if (hasPicture() && !scaledToNothing())
        Renderable::render();
    else
        renderWithIcon();

    if (!isEdited(this))
        return;
    if (isKeyHeld(key::DIK_LSHIFT)) {
        Context* screen = findContextIfAny();
        const V3 m = screen ? screen->mouseWorldPos : position;
        const UColor blue(0, 128, 255, 255);
        drawEditorArrow(position, m, blue);
        if (global && global->fontTiny) {
            const double dx = m.x - position.x, dy = m.y - position.y;
            const double angle = atan2(dy, dx);
            global->fontTiny->drawAt(m.x, m.y - 15, m.z, blue, 3, formatString("%.1lf", sqrt(dx * dx + dy * dy)));
            global->fontTiny->drawAt(m.x, m.y - 25, m.z, blue, 3, formatString("%.3lf rad", angle));
            global->fontTiny->drawAt(m.x, m.y - 35, m.z, blue, 3, formatString("%.1lf deg", angle * 360.0 / TWO_PI_D));
        }
    }
    if (nextSelected) {
        drawEditorCircle(boundsCenter, boundsRadius, UColor(255, 255, 255, 255));
        for (EditorObject* o = nextSelected; o; o = o->nextSelected)
            drawEditorCircle(o->boundsCenter, o->boundsRadius, UColor(0, 255, 0, 255));
    }
}

void EditorObject::drawEditorCircle(V3 p, float radius, UColor colour) {
    Skin* skin = findResource<Skin>("editor_circle:0");
    Renderable mark;
    mark.bSkipVisibility = true;
    const float s = skin->width > 0.0f ? 2.0f * radius / skin->width : 1.0f;
    V3 scale(s, s, 1.0f);
    mark.set(skin, &p, nullptr, &scale);
    mark.color = colour;
    mark.draw();
}

void EditorObject::drawEditorArrow(V3 from, V3 to, UColor colour) {
    Skin* skin = findResource<Skin>("editor_arrow:0");
    Renderable mark;
    mark.bSkipVisibility = true;
    const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    V3 middle((from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, (from.z + to.z) * 0.5f);
    V3 rotation(0.0f, 0.0f, atan2f(dy, dx));
    const float length = sqrtf(dx * dx + dy * dy + dz * dz);
    V3 scale(skin->width > 0.0f ? length / skin->width : 1.0f, 1.0f, 1.0f);
    mark.set(skin, &middle, &rotation, &scale);
    mark.color = colour;
    mark.draw();
}

void EditorObject::refresh() {
    // References between level objects can form a cycle (level files are outside input): a
    // further refresh of an object that is already refreshing ends there.
    if (bRefreshing)
        return;
    bRefreshing = true;
    sendEventTo(EVENT_EDITED, this);
    notifyReferrers();
    bRefreshing = false;
}

bool EditorObject::isPig() {
    GameController* GC = GameController::current();
    return GC && GC->pigList && parent == GC->pigList;
}

bool EditorObject::onEvent(Event* event) {
    switch (event->code) {
    case EVENT_REFRESH:
    case EVENT_VALUE_CHANGED: refresh(); return QelBase::onEvent(event);
    case EVENT_EDITED: onEdited(); return QelBase::onEvent(event);
    default: break;
    }
    // The rest is editing; while the level is played the object leaves them to the default.
    if (!isEditMode())
        return QelBase::onEvent(event);
    GameController* GC = GameController::current();
    switch (event->code) {
    case EVENT_FOCUS_GAINED:
        GC->editor->rememberedPosition() = position;
        GC->editor->edit(this);
        nextSelected = nullptr;
        return true;
    case EVENT_FOCUS_LOST:
        if (event->extra)
            return QelBase::onEvent(event);
        if (NetRole::current())
            GC->editor->edit(nullptr);
        return true;
    case EVENT_CLICK:
        // A click starts every drag: a refusal is said again in the next.
        refusalsSaid = 0;
        return QelBase::onEvent(event);
    case EVENT_DRAG:
        onDrag();
        sendEventTo(EVENT_VALUE_CHANGED, this);
        return true;
    case EVENT_POINTER_MOVED: {
        const QelInput* in = currentInput();
        QelBase* under = underMouse();
        if (!in || !in->mouseButtons[1] || !under || under == this || !IS_KIND_OF(under, EditorObject))
            return QelBase::onEvent(event);
        EditorObject* other = static_cast<EditorObject*>(under);
        EditorObject* before = this;
        while (before->nextSelected && before->nextSelected != other)
            before = before->nextSelected;
        const bool member = before->nextSelected == other;
        if (isKeyHeld(key::DIK_LSHIFT)) {
            if (!member)
                return QelBase::onEvent(event);
            before->nextSelected = other->nextSelected;
            other->nextSelected = nullptr;
            return true;
        }
        if (member)
            return false;
        other->nextSelected = nextSelected;
        nextSelected = other;
        return QelBase::onEvent(event);
    }
    case EVENT_KEY: return onEditorKey(event);
    default: return QelBase::onEvent(event);
    }
}

namespace {

// The modifiers a key of the editor's table asks for; ANY_MODIFIERS takes the key whatever is
// held.
constexpr int ANY_MODIFIERS = -1;

// The level's first pig when it is an editor object: where a proxy moved without a target goes.
EditorObject* firstPig(GameController* GC) {
    QelBase* pigObject = GC->pigList ? static_cast<QelBase*>(GC->pigList->firstChild) : nullptr;
    return pigObject && IS_KIND_OF(pigObject, EditorObject) ? static_cast<EditorObject*>(pigObject) : nullptr;
}

} // namespace

// The editor's keys, each with the modifiers it needs and what it does; the first pressed key
// of the table whose modifiers are held wins. The frame keys stand "2" first, so that with both
// down the frame steps forwards.
const EditorObject::EditorKey EditorObject::EDITOR_KEYS[] = {
    {key::DIK_DELETE, ANY_MODIFIERS, &EditorObject::deleteKey, 0, 0},
    {key::DIK_PERIOD, ANY_MODIFIERS, &EditorObject::drawAfterKey, 0, 0},
    {key::DIK_COMMA, ANY_MODIFIERS, &EditorObject::drawBeforeKey, 0, 0},
    {key::DIK_V, QelInput::MOD_CTRL, &EditorObject::duplicateKey, 0, 0},
    {key::DIK_F, QelInput::MOD_CTRL, &EditorObject::mirrorKey, 1, 0},
    {key::DIK_G, QelInput::MOD_CTRL, &EditorObject::mirrorKey, 0, 1},
    {key::DIK_B, QelInput::MOD_CTRL, &EditorObject::browseKey, 0, 0},
    {key::DIK_Z, QelInput::MOD_CTRL, &EditorObject::recallPositionKey, 0, 0},
    {key::DIK_2, QelInput::MOD_NONE, &EditorObject::frameKey, 1, 0},
    {key::DIK_1, QelInput::MOD_NONE, &EditorObject::frameKey, -1, 0},
    {key::DIK_UP, QelInput::MOD_NONE, &EditorObject::nudgeKey, 0, 1},
    {key::DIK_DOWN, QelInput::MOD_NONE, &EditorObject::nudgeKey, 0, -1},
    {key::DIK_LEFT, QelInput::MOD_NONE, &EditorObject::nudgeKey, -1, 0},
    {key::DIK_RIGHT, QelInput::MOD_NONE, &EditorObject::nudgeKey, 1, 0},
};

bool EditorObject::onEditorKey(Event* event) {
    const int mods = modifiers();
    for (const EditorKey& k : EDITOR_KEYS)
        if (isKeyPressed(k.key) && (k.modifiers == ANY_MODIFIERS || k.modifiers == mods))
            return (this->*k.run)(event, k.x, k.y);
    return QelBase::onEvent(event);
}

bool EditorObject::deleteKey(Event*, int, int) {
    if (!bUndeletable)
        pendingDelete = true;
    return true;
}

// Drawn right after the object under the mouse, at the end of the list with right Shift, or
// after the pig when nothing is under the mouse.
bool EditorObject::drawAfterKey(Event* event, int, int) {
    if (isPig())
        return QelBase::onEvent(event);
    if (isKeyHeld(key::DIK_RSHIFT)) {
        placeProxyAfter(nullptr);
    } else if (QelBase* under = underMouse()) {
        if (under != this && IS_KIND_OF(under, EditorObject))
            placeProxyAfter(static_cast<EditorObject*>(under));
    } else {
        placeProxyAfter(firstPig(GameController::current()));
    }
    return QelBase::onEvent(event);
}

// Drawn right before the object under the mouse (the one beneath it when that is this one), at
// the front of the list with right Shift, or before the pig when nothing is under the mouse.
bool EditorObject::drawBeforeKey(Event* event, int, int) {
    GameController* GC = GameController::current();
    if (isPig())
        return QelBase::onEvent(event);
    if (isKeyHeld(key::DIK_RSHIFT)) {
        placeProxyBefore(nullptr);
    } else if (QelBase* under = underMouse()) {
        if (under == this) {
            // The object beneath this one: the same pick with one hit skipped.
            int skip = 1;
            if (global && global->contextManager)
                under = global->contextManager->pickObject(&skip);
            else
                under = GC->contextGame ? GC->contextGame->pickObject(&skip) : nullptr;
        }
        if (under && under != this && IS_KIND_OF(under, EditorObject))
            placeProxyBefore(static_cast<EditorObject*>(under));
    } else {
        placeProxyBefore(firstPig(GC));
    }
    return QelBase::onEvent(event);
}

bool EditorObject::duplicateKey(Event*, int, int) {
    if (!bUnduplicatable)
        duplicateWithGroup();
    return true;
}

bool EditorObject::mirrorKey(Event*, int leftToRight, int) {
    refusalsSaid &= ~(1 << MIRRORING);
    if (mayReshape(MIRRORING))
        mirror(leftToRight != 0);
    return true;
}

// Only the picture flips: nothing an object derives from its place depends on the sign of its
// scale, so onEdited does not run.
void EditorObject::mirror(bool leftToRight) {
    if (leftToRight)
        scale.x = -scale.x;
    else
        scale.y = -scale.y;
    updateVisuals();
}

bool EditorObject::mayReshape(Reshaping reshaping) {
    const UString why = whyNot(reshaping);
    if (why.empty())
        return true;
    if (!(refusalsSaid & (1 << reshaping))) {
        static const char* const DONE[] = {"turned", "scaled", "mirrored"};
        qelConsole("Not %s: %s", DONE[reshaping], why.c_str());
        refusalsSaid |= 1 << reshaping;
    }
    return false;
}

bool EditorObject::mayChoosePicture() const {
    const UString why = whyNotPictured();
    if (why.empty())
        return true;
    qelConsole("Not changed: %s", why.c_str());
    return false;
}

// Opens the resource browser on the object's browsable resource, if it has one.
bool EditorObject::browseKey(Event* event, int, int) {
    GameController* GC = GameController::current();
    QelBase** field = nullptr;
    RuntimeClass* resourceClass = nullptr;
    if (!getBrowsableResource(&field, &resourceClass))
        return QelBase::onEvent(event);
    if (field == reinterpret_cast<QelBase**>(&pSkin) && !mayChoosePicture())
        return true;
    Context* browser = GC->editor->browse(this, field, resourceClass);
    if (browser && global && global->contextManager)
        global->contextManager->push(browser);
    return true;
}

bool EditorObject::recallPositionKey(Event*, int, int) {
    setPosition(GameController::current()->editor->rememberedPosition());
    sendEventTo(EVENT_VALUE_CHANGED, this);
    return true;
}

// Steps the skin to the next or previous frame of its picture ("name:frame"), when there is one.
bool EditorObject::frameKey(Event* event, int step, int) {
    if (bOwnsSkin)
        return QelBase::onEvent(event);
    // Said also before a creature has drawn its first frame (it has no picture yet).
    if (!mayChoosePicture())
        return true;
    if (!pSkin)
        return QelBase::onEvent(event);
    const UString name = qel->resourceManager->getName(pSkin);
    const std::string text = name.c_str();
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return true;
    int frame = atoi(text.c_str() + colon + 1);
    frame += step;
    const UString next = formatString("%s:%d", text.substr(0, colon).c_str(), frame);
    Skin* skin = findResourceIfAny<Skin>(next);
    if (skin && skin != pSkin) {
        pSkin = skin;
        updateVisuals();
    }
    return true;
}

// Moves the object one unit.
bool EditorObject::nudgeKey(Event* event, int x, int y) {
    setPosition(V3(position.x + float(x), position.y + float(y), position.z));
    return QelBase::onEvent(event);
}

void EditorObject::onDrag() {
    Context* screen = findContextIfAny();
    if (!screen)
        return;
    const V3 now = screen->mouseWorldPos;
    const V3 before = screen->mouseWorldPosPrev;
    const V3 delta = screen->mouseWorldDelta;
    const int mods = modifiers();
    if (isKeyHeld(key::DIK_R) && mods == QelInput::MOD_NONE) {
        if (!mayReshape(TURNING))
            return;
        const double a = atan2(now.y - position.y, now.x - position.x);
        const double b = atan2(before.y - position.y, before.x - position.x);
        double angle = rotation.z + a - b;
        // Into [0, 2π) in one step: a level's rotation may be too far out for turns taken off
        // one at a time, or no number at all (the object then turns from 0).
        angle -= TWO_PI_D * std::floor(angle / TWO_PI_D);
        // Rounding to float can reach 2π from just below it.
        float stored = static_cast<float>(angle);
        if (!(stored >= 0.0f && stored < static_cast<float>(TWO_PI_D)))
            stored = 0.0f;
        setRotation(V3(0.0f, 0.0f, stored));
    } else if (isKeyHeld(key::DIK_S)) {
        if (!mayReshape(SCALING))
            return;
        // An object scaled to nothing (a level may hold one) has no frame of its own to measure
        // the mouse in: only Control's return to full size reaches it.
        if (scaledToNothing()) {
            if (mods == QelInput::MOD_CTRL)
                setScale(V3(1.0f, 1.0f, scale.z));
            return;
        }
        if (!bHasInvXform) {
            bHasInvXform = true;
            updateVisuals();
        }
        const V3 c = world2local(now);
        const V3 p = world2local(before);
        float fx = p.x == 0.0f ? 1.0f : std::fabs(c.x / p.x);
        float fy = p.y == 0.0f ? 1.0f : std::fabs(c.y / p.y);
        if (mods != QelInput::MOD_SHIFT)
            fx = fy = (fx + fy) * 0.5f;
        if (mods == QelInput::MOD_ALT) {
            if (std::fabs(delta.x) > std::fabs(delta.y))
                fy = 1.0f;
            else
                fx = 1.0f;
        }
        V3 s(clampScale(fx * scale.x), clampScale(fy * scale.y), scale.z);
        if (mods == QelInput::MOD_CTRL)
            s = V3(1.0f, 1.0f, scale.z);
        setScale(s);
    } else {
        const float dx = std::trunc(delta.x), dy = std::trunc(delta.y);
        setPosition(V3(position.x + dx, position.y + dy, position.z));
        for (EditorObject* o = nextSelected; o; o = o->nextSelected)
            o->setPosition(V3(o->position.x + dx, o->position.y + dy, o->position.z));
    }
}

EditorObject* EditorObject::duplicate() {
    // The memory packet starts at 1 MiB and grows for an object that needs more.
    PacketMemory packet(PACKET_DEBUG, DUPLICATE_PACKET_SIZE);
    packet.setGrowable(true);
    double t0 = nowSeconds();
    QelBase* source = this;
    packet.doPointer2(source);
    double t1 = nowSeconds();
    qelConsole("Saving time=%.9lf", t1 - t0);
    packet.rewindToRead();
    double t2 = nowSeconds();
    qelConsole("Creation time=%.9lf", t2 - t1);
    QelBase* copy = nullptr;
    packet.doPointer2(copy);
    double t3 = nowSeconds();
    qelConsole("Loading time=%.9lf", t3 - t2);
    if (packet.failed() || !copy) {
        // The level and the program go on without the copy.
        qelConsole("Could not copy an object of class '%s': %s",
                   (packet.failedClass.empty() ? getRuntimeClass()->typeName : packet.failedClass).c_str(),
                   packet.failure().c_str());
        return nullptr;
    }
    copy->netPostReplicate();
    copy->netPostReplicateGlobal();
    return static_cast<EditorObject*>(copy);
}

EditorObject* EditorObject::placeCopy() {
    EditorObject* copy = duplicate();
    if (!copy)
        return nullptr;
    if (QelBase* tree = parentObject())
        tree->insertAfter(copy, this);
    if (copy->proxy && proxy && proxy->parent) {
        if (QelBase* list = copy->proxy->parentObject())
            list->remove(copy->proxy);
        proxy->parent->insertAfter(copy->proxy, proxy);
    }
    copy->setPosition(V3(copy->position.x + 10.0f, copy->position.y - 10.0f, copy->position.z));
    return copy;
}

void EditorObject::duplicateWithGroup() {
    EditorObject* first = placeCopy();
    if (!first)
        return;
    if (qel && qel->eventManager)
        qel->eventManager->setFocus(first);
    EditorObject* last = first;
    for (EditorObject* member = nextSelected; member; member = member->nextSelected) {
        if (member->bUnduplicatable)
            continue;
        EditorObject* copy = member->placeCopy();
        if (!copy)
            continue;
        copy->nextSelected = nullptr;
        last->nextSelected = copy;
        last = copy;
    }
}
