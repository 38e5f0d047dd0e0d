/*
 * Builds, edits and draws a chain of corners and segments held in two child lists, and keeps a
 * bounding radius round the local origin. addVertex and closeHull make their segments with
 * newLinkedSegment; addSegment then joins neighbours and refreshes their geometry. Adding only
 * widens the radius, while updateBoundingRadius measures it afresh after a drag, a deletion or a
 * refresh. The editor's keys reach the same methods through onEvent, and render draws the live
 * segments in world coordinates.
 */
#include "game/geometry/Hull.h"

#include <cmath>

#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/PropertyGroundHull.h"
#include "game/geometry/Xsect.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/EditorView.h"
#include "net/NetRole.h"
#include "object/Event.h"
#include "object/LiveChildren.h"
#include "object/PropertyBool.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyReference.h"
#include "object/PropertySubObject.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "scene/Context.h"

U3_IMPLEMENT_CLASS_ID(Hull, 0x00297b55u, QelBase, BasicLink)

namespace {

// True only while the key is down now and was not before, so holding it does not add corner after
// corner.
bool pressed(const QelInput* input, int k) { return input->keys[k] && !input->oldKeys[k]; }

// Tick length of a segment's normal in the editor drawing.
constexpr float NORMAL_TICK = 8.0f;

UColor halved(UColor c) {
    return UColor(static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2), c.a);
}

} // namespace

Hull::Hull() {}

Hull::~Hull() {
#ifndef NDEBUG
    // A running solve holds plain pointers to the segments of the hulls it gathered.
    QEL_ASSERT(Xsect::liveSolves() == 0);
#endif
}

void Hull::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyFloat("boundingRadius", PROP_NOEDIT, &boundingRadius));
    list->add(new PropertyGroundHull("bEvenlySpaced", this, &bEvenlySpaced));
    list->add(new PropertyReference<A99Object>("pRef", PROP_PAIRED, &pRef));
    list->add(new PropertyEnum<TypeEnum>("hullType", 0, &hullType, TYPE_COUNT));
    list->add(new PropertyBool("bPigOnly", 0, &bPigOnly));
    list->add(new PropertySubObject("vertices", 0, &vertices, HullVertex::classDescriptor()));
    list->add(new PropertySubObject("segments", 0, &segments, HullSegment::classDescriptor()));
}

void Hull::local_construct(A99Object* owner) { pRef.set(owner); }

// The segment must have its ends before addSegment, which reads v1 and v2 for the radius and, when
// linking, updates the geometry on both sides of the joint. A current net role is required, since
// the segment is registered with it first.
HullSegment* Hull::newLinkedSegment(HullVertex* start, HullVertex* end) {
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL);
    HullSegment* segment = new HullSegment();
    role->registerObject(segment, 0);
    HullSegment::sendConstruct(segment, this, start, end);
    segment->netCallNetPostReplicate();
    segment->netCallNetPostReplicateGlobal();
    addSegment(segment, true);
    return segment;
}

void Hull::addVertex(float x, float y, float z, bool bLink) {
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL);
    // Taken before the new corner is added; afterwards lastChild would be the new corner, and the
    // segment would join it to itself.
    HullVertex* previous = static_cast<HullVertex*>(static_cast<QelBase*>(vertices.lastChild));
    HullVertex* vertex = new HullVertex();
    role->registerObject(vertex, 0);
    // The position must be set before addVertexObject, which measures the corner for the bounding
    // radius.
    vertex->setPosition(x, y, z);
    addVertexObject(vertex);
    if (!bLink || !previous)
        return;
    newLinkedSegment(previous, vertex);
}

void Hull::closeHull() {
    if (vertices.count() < 2)
        return;
    HullVertex* first = getVertex(0);
    HullVertex* last = static_cast<HullVertex*>(static_cast<QelBase*>(vertices.lastChild));
    // Read before the closing segment is added, so that null means there was no segment to close
    // on. With corners A, B, C and segments AB and BC, newLinkedSegment adds CA and links it after
    // BC; the lines below link CA to AB.
    HullSegment* firstSegment = static_cast<HullSegment*>(static_cast<QelBase*>(segments.firstChild));
    HullSegment* segment = newLinkedSegment(last, first);
    if (!firstSegment)
        return;
    segment->nextSegment = firstSegment;
    firstSegment->prevSegment = segment;
    // Each call writes the shared joint on both segments but the collision lengths of its own
    // segment only, so both segments need one.
    segment->updateGeometry();
    firstSegment->updateGeometry();
}

void Hull::addVertexObject(HullVertex* vertex) {
    vertices.add(vertex);
    // Appending can only widen the circle, so the new vertex alone decides: a hull built from
    // many vertices (a long terrain) stays linear to build. A vertex moved since the last full
    // update may leave the circle a little large, never too small for the solver's reject.
    includeInBoundingRadius(vertex);
}

void Hull::addSegment(HullSegment* segment, bool bLink) {
    HullSegment* last = static_cast<HullSegment*>(static_cast<QelBase*>(segments.lastChild));
    segments.add(segment);
    // A segment adds no vertex; only its ends can lie outside the circle so far.
    includeInBoundingRadius(segment->v1.get());
    includeInBoundingRadius(segment->v2.get());
    if (!bLink || !last)
        return;
    last->nextSegment = segment;
    segment->prevSegment = last;
    last->updateGeometry();
    segment->updateGeometry();
}

// Refills the table in one pass after a change of the list, then answers without walking it. The
// stored pointers hold only as long as childChanges moves with each addition or removal; built
// covers the first call, when the two counts may already agree. Of 5 nodes, index -1 gives the
// first, 4 the last and 5 null, on which getVertex and getSegment assert.
BasicLink* Hull::ListIndex::at(const BasicLink& list, int index) {
    if (!built || changes != list.childChanges) {
        nodes.clear();
        for (BasicLink* node = list.firstChild; node; node = node->next)
            nodes.push_back(node);
        changes = list.childChanges;
        built = true;
    }
    if (nodes.empty())
        return nullptr;
    // As the list's own lookup: a position before the first gives the first.
    if (index <= 0)
        return nodes.front();
    return index < static_cast<int>(nodes.size()) ? nodes[index] : nullptr;
}

HullVertex* Hull::getVertex(int index) {
    HullVertex* result = static_cast<HullVertex*>(static_cast<QelBase*>(vertexIndex.at(vertices, index)));
    QEL_ASSERT(result!=NULL);
    return result;
}

HullSegment* Hull::getSegment(int index) {
    HullSegment* result = static_cast<HullSegment*>(static_cast<QelBase*>(segmentIndex.at(segments, index)));
    QEL_ASSERT(result!=NULL);
    return result;
}

// Compares squares and takes one root at the end: corners at (3, 4, 0) and (6, 8, 0) give 25 and
// 100, so a radius of 10. Unlike includeInBoundingRadius it can shrink the radius, down to 0 with
// no live corner.
void Hull::updateBoundingRadius() {
    float largest = 0.0f;
    for (HullVertex* vertex : liveChildren<HullVertex>(&vertices)) {
        const V3& p = vertex->vertex;
        const float d = p.x * p.x + p.y * p.y + p.z * p.z;
        if (d > largest)
            largest = d;
    }
    boundingRadius = std::sqrt(largest);
}

void Hull::includeInBoundingRadius(const HullVertex* vertex) {
    if (!vertex || !isLive(vertex))
        return;
    const V3& p = vertex->vertex;
    boundingRadius = std::max(boundingRadius, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
}

HullVertex* Hull::findNearestVertex(float x, float y, float z) {
    HullVertex* best = nullptr;
    // A squared distance like d below, so a corner about 9999 units away or farther is not found.
    float bestDistance = NEAREST_SEARCH_LIMIT;
    for (HullVertex* vertex : liveChildren<HullVertex>(&vertices)) {
        const float dx = vertex->vertex.x - x, dy = vertex->vertex.y - y, dz = vertex->vertex.z - z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (d < bestDistance) {
            bestDistance = d;
            best = vertex;
        }
    }
    return best;
}

void Hull::deleteVertex(float x, float y, float z) {
    HullVertex* p = findNearestVertex(x, y, z);
    if (!p)
        return;
    // The neighbours' links to a segment are cut before it is deleted. In a closed triangle AB,
    // BC, CA, deleting B removes AB and BC, and CA stays with both ends open.
    for (HullSegment* segment : liveChildren<HullSegment>(&segments)) {
        if (segment->v1.get() == p || segment->v2.get() == p) {
            if (HullSegment* before = segment->prevSegment) {
                before->nextSegment = nullptr;
                // updateGeometry leaves a joint as it is where there is no neighbour, so the joint
                // has to be reset here.
                before->nextJoint = HullSegment::JOINT_NONE;
            }
            if (HullSegment* after = segment->nextSegment) {
                after->prevSegment = nullptr;
                after->prevJoint = HullSegment::JOINT_NONE;
            }
            segment->prevSegment = segment->nextSegment = nullptr;
            segment->deleteMe();
        }
    }
    p->deleteMe();
}

V3 Hull::getMouseLocal() {
    A99Object* owner = pRef.get();
    // The search for the screen starts from the owner where there is one, because the hull itself
    // hangs in the controller's hullList.
    QelBase* holder = owner ? static_cast<QelBase*>(owner) : static_cast<QelBase*>(this);
    Context* screen = static_cast<Context*>(holder->findAncestorOfKind(Context::classDescriptor()));
    if (!screen && qel)
        screen = qel->currentContext;
    const V3 mouse = screen ? screen->mouseWorldPos : V3(0.0f, 0.0f, 0.0f);
    return owner ? owner->world2local(mouse) : mouse;
}

// No corner is remembered between moves: each move takes the one nearest to the mouse at that
// moment, so the grip can pass to another corner that lies closer.
void Hull::dragVertex() {
    const V3 m = getMouseLocal();
    if (HullVertex* vertex = findNearestVertex(m.x, m.y, m.z))
        vertex->setPosition(m.x, m.y, m.z);
}

bool Hull::onEvent(Event* event) {
    switch (event->code) {
    case EVENT_REFERENCE_CLEARED:
        // The owner died: the hull goes with it at its list's next walk.
        if (event->data == &pRef)
            pendingDelete = true;
        break;
    case EVENT_REFRESH: updateBoundingRadius(); break;
    case EVENT_KEY: {
        const QelInput* input = qel ? qel->input : nullptr;
        if (!input)
            break;
        const int modifiers = input->modifiers;
        if (pressed(input, key::DIK_A) && (modifiers == QelInput::MOD_NONE || modifiers == QelInput::MOD_SHIFT)) {
            const V3 m = getMouseLocal();
            addVertex(m.x, m.y, m.z, modifiers == QelInput::MOD_NONE);
            return true;
        }
        if (pressed(input, key::DIK_C) && modifiers == QelInput::MOD_NONE) {
            closeHull();
            return true;
        }
        if (pressed(input, key::DIK_D) && modifiers == QelInput::MOD_NONE) {
            const V3 m = getMouseLocal();
            deleteVertex(m.x, m.y, m.z);
            // Losing the outermost corner can shrink the circle, which adding one cannot, so this
            // key needs the full update and A does not.
            updateBoundingRadius();
            return true;
        }
        break;
    }
    case EVENT_POINTER_MOVED: {
        const QelInput* input = qel ? qel->input : nullptr;
        if (input && input->keys[key::DIK_M] && input->modifiers == QelInput::MOD_NONE) {
            dragVertex();
            updateBoundingRadius();
            return true;
        }
        break;
    }
    default: break;
    }
    return QelBase::onEvent(event);
}

void Hull::render() {
    GameController* GC = GameController::current();
    EditorView* editor = GC ? GC->editor : nullptr;
    if (!editor)
        return;
    A99Object* owner = pRef.get();
    const bool editing = editor->getEdited() == this;
    // An invisible owner hides its hull only if it has a skin; a hull without an owner is shown
    // whenever the editor shows hulls.
    const bool shown = editor->showsHulls() && (!owner || !owner->pSkin || owner->bVisible);
    if (!editing && !shown)
        return;
    auto toWorld = [owner](V3 p) { return owner ? owner->local2world(p) : p; };

    if (editing) {
        Skin* symbol = findResource<Skin>("editor_symbols:2");
        for (HullVertex* vertex : liveChildren<HullVertex>(&vertices))
            drawSkinAt(symbol, toWorld(vertex->vertex), UColor(0, 255, 255, 128));
    }

    int live = 0;
    for ([[maybe_unused]] QelBase* segment : liveChildren(&segments))
        ++live;
    // Four vertices per segment, two for its line and two for the tick of its normal. The count
    // and the drawing loop must walk the same live segments, or i would run past the buffer.
    lines.resize(4 * live);
    const int32_t frame = Context::currentStep();
    const UColor base = bPigOnly ? UColor(255, 0, 255, 255) : UColor(0, 0, 0, 255);
    FontQuad* font = editing ? findResource<FontQuad>("fontTiny") : nullptr;
    int i = 0;
    for (HullSegment* s : liveChildren<HullSegment>(&segments)) {
        UColor start = base, end = base;
        if (s->prevJoint == HullSegment::JOINT_CONVEX)
            start = UColor(128, 128, 128, 255);
        if (s->nextJoint == HullSegment::JOINT_CONVEX)
            end = UColor(128, 128, 128, 255);
        // Later tests win: a collision in this step (red) covers a mere consideration (blue), and
        // a walk-through hull is white in either case.
        if (s->debug_consideredFrame == frame)
            start = end = UColor(0, 128, 255, 255);
        if (s->debug_collidedFrame == frame)
            start = end = UColor(255, 0, 0, 255);
        if (hullType == HULL_WALKTHROUGH)
            start = end = UColor(255, 255, 255, 255);
        const UColor tick = s->isSteep() ? UColor(255, 255, 255, 255) : halved(start);
        const V3 a = s->v1 ? s->v1->vertex : V3(0.0f, 0.0f, 0.0f);
        const V3 b = s->v2 ? s->v2->vertex : V3(0.0f, 0.0f, 0.0f);
        const V3 m((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f);
        // The tick is built in the local frame and then carried to the world, so it follows the
        // owner's placement: for a segment from (0, 0) to (100, 0) its foot is (50, 0) and its tip
        // (50, 8).
        const V3 tip(m.x + NORMAL_TICK * std::cos(s->normalDirection), m.y + NORMAL_TICK * std::sin(s->normalDirection),
                     m.z);
        const V3 tipWorld = toWorld(tip);
        putVertex(lines.vertices[i++], toWorld(a), start);
        putVertex(lines.vertices[i++], toWorld(b), end);
        putVertex(lines.vertices[i++], toWorld(m), tick);
        putVertex(lines.vertices[i++], tipWorld, tick);
        if (font)
            font->drawAt(tipWorld.x, tipWorld.y, tipWorld.z, UColor(255, 255, 255, 255), 20,
                         formatString("%d", s->segmentNumber));
    }
    if (live == 0)
        return;
    countVertexUpdate();
    // The positions are world positions already.
    if (qel->graphics)
        qel->graphics->loadIdentity();
    lines.draw(nullptr, PRIM_LINES, 0, -1);
}
