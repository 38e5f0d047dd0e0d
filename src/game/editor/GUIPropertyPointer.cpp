/*
 * Sets a pointer property by picking, browsing or naming, and draws a link to the object it points
 * at. Key presses are handled in onCaptureEvent, while typed text reaches applyText from the base
 * class's commitEdit. Ctrl+G and the focus colour in render both ask pickTarget, so the colour
 * agrees with what the key would store. A picked object or a named resource goes to updatePointer
 * only after PropertyPointer::refusal gave no reason against it; otherwise the reason goes to
 * sayNotSet.
 */
#include "game/editor/GUIPropertyPointer.h"

#include <cmath>

#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "game/editor/Editor.h"
#include "menu/ContextManager.h"
#include "object/Event.h"
#include "object/PropertyPointer.h"
#include "object/Resources.h"
#include "render/QelGraphics.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "scene/Camera.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

namespace {

const int RING_POINTS = 64;
const UColor GREY(128, 128, 128, 255);

QelBase* objectUnderMouse() { return qel && qel->eventManager ? qel->eventManager->pUnderMouse.get() : nullptr; }

} // namespace

GUIPropertyPointer::GUIPropertyPointer(Property* shown) : GUIPropertyEditable(shown) {}

PropertyPointer* GUIPropertyPointer::pointerProperty() const { return dynamic_cast<PropertyPointer*>(property.get()); }

QelBase* GUIPropertyPointer::pickTarget(QelBase* object, UString* why) {
    PropertyPointer* p = pointerProperty();
    if (!p || !object)
        return nullptr;
    QelBase* target = object;
    UString fault;
    if (p->flags & PROP_RESOURCE) {
        auto* drawn = dynamic_cast<Renderable*>(object);
        // A skin that the object owns itself is not offered; it counts the same as having no skin.
        target = drawn && !drawn->bOwnsSkin ? drawn->pSkin : nullptr;
        if (!target)
            fault = formatString("the '%s' under the pointer shows no picture that '%s' could take",
                                 object->getRuntimeClass()->typeName.c_str(), p->name.c_str());
    }
    if (target)
        fault = p->refusal(target);
    // No fault means target is set, because a missing skin has already filled in a reason above.
    if (fault.empty())
        return target;
    if (why)
        *why = fault;
    return nullptr;
}

bool GUIPropertyPointer::onCaptureEvent(Event* event) {
    PropertyPointer* p = pointerProperty();
    if (event->code != EVENT_KEY || !p)
        return GUIPropertyEditable::onCaptureEvent(event);
    const bool resource = (p->flags & PROP_RESOURCE) != 0;
    if (resource && ctrlPressed(key::DIK_B)) {
        Editor* editor = findEditor();
        // The browser receives the address of the pointer member, so the choice is stored later by
        // a click there, not by this row.
        Context* browser =
            editor ? editor->browse(editor->getEdited(), static_cast<QelBase**>(p->pValue), p->pClass) : nullptr;
        if (browser && global && global->contextManager)
            global->contextManager->push(browser);
        return true;
    }
    if (ctrlPressed(key::DIK_G)) {
        UString why;
        if (QelBase* picked = pickTarget(objectUnderMouse(), &why)) {
            p->updatePointer(picked);
            sendChange();
            return true;
        }
        // With nothing under the mouse pickTarget returns before it judges anything, so why stays
        // empty and the console stays quiet. An unsuccessful pick is not consumed here and goes on
        // to the base class.
        if (!why.empty())
            sayNotSet(why);
    }
    if (ctrlPressed(key::DIK_F) && p->pClass && p->pClass->isKindOf(QelBase::classDescriptor())) {
        // Read into a local before edit runs, because p cannot be used by the time setFocus needs
        // the object.
        QelBase* object = p->get();
        // Editing another object deletes this row: nothing of it is touched afterwards.
        if (Editor* editor = findEditor())
            editor->edit(object);
        if (qel && qel->eventManager)
            qel->eventManager->setFocus(object);
        return true;
    }
    return GUIPropertyEditable::onCaptureEvent(event);
}

void GUIPropertyPointer::applyText(const UString& text) {
    // "0" empties the pointer where it may be empty. Other typed text never becomes an address;
    // a resource pointer takes the registered resource of that name when the property takes it.
    PropertyPointer* p = pointerProperty();
    if (!p)
        return;
    // Tested before the name lookup, so a resource registered as "0" cannot be chosen by typing.
    if (text == EMPTYING_TEXT) {
        if (const UString why = p->string2value(text); !why.empty())
            sayNotSet(why);
        return;
    }
    QelBase* resource = (p->flags & PROP_RESOURCE) ? findResourceNamed(text) : nullptr;
    UString why;
    if (!(p->flags & PROP_RESOURCE))
        why = formatString("'%s' is set with Ctrl+G over an object (or emptied with %s), not typed", p->name.c_str(),
                           EMPTYING_TEXT);
    else if (!resource)
        why = formatString("'%s' names no resource '%s'", p->name.c_str(), Property::quoted(text).c_str());
    else
        why = p->refusal(resource);
    // Both cases without a resource have set a reason above, so updatePointer never gets null
    // here. The change is sent by commitEdit once this returns.
    if (why.empty())
        p->updatePointer(resource);
    else
        sayNotSet(why);
}

void GUIPropertyPointer::render() {
    GUIPropertyEditable::render();
    PropertyPointer* p = pointerProperty();
    // Starting from white each time drops the green or red once the focus or the mouse leaves. The
    // box is already drawn by now, so the new colour can show only in the next render.
    color = WHITE;
    QelBase* under = objectUnderMouse();
    if (p && under && containsFocus()) {
        const bool resource = (p->flags & PROP_RESOURCE) != 0;
        // For a resource pointer, an object that is not a Renderable leaves the row white instead
        // of red.
        if (!resource || dynamic_cast<Renderable*>(under))
            color = pickTarget(under) ? GREEN : RED;
    }
    if (!bHidden && p)
        drawLink();
}

void GUIPropertyPointer::drawLink() {
    PropertyPointer* p = pointerProperty();
    auto* object = dynamic_cast<Renderable*>(p->get());
    // The declared class must be a drawn one too: a pointer of a broader class gets no link even
    // while it points to a Renderable.
    if (!object || !p->pClass || !p->pClass->isKindOf(Renderable::classDescriptor()))
        return;
    Context* rowScreen = findContext();
    Context* objectScreen = object->findContextIfAny();
    if (!rowScreen || !objectScreen || !rowScreen->pCamera || !objectScreen->pCamera)
        return;
    // Both ends of the line are computed in world coordinates, so a transform left over from
    // drawing the row would displace them.
    if (qel && qel->graphics)
        qel->graphics->loadIdentity();
    const V3 from = local2world(V3(0.0f, 0.0f, 0.0f));
    const V3 to = rowScreen->convertFromContext(objectScreen, object->position);
    VertexBuffer line(2);
    line.vertices[0] = Vertex{0.0f, 0.0f, GREY, from.x, from.y, from.z};
    line.vertices[1] = Vertex{0.0f, 0.0f, WHITE, to.x, to.y, to.z};
    countVertexUpdate();
    line.draw(nullptr, PRIM_LINES, 0, -1);
    if (object->bSkipVisibility)
        return;
    const V3 c = rowScreen->convertFromContext(objectScreen, object->boundsCenter);
    const float scale = objectScreen->pCamera->getScaleAtDepth(0.0f);
    // The radius is divided by the scale of the object's camera: a boundsRadius of 30 at scale 2
    // gives 15. A zero scale shrinks the ring to a point instead of dividing by zero.
    const float r = scale != 0.0f ? object->boundsRadius / scale : 0.0f;
    VertexBuffer ring(RING_POINTS);
    for (int i = 0; i < RING_POINTS; ++i) {
        // Point 16 lies at 1.57, a quarter turn, and the last one, 63, at about 6.18, just short
        // of a full turn.
        const float a = (float)i * 6.28f / (float)RING_POINTS;
        ring.vertices[i] = Vertex{0.0f, 0.0f, GREY, c.x + r * std::cos(a), c.y + r * std::sin(a), object->position.z};
    }
    countVertexUpdate();
    // Left open: no segment joins the last point to the first.
    ring.draw(nullptr, PRIM_LINE_STRIP, 0, -1);
}
