/*
 * Holds a chain of vertices and the segments joining them in two child lists, and turns an arc
 * length into a point and a direction. An edit changes the lists or the vertices and ends with
 * sendEdited; onEdited adds up the segments' stored lengths into totalLength, which the lookups by
 * length or fraction depend on. Lookups and edits walk the live children, so a child that is still
 * linked but no longer live does not count. In edit mode the path also draws itself, with a marker
 * travelling along it.
 */
#include "game/geometry/BezierPath.h"

#include <cmath>

#include "app/ControlKeys.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/geometry/ArcLength.h"
#include "game/geometry/BezierSegment.h"
#include "game/geometry/BezierVertex.h"
#include "game/world/GameController.h"
#include "game/world/EditorView.h"
#include "net/NetRole.h"
#include "object/Event.h"
#include "object/LiveChildren.h"
#include "object/PropertyBool.h"
#include "object/PropertyFloat.h"
#include "object/PropertySubObject.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

U3_IMPLEMENT_CLASS_ID(BezierPath, 0x1da9d98eu, A99Object, BasicLink)

namespace {

// The speed of the editor's travel marker, units per second.
constexpr float MARKER_SPEED = 64.0f;
constexpr float MARKER_LENGTH = 64.0f;
// The nearest-vertex searches start from this squared distance.
constexpr float FAR_AWAY = 9.998e7f;

// Without a current role the object stays unregistered and its construction carries on.
void registerWithRole(QelBase* object) {
    if (NetRole* role = NetRole::current())
        role->registerObject(object, 0);
}

} // namespace

BezierPath::BezierPath() { bHasInvXform = true; }

BezierPath::~BezierPath() = default;

void BezierPath::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyBool("bLooping", 0, &bLooping));
    list->add(new PropertyFloat("totalLength", 0, &totalLength));
    // The sum of the segments' lengths, worked out again at every edit.
    showOnly(list, "totalLength");
    list->add(new PropertySubObject("vertices", 0, &vertices, BezierVertex::classDescriptor()));
    list->add(new PropertySubObject("segments", 0, &segments, BezierSegment::classDescriptor()));
}

// With a total of 100, a length of 250 becomes 50 on a looping path and 100 on an open one.
float BezierPath::reduceLength(float length) const { return reduceArcLength(length, totalLength, bLooping); }

// The share of the segment's length is used directly as the curve parameter. With segments of 40
// and 60, length 70 falls in the second at 1 - (100 - 70) / 60 = 0.5.
BezierSegment* BezierPath::segmentAtLength(float length, float* alphaOut) {
    return segmentAtArcLength<BezierSegment>(liveChildren<BezierSegment>(&segments), reduceLength(length), alphaOut);
}

V3 BezierPath::evaluateL(float length, float* angleOut) {
    BezierSegment* s = nullptr;
    float alpha = 1.0f;
    if (segments.firstChild)
        s = segmentAtLength(length, &alpha);
    // Null covers both an empty list and one whose segments are all no longer live, so s can be
    // used below.
    if (!s)
        qelFatalAssert("evaluateL", __FILE__, __LINE__, "Assertion failed.", "!segments.isEmpty()");
    if (angleOut)
        *angleOut = s->getAngle(alpha);
    return s->getPoint(alpha);
}

bool BezierPath::hasSegments() const { return liveChildren<BezierSegment>(&segments).begin() != nullptr; }

V3 BezierPath::evaluate(float alpha, float* angleOut) { return evaluateL(alpha * totalLength, angleOut); }

BezierVertex* BezierPath::firstVertex() const {
    auto live = liveChildren<BezierVertex>(&vertices).begin();
    return live != nullptr ? *live : nullptr;
}

// Walks backwards past vertices that are no longer live, so that a new segment is not joined to a
// deleted one.
BezierVertex* BezierPath::lastVertex() const {
    for (BasicLink* node = vertices.lastChild; node; node = node->prev)
        if (isLive(node))
            return static_cast<BezierVertex*>(node);
    return nullptr;
}

void BezierPath::sendEdited() {
    if (qel && qel->eventManager) {
        qel->eventManager->sendEvent(EVENT_VALUE_CHANGED, this, this);
        return;
    }
    // Without an event manager the event is delivered directly, so the path still hears of its own
    // edit.
    Event event;
    event.code = EVENT_VALUE_CHANGED;
    event.source = event.target = this;
    QelBase::deliverEvent(&event, this);
}

// The order matters: the ends are bound before netPostReplicate, which measures the segment and
// would get 0 without them. totalLength is not touched here, so callers finish with sendEdited.
void BezierPath::appendSegment(BezierVertex* from, BezierVertex* to) {
    BezierSegment* s = new BezierSegment();
    registerWithRole(s);
    BezierSegment::sendConstruct(s, this, from, to);
    s->netCallNetPostReplicate();
    s->netCallNetPostReplicateGlobal();
    segments.addLast(s);
}

void BezierPath::addVertex(V3 p) {
    // Looked up before the new vertex is appended, which would otherwise be found as the last one
    // itself.
    BezierVertex* previous = lastVertex();
    const bool previousIsFirst = previous && previous == firstVertex();

    BezierVertex* v = new BezierVertex();
    registerWithRole(v);
    v->setVertex(p);
    v->setTangent(V3(0.0f, 0.0f, 0.0f));
    vertices.addLast(v);

    if (previous) {
        // From (0, 0, 0) to (100, 0, 0) both vertices get the tangent (25, 0, 0). A third at (100,
        // 80, 0) gets (0, 20, 0), and the second keeps (25, 0, 0).
        const V3 d = (p - previous->vertex) * 0.25f;
        // Any other vertex already ends a segment and keeps the tangent it has there.
        if (previousIsFirst)
            previous->setTangent(d);
        // Set before the segment is made, because its length is measured from the tangents as they
        // are at that moment.
        v->setTangent(d);
        appendSegment(previous, v);
    }
    sendEdited();
}

void BezierPath::closeLoop() {
    if (bLooping)
        return;
    BezierVertex* first = firstVertex();
    BezierVertex* last = lastVertex();
    // Equal ends mean a single vertex, which has nothing to be joined to.
    if (!first || first == last)
        return;
    // Both ends keep their tangents, so the closing curve leaves and arrives in the directions
    // they already have.
    appendSegment(last, first);
    bLooping = true;
    sendEdited();
}

void BezierPath::deleteLastVertex() {
    int count = 0;
    for ([[maybe_unused]] BezierVertex* v : liveChildren<BezierVertex>(&vertices))
        ++count;
    // Two vertices must remain after the removal, so at least three are needed before it.
    if (count < 3)
        return;
    BezierVertex* last = lastVertex();
    // Segments refer to their vertices at either end, so those touching the last vertex are
    // deleted along with it.
    for (BezierSegment* s : liveChildren<BezierSegment>(&segments))
        if (s->v1.get() == last || s->v2.get() == last)
            s->deleteMe();
    last->deleteMe();
    sendEdited();
}

void BezierPath::levelVertices() {
    BezierVertex* previous = nullptr;
    for (BezierVertex* v : liveChildren<BezierVertex>(&vertices)) {
        v->setVertex(V3(v->vertex.x, 0.0f, v->vertex.z));
        if (previous) {
            const V3 d = (v->vertex - previous->vertex) * 0.25f;
            // Overwrites what the previous vertex got one pass earlier, so in the end each vertex
            // but the last follows the chord to its successor, and the last the chord that reaches
            // it. Vertices at x = 0, 100 and 300 end with tangents of 25, 50 and 50.
            previous->setTangent(d);
            v->setTangent(d);
        }
        previous = v;
    }
    sendEdited();
}

// Compares squared distances, z included. The starting value is the square of about 9,999 units,
// so a path with no live vertex nearer than that gives null, which callers must check.
BezierVertex* BezierPath::findNearestVertex(V3 p) {
    BezierVertex* best = nullptr;
    float bestDistance = FAR_AWAY;
    for (BezierVertex* v : liveChildren<BezierVertex>(&vertices)) {
        const V3 d = v->vertex - p;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = v;
        }
    }
    return best;
}

BezierVertex* BezierPath::findNearestTangent(V3 p) {
    BezierVertex* best = nullptr;
    float bestDistance = FAR_AWAY;
    for (BezierVertex* v : liveChildren<BezierVertex>(&vertices)) {
        // Tangents are stored relative to their vertex, so the tip is the sum of the two; a vertex
        // with a zero tangent competes with its own position.
        const V3 d = v->vertex + v->tangent - p;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = v;
        }
    }
    return best;
}

V3 BezierPath::mouseLocal() {
    QelBase* screen = findAncestorOfKind(Context::classDescriptor());
    // Outside any screen the object's own position stands in for the mouse.
    const V3 m = screen ? static_cast<Context*>(screen)->mouseWorldPos : position;
    return world2local(m);
}

void BezierPath::moveNearestVertex() {
    const V3 m = mouseLocal();
    if (BezierVertex* v = findNearestVertex(m))
        v->setVertex(m);
    sendEdited();
}

void BezierPath::moveNearestTangent() {
    const V3 m = mouseLocal();
    // The mouse marks the tip; subtracting the vertex turns it back into a relative tangent.
    if (BezierVertex* v = findNearestTangent(m))
        v->setTangent(m - v->vertex);
    sendEdited();
}

bool BezierPath::onEvent(Event* event) {
    const QelInput* in = currentInput();
    // Acts only with no modifier held, so key combinations pass on to the base class. A, C and D
    // act on a key press and M and N while the pointer moves, and these consume the event; after L
    // the base class receives it too.
    if (in && in->modifiers == QelInput::MOD_NONE) {
        if (event->code == EVENT_KEY) {
            if (isKeyPressed(key::DIK_A)) {
                addVertex(mouseLocal());
                return true;
            }
            if (isKeyPressed(key::DIK_C)) {
                closeLoop();
                return true;
            }
            if (isKeyPressed(key::DIK_D)) {
                deleteLastVertex();
                return true;
            }
            if (isKeyPressed(key::DIK_L))
                levelVertices();
        } else if (event->code == EVENT_POINTER_MOVED) {
            if (isKeyHeld(key::DIK_M)) {
                moveNearestVertex();
                return true;
            }
            if (isKeyHeld(key::DIK_N)) {
                moveNearestTangent();
                return true;
            }
        }
    }
    return A99Object::onEvent(event);
}

void BezierPath::onEdited() {
    A99Object::onEdited();
    float sum = 0.0f;
    // Uses the lengths the segments last measured; it does not measure them again.
    for (BezierSegment* s : liveChildren<BezierSegment>(&segments))
        sum += s->length;
    totalLength = sum;
}

void BezierPath::netPostReplicateGlobal() {
    A99Object::netPostReplicateGlobal();
    // With a skin the skin's extent is the object's bounds.
    if (pSkin)
        return;
    // The farthest vertex from the local origin sets the radius: one at (30, 40, 0) gives 50.
    float radius = 0.0f;
    for (BezierVertex* v : liveChildren<BezierVertex>(&vertices)) {
        const float d = v->vertex.length();
        if (d > radius)
            radius = d;
    }
    boundsRadius = radius;
}

void BezierPath::renderObject() {
    A99Object::renderObject();
    if (!isEditMode())
        return;
    GameController* GC = GameController::current();
    const bool edited = GC->editor->getEdited() == this;
    const bool showAll = GC->editor->showsBezierPaths();
    if (!edited && !showAll)
        return;

    Skin* symbol = qel && qel->resourceManager ? findResourceIfAny<Skin>("editor_symbols:5") : nullptr;
    bool first = true;
    // The start of the path is told apart by its half-transparent symbol.
    for (BezierVertex* v : liveChildren<BezierVertex>(&vertices)) {
        if (symbol)
            drawSkinAt(symbol, local2world(v->vertex), first ? UColor(255, 0, 0, 128) : UColor(255, 0, 0, 255));
        first = false;
    }
    bool anySegment = false;
    for (BezierSegment* s : liveChildren<BezierSegment>(&segments)) {
        s->renderSegment(this);
        anySegment = true;
    }
    // evaluateL ends the program on a path without segments, so the marker is skipped there.
    if (!anySegment || !qel)
        return;
    float angle = 0.0f;
    // Reducing the length makes the marker circle on a looping path and rest at the end of an open
    // one: 640 units are covered at a frame time of 10 seconds.
    const V3 p = evaluateL(static_cast<float>(qel->getFrameTime()) * MARKER_SPEED, &angle);
    const V3 tip = p + V3(std::cos(angle), std::sin(angle), 0.0f) * MARKER_LENGTH;
    BezierSegment::drawLine(local2world(p), local2world(tip), UColor(128, 0, 0, 255), UColor(255, 0, 0, 255));
}
