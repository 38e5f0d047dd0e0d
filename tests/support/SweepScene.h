#pragma once
// Level worlds for the swept collision solver's tests: level objects with hulls shaped from
// lists of points, one solve run to its end with a chosen response per hit, and the brute-force
// reference's first hit in the level's hull list.
#include <functional>
#include <vector>

#include "BruteForceSweep.h"
#include "HeadlessLevel.h"
#include "engine/V3.h"

class A99Object;
class Hull;
class HullSegment;
class Xsect;

namespace gametest {

// One hull: chains of points in the owner's frame (each chain linked; the last one closed when
// asked), its owner's place and scale, and its type.
struct HullShape {
    V3 at;
    std::vector<std::vector<V3>> chains;
    bool closed = false;
    int type = 0;
    V3 scale = V3(1.0f, 1.0f, 1.0f);
    float rotation = 0.0f;
    bool pigOnly = false;
};

struct SolveHit {
    const HullSegment* segment;
    V3 point;
    bool forced;
};

struct SolveOutcome {
    std::vector<SolveHit> hits;
    V3 end;
    V3 direction;
    bool stuck = false;
    int iterations = 0;
};

class SweepScene : public u3test::HeadlessLevel {
protected:
    void SetUp() override;

    A99Object* addHull(const HullShape& shape);
    // The segments of the object's hull in container order.
    std::vector<HullSegment*> segmentsOf(A99Object* owner) const;
    // Starts the next engine frame: objects placed before count as resting.
    void nextFrame();
    // Runs a whole solve; walk-through hits are passed through, the others get the response.
    SolveOutcome solve(V3 p1, V3 p2, int flags, int response, const std::function<void(Xsect&)>& afterHit = nullptr);

    // The first hit of a static scene found by testing every segment of every hull.
    sweepref::FirstHit reference(V3 p1, V3 p2, int flags) const;
};

} // namespace gametest
