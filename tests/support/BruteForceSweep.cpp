/*
 * Finds where a moving point first crosses a hull segment, working in the local frame of each
 * hull's owner and comparing crossings by their world distance from p1. firstHit also works out
 * where the point ends for all three responses, so solve only picks one by index. solve then makes
 * the crossing and that end its next path and repeats until nothing is hit. Neither keeps state
 * between calls.
 */
#include "BruteForceSweep.h"

#include <cmath>

#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/world/A99Object.h"

namespace sweepref {

namespace {

struct D2 {
    double x, y;
};

D2 d2(V3 v) { return D2{v.x, v.y}; }
double dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
D2 sub(D2 a, D2 b) { return D2{a.x - b.x, a.y - b.y}; }
V3 v3(D2 a) { return V3(static_cast<float>(a.x), static_cast<float>(a.y), 0.0f); }

} // namespace

FirstHit firstHit(QelBase* hullList, V3 p1, V3 p2, int flags, const HullSegment* skip) {
    FirstHit best;
    // 1e300 stands for no crossing yet; with a single hit the second distance stays there, so the
    // tie test at the end cannot fire.
    double bestDistance = 1e300, secondDistance = 1e300;
    constexpr double EPS = 1e-3;
    for (BasicLink* h = hullList->firstChild; h; h = h->next) {
        Hull* hull = static_cast<Hull*>(h);
        // Each kind of hull needs its own bit: flags 1 lets pig-only hulls count but still passes
        // over walkthrough ones.
        if ((hull->bPigOnly && !(flags & 1)) || (hull->hullType == Hull::HULL_WALKTHROUGH && !(flags & 2)))
            continue;
        A99Object* owner = hull->pRef.get();
        if (!owner)
            continue;
        const D2 a = d2(owner->world2local(p1)), b = d2(owner->world2local(p2));
        for (BasicLink* node = hull->segments.firstChild; node; node = node->next) {
            const HullSegment* s = static_cast<HullSegment*>(node);
            if (s == skip || node->pendingDelete || !s->v1.get() || !s->v2.get())
                continue;
            const D2 v1 = d2(s->v1.get()->vertex), dv = sub(d2(s->v2.get()->vertex), v1);
            const double length = std::sqrt(dot(dv, dv));
            // A segment without length has no direction, and dividing by it would spread NaN
            // through every later test.
            if (length == 0.0)
                continue;
            const D2 along{dv.x / length, dv.y / length};
            // The direction turned a quarter counterclockwise: a segment from (0,0) to (10,0) has
            // its free side at positive y.
            const D2 normal{-along.y, along.x};
            // Signed distances of both ends from the line, positive on the free side.
            const double o = dot(sub(a, v1), normal), e = dot(sub(b, v1), normal);
            best.ambiguous |= std::fabs(o + 0.125) < EPS || std::fabs(e) < EPS || std::fabs(e - o) < EPS;
            // A start up to 0.125 behind the line still counts, provided the path goes deeper: o =
            // -0.1 with e = -2 is a hit, o = -0.1 with e = -0.05 is not.
            if (o < -0.125 || !(e < 0.0 && e < o))
                continue;
            D2 x;
            if (o >= 0.0) {
                // Here o >= 0 > e, so the divisor is positive; o = 3 and e = -1 cross at t = 0.75.
                const double t = o / (o - e);
                x = D2{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            } else {
                // The start is already behind the line, so its foot on the line serves as the
                // crossing.
                const double f = dot(sub(a, v1), along);
                x = D2{v1.x + f * along.x, v1.y + f * along.y};
            }
            const double u = dot(sub(x, v1), along);
            const double lo = s->collisionLengthMin, hi = s->collisionLengthMax;
            best.ambiguous |= std::fabs(u - lo) < EPS || std::fabs(u - hi) < EPS;
            if (!(lo <= u && u < hi))
                continue;
            const V3 world = owner->local2world(v3(x));
            const double distance = std::pow(world.x - p1.x, 2) + std::pow(world.y - p1.y, 2);
            if (distance < bestDistance) {
                secondDistance = bestDistance;
                bestDistance = distance;
                best.segment = s;
                best.point = world;
                const double w = dot(sub(b, v1), along);
                const D2 foot{v1.x + w * along.x, v1.y + w * along.y};
                best.end[0] = world;
                // e is negative, so subtracting it mirrors the end to the free side: e = -2 ends 2
                // units in front of the line. The slide response stops at the foot itself.
                best.end[1] = owner->local2world(v3(D2{foot.x - e * normal.x, foot.y - e * normal.y}));
                best.end[2] = owner->local2world(v3(foot));
            } else if (distance < secondDistance) {
                secondDistance = distance;
            }
        }
    }
    if (best.segment && std::fabs(std::sqrt(secondDistance) - std::sqrt(bestDistance)) < EPS)
        best.ambiguous = true;
    return best;
}

Solve solve(QelBase* hullList, V3 p1, V3 p2, int flags, int response) {
    Solve out;
    out.end = p2;
    const HullSegment* last = nullptr;
    while (out.hits <= 100) {
        const FirstHit hit = firstHit(hullList, p1, p2, flags, last);
        if (!hit.segment)
            break;
        ++out.hits;
        out.end = hit.end[response];
        if (response == 0)
            break;
        // The new path starts on the segment just hit, where rounding could make it count again;
        // hence it becomes the one to skip.
        p1 = hit.point;
        p2 = out.end;
        last = hit.segment;
    }
    return out;
}

} // namespace sweepref
