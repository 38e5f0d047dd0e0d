#pragma once
// A collision hull owned by a level object: a chain (open or closed) of vertices joined by
// directed segments, in the owner's local frame, so that it moves, turns and scales with the
// owner. A solid hull (type 0) stops what hits it; a walk-through hull (type 1) is reported only
// to movers that ask for it. Every hull of a level is a child of the controller's hullList.
//
// Builders create the hull through the owner (A99Object::createHull), then addVertex with bLink
// for each corner in outline order, then closeHull for a closed outline; addVertex without bLink
// starts a new chain. In the editor the hull takes keys while it has the focus: A adds a corner
// at the mouse (Shift+A starts a new chain), C closes, D deletes the nearest corner, and moving
// the mouse with M held drags the nearest corner.
#include <cstdint>
#include <vector>

#include "engine/V3.h"
#include "object/QelBase.h"
#include "object/ReferenceBase.h"
#include "render/VertexBuffer.h"

class A99Object;
class HullSegment;
class HullVertex;

class Hull : public QelBase {
    U3_DECLARE_CLASS()
public:
    enum TypeEnum : int32_t { HULL_SOLID = 0, HULL_WALKTHROUGH = 1, TYPE_COUNT = 2 };
    // No vertex farther than about this from a point is found as its nearest (squared).
    static constexpr float NEAREST_SEARCH_LIMIT = 9.998e7f;

    Hull();
    // The segments go first, then the vertices, then the owner reference.
    ~Hull() override;

    // The editor's drawing of the outline.
    void render() override;
    // The owner's death, the owner's refresh and the editor keys.
    bool onEvent(Event* event) override;
    void addPropertiesTo(QelBase* list) override;

    // The replicated form of local_construct.
    static void sendConstruct(Hull* hull, A99Object* owner);
    void local_construct(A99Object* owner);

    // Appends a corner at (x, y, z) in the owner's frame; with bLink and a previous corner, a
    // segment from that corner to the new one, linked after the last segment.
    void addVertex(float x, float y, float z, bool bLink);
    // Joins the last corner to the first and links the ring; nothing with fewer than two.
    void closeHull();
    void addVertexObject(HullVertex* vertex);
    // Appends a segment; with bLink it follows the previous last segment.
    void addSegment(HullSegment* segment, bool bLink);
    // The child at that position of the container, counting every child; fatal when none.
    HullVertex* getVertex(int index);
    HullSegment* getSegment(int index);
    void updateBoundingRadius();
    // Widens the bounding radius to take in one live vertex (nothing for null or a dead one).
    void includeInBoundingRadius(const HullVertex* vertex);
    // The live corner nearest to the point (the first of equals), or null.
    HullVertex* findNearestVertex(float x, float y, float z);
    // Deletes the corner nearest to the point with the segments that use it; the neighbours
    // are left with open ends.
    void deleteVertex(float x, float y, float z);
    // Moves the corner nearest to the mouse to the mouse.
    void dragVertex();

    // The mouse of the screen that holds the hull, in the owner's frame.
    V3 getMouseLocal();

    Reference<A99Object> pRef{this};
    TypeEnum hullType = HULL_SOLID;
    // The largest distance of a live vertex from the owner's local origin.
    float boundingRadius = 0.0f;
    // The segments run by x at a constant spacing (a terrain's outline): the solver may pick
    // them by index.
    bool bEvenlySpaced = false;
    // Only the pig and the piglets collide with it.
    bool bPigOnly = false;
    // The solver's per-solve mark of its corner search; not a property.
    bool bSolverMark = false;
    QelBase vertices;
    QelBase segments;

private:
    HullSegment* newLinkedSegment(HullVertex* start, HullVertex* end);
    // The vertices and segments by position, for the index lookups that a terrain's outline
    // takes every frame; rebuilt when the list changed since (its change count differs).
    struct ListIndex {
        std::vector<BasicLink*> nodes;
        uint32_t changes = 0;
        bool built = false;
        BasicLink* at(const BasicLink& list, int index);
    };
    ListIndex vertexIndex;
    ListIndex segmentIndex;
    VertexBuffer lines;
};
