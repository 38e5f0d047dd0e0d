/*
 * Sweeps a point along a straight path against the outlines of nearby hulls and changes the path
 * at each contact. The caller first gathers candidates with considerAllHulls or considerHull, then
 * alternates checkHits, which picks one crossing, and handleHit, which turns it into a new path,
 * until checkHits returns false. Candidates lie in one flat array of records, and a run groups the
 * consecutive records taken from one hull. The marks named for an iteration hold its number, so a
 * new iteration need not clear them. Storage is borrowed from a per-thread pool and goes back in
 * the destructor.
 */
#include "game/geometry/Xsect.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Log.h"
#include "engine/Qel.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "object/LiveChildren.h"
#include "object/RuntimeClass.h"
#include "scene/Context.h"

namespace {

// Storage blocks of finished solves, kept with their capacity for the next ones.
thread_local std::vector<std::unique_ptr<Xsect::Storage>> storagePool;
// Counted per thread, like the pool: the constructor raises it and the destructor lowers it.
thread_local int liveSolvers = 0;

// The world's step (the hulls' poses are kept per step).
int32_t frameNumber() { return Context::currentStep(); }

// Dot products in the plane: the solver ignores depth.
float dot2(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y; }

float distanceSq(const V3& a, const V3& b) {
    const V3 d = a - b;
    return d.dot(d);
}

// The vertices are not checked here; take admits only segments that have both.
const V3& start(const HullSegment* s) { return s->v1.get()->vertex; }
const V3& end(const HullSegment* s) { return s->v2.get()->vertex; }

// Half open, so a point on the border of two adjoining intervals belongs to one of them: for 0 to
// 10, a value of 0 is inside and 10 is not.
bool inInterval(const HullSegment* s, float along) {
    return s->collisionLengthMin <= along && along < s->collisionLengthMax;
}

} // namespace

Xsect::Xsect(float p1x, float p1y, float p1z, float p2x, float p2y, float p2z, int32_t flags)
    : flags(flags), p1World(p1x, p1y, p1z), p2World(p2x, p2y, p2z) {
    const V3 d = p2World - p1World;
    // The path's length plus a margin of 8: a path of (3, 4) gives 13. It is not updated when a
    // hit changes the path, as the candidates are gathered before the first iteration.
    radius = std::sqrt(d.dot(d)) + 8.0f;
    if (storagePool.empty()) {
        storage = new Storage();
    } else {
        // The block leaves the pool while in use, so solvers that are alive together never share
        // records.
        storage = storagePool.back().release();
        storagePool.pop_back();
    }
    ++liveSolvers;
}

Xsect::~Xsect() {
    // Clearing empties the vectors but keeps their capacity, which is what makes the pooled block
    // worth reusing.
    storage->records.clear();
    storage->runs.clear();
    storage->scratch.clear();
    storagePool.emplace_back(storage);
    --liveSolvers;
}

int Xsect::liveSolves() { return liveSolvers; }

int Xsect::candidateCount() const { return static_cast<int>(storage->records.size()); }

// The index is not checked, and the reference points into the vector, so considering another hull
// may invalidate it.
const Xsect::Record& Xsect::candidate(int index) const { return storage->records[static_cast<size_t>(index)]; }

// Linear search; null when the segment is not a candidate of this solve.
const Xsect::Record* Xsect::recordOf(const HullSegment* segment) const {
    for (const Record& r : storage->records)
        if (r.segment == segment)
            return &r;
    return nullptr;
}

// Without a controller or a hull list no candidate is added, and checkHits then reports no hit.
void Xsect::considerAllHulls() {
    GameController* controller = GameController::current();
    if (!controller || !controller->hullList)
        return;
    // A level file decides what the list holds: only hulls are hulls.
    for (BasicLink* node = controller->hullList->firstChild; node; node = node->next)
        if (IS_KIND_OF(static_cast<QelBase*>(node), Hull))
            considerHull(static_cast<Hull*>(node));
}

void Xsect::take(HullSegment* segment, int32_t run) {
    // A segment without both vertices has no line to cross.
    if (!segment->v1.get() || !segment->v2.get())
        return;
    Record r;
    r.segment = segment;
    r.run = run;
    storage->records.push_back(r);
    segment->debug_consideredFrame = frameNumber();
}

// Adds the hull's segments as one run of records, unless the flags, a missing owner or the
// distance rule it out.
void Xsect::considerHull(Hull* h) {
    if (h->bPigOnly && !(flags & FLAG_PIGONLY))
        return;
    if (h->hullType == Hull::HULL_WALKTHROUGH && !(flags & FLAG_WALKTHROUGH))
        return;
    A99Object* owner = h->pRef.get();
    if (!owner)
        return; // the owner is gone and the hull goes at the list's next walk
    // The hull's circle in the world: a mirrored owner has a negative scale, which must not
    // shrink it.
    const float scaleFactor = std::max(std::fabs(owner->scale.x), std::fabs(owner->scale.y));
    // With radius 13, a bounding radius of 10 and a scale of -2, R is 13 + 20 = 33. The owner's
    // old position is used because the start of the path is also tested against the old pose.
    const float R = radius + h->boundingRadius * scaleFactor;
    if (!(distanceSq(p1World, owner->getOldPosition()) < R * R))
        return;

    // The index the run will get once it is pushed below. If no segment is taken, no run is pushed
    // and no record carries the index.
    const int32_t run = static_cast<int32_t>(storage->runs.size());
    const int32_t first = static_cast<int32_t>(storage->records.size());
    if (h->bEvenlySpaced) {
        if (!IS_KIND_OF(owner, Terrain))
            qelFatalAssert("considerHull", __FILE__, __LINE__, "Assertion failed.",
                           "IS_KIND_OF(h->pRef.get(),Terrain)");
        Terrain* terrain = static_cast<Terrain*>(owner);
        if (terrain->segments < 2)
            return;
        // Only the few segments around the start of the path, by index.
        const int32_t i0 = std::max(terrain->getSegmentIndex(p1World.x - radius) - 1, 0);
        // Both ends are widened by one segment and held to the valid range: indices 4 and 7 give
        // segments 3 to 8.
        const int32_t i1 = std::min(terrain->getSegmentIndex(p1World.x + radius) + 1, terrain->segments - 1);
        BasicLink* node = i0 <= i1 ? h->getSegment(i0) : nullptr;
        for (int32_t i = i0; i <= i1 && node; ++i, node = node->next)
            take(static_cast<HullSegment*>(node), run);
    } else {
        for (HullSegment* segment : liveChildren<HullSegment>(&h->segments))
            take(segment, run);
    }
    if (static_cast<int32_t>(storage->records.size()) > first)
        storage->runs.push_back(Run{h, owner, first, static_cast<int32_t>(storage->records.size()), false});
}

// True when the owner's old transform was recorded in the current step, which the solver takes to
// mean that it moved in this step.
bool Xsect::ownerMoved(const Record& r) const { return ownerOf(r)->oldXformFrame == frameNumber(); }

// Finds the next hit on the path from p1World to p2World. A segment is crossed when the start lies
// in front of its line or barely behind it, the end lies behind it and deeper than the start, and
// the crossing falls inside the segment's interval. Returns false when the solve is done or the
// path is free; on true, handleHit must follow to advance the path.
bool Xsect::checkHits() {
    if (bDone)
        return false;
    ++iteration;
    best_hs = nullptr;
    bestIndex = -1;
    numPotentialSolutions = 0;
    phase2_bestSegment = nullptr;
    // Also the limit of the corner search: a corner about 9999 units or more from the start is not
    // found.
    phase2_bestDistanceSq = 9.998e7f;
    bPointForced = false;

    std::vector<Record>& records = storage->records;
    for (const Run& run : storage->runs) {
        // Each end of the path is brought into the hull's frame once for the whole run; the
        // start through the pose the hull had when the frame began, in the first iteration.
        bool haveP1 = false, haveP2 = false;
        V3 p1Local, p2Local;
        for (int32_t i = run.first; i < run.end; ++i) {
            Record& r = records[static_cast<size_t>(i)];
            // The mark is the last iteration in which the segment is still skipped.
            if (r.ignoreInIteration >= iteration)
                continue;
            const HullSegment* s = r.segment;
            const V3& v1 = start(s);
            if (!haveP1) {
                // The old pose lets a moving hull catch a resting point. Say a floor rises from y
                // 0 to 2 under a point at y 1: the start is 1 in front, the end is 1 behind, and
                // the crossing maps back to y 2, on the floor's new surface.
                p1Local = iteration == 1 ? run.owner->world2localOld(p1World) : run.owner->world2local(p1World);
                haveP1 = true;
            }
            r.p1Local = p1Local;
            // Signed distance from the segment's line, positive on the side its normal points to.
            r.dot1 = dot2(p1Local - v1, s->normal);
            r.bDot1Pass = r.dot1 >= -BEHIND_TOLERANCE;
            if (!r.bDot1Pass)
                continue;
            if (!haveP2) {
                p2Local = run.owner->world2local(p2World);
                haveP2 = true;
            }
            r.p2Local = p2Local;
            r.dot2 = dot2(p2Local - v1, s->normal);
            // The second test matters for a start already slightly behind the line: a path on its
            // way out, say from -0.01 to -0.005, is no hit.
            r.bDot2Pass = r.dot2 < 0.0f && r.dot2 < r.dot1;
            if (!r.bDot2Pass)
                continue;
            V3 pX;
            if (r.dot1 >= 0.0f) {
                // dot1 is at least 0 and dot2 below 0 here, so the divisor is positive. With 3 and
                // -1, t is 0.75.
                const float t = r.dot1 / (r.dot1 - r.dot2);
                pX = p1Local + (p2Local - p1Local) * t;
            } else {
                // The start lies just behind the line: it meets the line at its foot.
                pX = v1 + s->along * dot2(p1Local - v1, s->along);
            }
            r.pXdotAlong = dot2(pX - v1, s->along);
            if (inInterval(s, r.pXdotAlong)) {
                r.pXWorld = run.owner->local2world(pX);
                // pXWorld is current only in records that carry this mark; others may hold a point
                // from an earlier iteration.
                r.wasPotentialSolutionInIteration = iteration;
                ++numPotentialSolutions;
            }
        }
    }
    if (numPotentialSolutions == 0)
        return false;

    bestIndex = chooseHit();
    // chooseHit finds an index whenever there is a crossing, so this checks an invariant; the
    // state is logged before the assertion.
    if (bestIndex < 0) {
        dumpXsectState();
        qelFatalAssert("checkHits", __FILE__, __LINE__, "Assertion failed.", "best_hs!=NULL");
    }
    Record& hit = records[static_cast<size_t>(bestIndex)];
    best_hs = hit.segment;
    best_hs->debug_collidedFrame = frameNumber();
    // Keeps the new path, which starts on this segment, from hitting it again at once: a segment
    // hit in iteration 3 is skipped in 4 and tested again in 5.
    hit.ignoreInIteration = iteration + 1;
    // Outlives the loop, whereas best_hs is cleared by the next checkHits.
    hitSegment = best_hs;
    return true;
}

// Picks one record among this iteration's crossings. It keeps the nearest per hull, takes the
// first that no other hull blocks, then tries a corner between a moved hull and another, then a
// crossing on a hull that did not move, and at last holds the point at its start. The last resort
// and the corner both overwrite pXWorld and set bPointForced.
int32_t Xsect::chooseHit() {
    std::vector<Record>& records = storage->records;
    const int32_t count = static_cast<int32_t>(records.size());

    // Reduction: of each hull's crossings only the nearest to the start stays; on a tie the
    // earlier one.
    std::vector<int32_t>& nearest = storage->scratch;
    // Holds one record index per crossed hull.
    nearest.clear();
    for (int32_t i = 0; i < count; ++i) {
        Record& c = records[static_cast<size_t>(i)];
        if (c.wasPotentialSolutionInIteration != iteration)
            continue;
        c.wasReductionTestedInIteration = iteration;
        auto same = std::find_if(nearest.begin(), nearest.end(),
                                 [&](int32_t j) { return hullOf(records[static_cast<size_t>(j)]) == hullOf(c); });
        if (same == nearest.end()) {
            nearest.push_back(i);
            continue;
        }
        Record& kept = records[static_cast<size_t>(*same)];
        Record* dropped = &c;
        if (distanceSq(c.pXWorld, p1World) < distanceSq(kept.pXWorld, p1World)) {
            dropped = &kept;
            *same = i;
        }
        // Iterations count up from 1, so -1 matches none and the later loops pass over this
        // record.
        dropped->wasPotentialSolutionInIteration = -1;
        --numPotentialSolutions;
    }

    // Violations: a crossing is blocked when the way from another hull's start to it crosses
    // that hull. The first unblocked crossing is the hit.
    int32_t cornerCandidate = -1;
    int32_t leastViolations = 999999;
    for (int32_t i = 0; i < count; ++i) {
        Record& c = records[static_cast<size_t>(i)];
        if (c.wasPotentialSolutionInIteration != iteration)
            continue;
        c.violations = 0;
        const Hull* ownHull = hullOf(c);
        for (const Run& run : storage->runs) {
            // Compared by hull, not by run, so a hull considered twice does not block itself.
            if (run.hull == ownHull)
                continue;
            bool haveX = false;
            V3 x;
            for (int32_t k = run.first; k < run.end; ++k) {
                Record& q = records[static_cast<size_t>(k)];
                // The records that pass had p1Local and dot1 computed by checkHits in this same
                // iteration, so both can be used below.
                if (q.ignoreInIteration >= iteration || !q.bDot1Pass)
                    continue;
                if (!haveX) {
                    x = run.owner->world2local(c.pXWorld);
                    haveX = true;
                }
                const HullSegment* s = q.segment;
                const V3& v1 = start(s);
                // The same crossing test as in checkHits, with x in place of the path's end. A
                // start 2 in front and an x 1 behind cross the line at 2/3 of the way.
                const float d = dot2(x - v1, s->normal);
                if (!(d < 0.0f && d < q.dot1))
                    continue;
                V3 crossing;
                if (q.dot1 < 0.0f)
                    crossing = v1 + s->along * dot2(q.p1Local - v1, s->along);
                else
                    crossing = q.p1Local + (x - q.p1Local) * (q.dot1 / (q.dot1 - d));
                if (inInterval(s, dot2(crossing - v1, s->along))) {
                    ++c.violations;
                    // Marks the blocking segment, so that cornerSearch takes in its hull.
                    q.wasViolatedInIteration = iteration;
                }
            }
        }
        if (c.violations == 0)
            return i;
        // Of the blocked crossings on moved hulls, the one with the fewest violations seeds the
        // corner search; on a tie the earlier one stays.
        if (ownerMoved(c) && c.violations < leastViolations) {
            leastViolations = c.violations;
            cornerCandidate = i;
        }
    }

    // Every crossing is blocked. When a hull moved this frame, the point is squeezed between it
    // and another: look for the corner where their outlines meet.
    if (cornerCandidate < 0)
        for (int32_t i = 0; i < count; ++i) {
            const Record& q = records[static_cast<size_t>(i)];
            // Reached when no crossed hull moved, so a moved blocker seeds the search instead. The
            // loop does not break, so the last such record wins.
            if (q.wasViolatedInIteration == iteration && ownerMoved(q))
                cornerCandidate = i;
        }
    if (cornerCandidate >= 0) {
        const int32_t corner = cornerSearch(cornerCandidate);
        if (corner >= 0)
            return corner;
    }

    int32_t first = -1;
    for (int32_t i = 0; i < count; ++i) {
        const Record& c = records[static_cast<size_t>(i)];
        if (c.wasPotentialSolutionInIteration != iteration)
            continue;
        // A hull that stood still is preferred to a moved one, even though its crossing is blocked
        // too.
        if (!ownerMoved(c))
            return i;
        if (first < 0)
            first = i;
    }
    // Only moving hulls are crossed, and blocked: the point stays where it is.
    if (first >= 0) {
        // The forced point makes a slide response stop here instead of moving on.
        records[static_cast<size_t>(first)].pXWorld = p1World;
        bPointForced = true;
    }
    return first;
}

// Finds where the outline of the candidate's hull H crosses a relevant segment of another hull,
// nearest to the start. Returns the index of that other segment's record, with the corner written
// to its pXWorld, or -1 when the outlines do not meet.
int32_t Xsect::cornerSearch(int32_t candidateIndex) {
    std::vector<Record>& records = storage->records;
    std::vector<Run>& runs = storage->runs;
    const int32_t count = static_cast<int32_t>(records.size());
    const Hull* H = hullOf(records[static_cast<size_t>(candidateIndex)]);

    // The relevant segments: the crossed and the blocking ones, and every segment of their hulls.
    for (Run& run : runs)
        run.mark = false;
    for (int32_t i = 0; i < count; ++i) {
        Record& s = records[static_cast<size_t>(i)];
        // Reads only the crossing and violation marks, not the relevance mark set below, so
        // relevance does not spread on to further hulls.
        if (s.wasPotentialSolutionInIteration != iteration && s.wasViolatedInIteration != iteration)
            continue;
        s.wasRelevantInIteration = iteration;
        if (runs[static_cast<size_t>(s.run)].mark)
            continue;
        const Hull* hull = hullOf(s);
        for (Run& run : runs) {
            if (run.hull != hull)
                continue;
            run.mark = true;
            for (int32_t k = run.first; k < run.end; ++k)
                records[static_cast<size_t>(k)].wasRelevantInIteration = iteration;
        }
    }

    // Where H's outline crosses a relevant segment of another hull, nearest to the start.
    int32_t bestCorner = -1;
    for (const Run& own : runs) {
        if (own.hull != H)
            continue;
        // Every segment of H is tried, not only the crossed one, because the corner may lie
        // elsewhere on its outline.
        for (int32_t qi = own.first; qi < own.end; ++qi) {
            const HullSegment* q = records[static_cast<size_t>(qi)].segment;
            const V3 A = own.owner->local2world(start(q));
            const V3 B = own.owner->local2world(end(q));
            for (const Run& other : runs) {
                if (other.hull == H)
                    continue;
                bool haveEnds = false;
                V3 Ae, Be;
                for (int32_t ei = other.first; ei < other.end; ++ei) {
                    const Record& e = records[static_cast<size_t>(ei)];
                    if (e.wasRelevantInIteration != iteration)
                        continue;
                    if (!haveEnds) {
                        Ae = other.owner->world2local(A);
                        Be = other.owner->world2local(B);
                        haveEnds = true;
                    }
                    const HullSegment* s = e.segment;
                    const V3& v1 = start(s);
                    const float o = dot2(Ae - v1, s->normal);
                    const float l = dot2(Be - v1, s->normal);
                    // The ends must lie strictly on opposite sides, so a segment that is parallel
                    // to the line or only touches it is passed over and the division below is
                    // never by zero.
                    if (!((o > 0.0f && l < 0.0f) || (o < 0.0f && l > 0.0f)))
                        continue;
                    // With o 1 and l -3, t is 0.25. As t stays between 0 and 1, P lies on H's
                    // segment, and only the other segment's interval needs a check.
                    const float t = std::fabs(o) / (std::fabs(l) + std::fabs(o));
                    const V3 P = Ae + (Be - Ae) * t;
                    if (!inInterval(s, dot2(P - v1, s->along)))
                        continue;
                    const V3 Pw = other.owner->local2world(P);
                    const float d = distanceSq(Pw, p1World);
                    if (d < phase2_bestDistanceSq) {
                        phase2_bestSegment = e.segment;
                        phase2_bestPXWorld = Pw;
                        phase2_bestDistanceSq = d;
                        bestCorner = ei;
                    }
                }
            }
        }
    }
    if (bestCorner < 0)
        return -1;
    // This record need not have crossed the path itself, so its other values may not belong to the
    // corner; bPointForced keeps a slide from using them.
    records[static_cast<size_t>(bestCorner)].pXWorld = phase2_bestPXWorld;
    bPointForced = true;
    return bestCorner;
}

// Finds the record of an adjoining segment, first beside the given index and then through the
// whole run. Null when there is no neighbour or it is not a candidate.
Xsect::Record* Xsect::neighbourRecord(int32_t index, const HullSegment* neighbour) {
    if (!neighbour)
        return nullptr;
    std::vector<Record>& records = storage->records;
    // A neighbour is of the same hull and usually next to the segment in the list.
    for (int32_t k : {index - 1, index + 1})
        if (k >= 0 && k < static_cast<int32_t>(records.size()) && records[static_cast<size_t>(k)].segment == neighbour)
            return &records[static_cast<size_t>(k)];
    const Run& run = storage->runs[static_cast<size_t>(records[static_cast<size_t>(index)].run)];
    for (int32_t k = run.first; k < run.end; ++k)
        if (records[static_cast<size_t>(k)].segment == neighbour)
            return &records[static_cast<size_t>(k)];
    return nullptr; // not a candidate of this solve (beyond a terrain's window)
}

// Applies the response to the hit checkHits just chose: sets the contact and end points and, for a
// reflection or slide, makes the rest of the path the next one to test. It must follow a checkHits
// that returned true.
void Xsect::handleHit(int32_t response) {
    if (!best_hs)
        qelFatalAssert("handleHit", __FILE__, __LINE__, "Assertion failed.", "best_hs!=NULL");
    Record& s = storage->records[static_cast<size_t>(bestIndex)];
    if (iteration > MAX_ITERATIONS) {
        qelConsole("%s", "WARNING: Iterations exceeded maximum!");
        // This hit is still handled below; the next checkHits then returns false.
        bDone = true;
    }
    const HullSegment* seg = s.segment;
    A99Object* owner = ownerOf(s);
    const V3& v1 = start(seg);
    // Ends the solve at the contact: the end point equals the hit point and no direction is left.
    auto stop = [&] {
        hitPointWorld = endPointWorld = s.pXWorld;
        moveDirection = V3(0.0f, 0.0f, 0.0f);
        bDone = true;
    };
    auto ignoreNext = [&](const HullSegment* neighbour) {
        if (Record* r = neighbourRecord(bestIndex, neighbour))
            r->ignoreInIteration = iteration + 1;
    };
    switch (response) {
    case RESPONSE_STOP: stop(); break;
    case RESPONSE_REFLECT: {
        hitPointWorld = s.pXWorld;
        const float w = dot2(s.p2Local - v1, seg->along);
        // dot2 is negative, so subtracting it puts the end in front of the line: an end 7 along
        // and 2 behind becomes 7 along and 2 in front.
        const V3 mirror = v1 + seg->along * w - seg->normal * s.dot2;
        endPointWorld = owner->local2world(mirror);
        p1World = hitPointWorld;
        p2World = endPointWorld;
        moveDirection = normalize(p2World - p1World);
        // Past a convex corner the neighbour faces away; the reflected path must not meet it
        // again at the corner itself.
        if (seg->prevJoint == HullSegment::JOINT_CONVEX)
            ignoreNext(seg->prevSegment);
        if (seg->nextJoint == HullSegment::JOINT_CONVEX)
            ignoreNext(seg->nextSegment);
        break;
    }
    case RESPONSE_SLIDE:
        // Each segment can be slid along once per solve. Meeting it again means the path is caught
        // between segments, so the point stops and counts as stuck, as it does at a forced point.
        if (!bPointForced && s.wasFinalSolutionInIteration < 1) {
            // The end is projected onto the line. With the hit at 4 and an end 9 along and 2
            // behind, the slide runs from 4 to 9 and the previous segment is skipped.
            const float c = dot2(s.p2Local - v1, seg->along);
            // The neighbour at the end the slide moves away from is not met at the corner.
            ignoreNext(c <= s.pXdotAlong ? seg->nextSegment : seg->prevSegment);
            hitPointWorld = s.pXWorld;
            endPointWorld = owner->local2world(v1 + seg->along * c);
            p1World = hitPointWorld;
            p2World = endPointWorld;
            moveDirection = normalize(p2World - p1World);
        } else {
            stop();
            bStuck = true;
        }
        break;
    case RESPONSE_PASSTHROUGH:
        hitPointWorld = s.pXWorld;
        // The path itself is unchanged, so the next checkHits tests it again from the same start,
        // without this segment.
        endPointWorld = p2World;
        s.ignoreInIteration = 999; // for the rest of the solve
        moveDirection = normalize(p2World - p1World);
        break;
    default: QEL_ERROR("Unhandled response.");
    }
    // Read by the slide case when the same segment is hit again.
    s.wasFinalSolutionInIteration = iteration;
}

// Logs the path, the counters and each candidate without changing the solve. A record skipped in
// this iteration still shows values from an earlier one, so compare its marks with the logged
// iteration when reading them.
void Xsect::dumpXsectState() {
    const char* who = "dumpXsectState";
    qelLog(who, "Dumping state for frame %d...", frameNumber());
    qelLog(who, "flags=%08x", static_cast<unsigned>(flags));
    qelLog(who, "iteration=%d", iteration);
    qelLog(who, "p1World=(%.6lf,%.6lf)", p1World.x, p1World.y);
    qelLog(who, "p2World=(%.6lf,%.6lf)", p2World.x, p2World.y);
    qelLog(who, "phase2_bestPXWorld=(%.6lf,%.6lf)", phase2_bestPXWorld.x, phase2_bestPXWorld.y);
    qelLog(who, "numPotentialSolutions=%d", numPotentialSolutions);
    qelLog(who, "phase2_bestDistanceSq=%.6lf", phase2_bestDistanceSq);
    for (const Record& r : storage->records) {
        const HullSegment* s = r.segment;
        qelLog(who, "HullSegment %d:", s->segmentNumber);
        qelLog(who, "\t v1=(%.6lf,%.6lf)", start(s).x, start(s).y);
        qelLog(who, "\t v2=(%.6lf,%.6lf)", end(s).x, end(s).y);
        qelLog(who, "\t wasFinalSolutionInIteration=%d", r.wasFinalSolutionInIteration);
        qelLog(who, "\t wasPotentialSolutionInIteration=%d", r.wasPotentialSolutionInIteration);
        qelLog(who, "\t wasReductionTestedInIteration=%d", r.wasReductionTestedInIteration);
        qelLog(who, "\t wasViolatedInIteration=%d", r.wasViolatedInIteration);
        qelLog(who, "\t wasRelevantInIteration=%d", r.wasRelevantInIteration);
        qelLog(who, "\t ignoreInIteration=%d", r.ignoreInIteration);
        qelLog(who, "\t violations=%d", r.violations);
        qelLog(who, "\t p1Local=(%.6lf,%.6lf)", r.p1Local.x, r.p1Local.y);
        qelLog(who, "\t p2Local=(%.6lf,%.6lf)", r.p2Local.x, r.p2Local.y);
        qelLog(who, "\t dot1=%.6lf", r.dot1);
        qelLog(who, "\t bDot1Pass=%d", r.bDot1Pass ? 1 : 0);
        qelLog(who, "\t dot2=%.6lf", r.dot2);
        qelLog(who, "\t bDot2Pass=%d", r.bDot2Pass ? 1 : 0);
        qelLog(who, "\t pXWorld=(%.6lf,%.6lf)", r.pXWorld.x, r.pXWorld.y);
        qelLog(who, "\t pXdotAlong=%.6lf", r.pXdotAlong);
        qelLog(who, "\t debug_consideredFrame=%d", s->debug_consideredFrame);
        qelLog(who, "\t debug_collidedFrame=%d", s->debug_collidedFrame);
    }
    qelLog(who, "Done.");
}
