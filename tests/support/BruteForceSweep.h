#pragma once
// A reference for the swept collision solver: every segment of every hull in a hull list is
// tested, with no bounding reject and no terrain window, in double precision. It knows static
// scenes only (every hull in its present pose). Shared by the solver's tests and its benchmark.
#include "engine/V3.h"

class A99Object;
class HullSegment;
class QelBase;

namespace sweepref {

// The first segment the path crosses, where, and where the point ends for a response of stop
// (0), reflect (1) or slide (2).
struct FirstHit {
    const HullSegment* segment = nullptr;
    V3 point;
    V3 end[3];
    // The decision lay within rounding of a boundary (an interval end, the line, a tie between
    // two crossings): float and double arithmetic may decide it differently.
    bool ambiguous = false;
};

// The nearest crossing of p1 -> p2 over the hulls that the flags let count; skip is left out.
FirstHit firstHit(QelBase* hullList, V3 p1, V3 p2, int flags, const HullSegment* skip = nullptr);

struct Solve {
    int hits = 0;
    V3 end;
};

// A whole solve with one response for every hit (0, 1 or 2), each iteration testing every
// segment; the segment hit last is left out of the next iteration; at most 101 iterations.
Solve solve(QelBase* hullList, V3 p1, V3 p2, int flags, int response);

} // namespace sweepref
