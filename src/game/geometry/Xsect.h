#pragma once
// The swept collision solver: carries one moving point along the straight path p1 -> p2 through
// the level's hulls. Each iteration finds the first segment the path crosses; the mover then
// chooses a response (stop, reflect, slide or pass through), which leaves the path still to be
// travelled, and the next iteration tests that. The start of the path is related to each hull
// as it stood at the start of the frame, so a hull that moved into a resting point still
// registers; a moving hull that squeezes the point against another puts it on their corner.
//
// A solver is a short-lived value made on the mover's stack. The candidate segments and their
// per-solve record live in the solver, not in the segments, so a solve started while another is
// alive (from a callback of the outer one) leaves the outer one intact. Their storage comes from
// a pool and goes back to it, so a solve allocates nothing once the pool is warm. Main thread
// only.
#include <cstdint>
#include <vector>

#include "engine/V3.h"

class A99Object;
class Hull;
class HullSegment;

class Xsect {
public:
    enum Flags {
        FLAG_PIGONLY = 1, // the mover is the pig or a piglet: pig-only hulls count
        FLAG_WALKTHROUGH = 2 // walk-through hulls count
    };
    enum Response { RESPONSE_STOP = 0, RESPONSE_REFLECT = 1, RESPONSE_SLIDE = 2, RESPONSE_PASSTHROUGH = 3 };
    // Beyond this many iterations the solve ends after applying the current response.
    static constexpr int32_t MAX_ITERATIONS = 100;
    // How far behind a segment's line a start point may lie and still hit it.
    static constexpr float BEHIND_TOLERANCE = 0.125f;

    // What the solver keeps about one candidate segment during a solve.
    struct Record {
        HullSegment* segment = nullptr;
        int32_t run = 0; // index of the run of consecutive candidates of one hull
        int32_t wasFinalSolutionInIteration = -1;
        int32_t wasPotentialSolutionInIteration = -1;
        int32_t wasReductionTestedInIteration = -1;
        int32_t wasViolatedInIteration = -1;
        int32_t wasRelevantInIteration = -1;
        int32_t ignoreInIteration = -1;
        int32_t violations = 0;
        V3 p1Local;
        V3 p2Local;
        float dot1 = 0.0f;
        float dot2 = 0.0f;
        bool bDot1Pass = false;
        bool bDot2Pass = false;
        V3 pXWorld;
        float pXdotAlong = 0.0f;
    };

    Xsect(float p1x, float p1y, float p1z, float p2x, float p2y, float p2z, int32_t flags);
    ~Xsect();
    Xsect(const Xsect&) = delete;
    Xsect& operator=(const Xsect&) = delete;

    // Gathers the candidates of every hull of the level's hull list, in list order.
    void considerAllHulls();
    // Gathers the hull's candidates: none when the mover ignores its kind or the path's circle
    // misses the hull's; a terrain's few segments around the start; otherwise every live one.
    void considerHull(Hull* h);
    // One iteration: true when a hit was chosen (hitSegment names it).
    bool checkHits();
    // Applies the response to the chosen hit and leaves the path still to be travelled.
    void handleHit(int32_t response);
    // Writes the whole state to the log.
    void dumpXsectState();

    // The candidates in the order they were gathered, and the record of one (null when the
    // segment is not a candidate).
    int candidateCount() const;
    const Record& candidate(int index) const;
    const Record* recordOf(const HullSegment* segment) const;
    // How many solvers are alive now.
    static int liveSolves();

    HullSegment* hitSegment = nullptr;
    V3 hitPointWorld;
    V3 endPointWorld;
    V3 moveDirection;
    bool bStuck = false;
    int32_t flags = 0;
    V3 p1World;
    V3 p2World;
    float radius = 0.0f;
    int32_t iteration = 0;
    HullSegment* best_hs = nullptr;
    int32_t numPotentialSolutions = 0;
    HullSegment* phase2_bestSegment = nullptr;
    V3 phase2_bestPXWorld;
    float phase2_bestDistanceSq = 9.998e7f;
    bool bDone = false;
    bool bPointForced = false;

    // The gathered candidates: one storage block from the pool per live solver.
    struct Run {
        Hull* hull;
        A99Object* owner;
        int32_t first;
        int32_t end;
        bool mark; // the corner search's mark of the hull
    };
    struct Storage {
        std::vector<Record> records;
        std::vector<Run> runs;
        std::vector<int32_t> scratch; // the reduction's nearest candidate per hull
    };

private:
    int32_t chooseHit();
    int32_t cornerSearch(int32_t candidate);
    bool ownerMoved(const Record& r) const;
    A99Object* ownerOf(const Record& r) const { return storage->runs[r.run].owner; }
    Hull* hullOf(const Record& r) const { return storage->runs[r.run].hull; }
    // The record of a neighbour of r's segment (same hull), or null when it is not a candidate.
    Record* neighbourRecord(int32_t index, const HullSegment* neighbour);
    void take(HullSegment* segment, int32_t run);

    Storage* storage;
    int32_t bestIndex = -1; // best_hs's record
};
