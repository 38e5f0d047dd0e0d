/*
 * Works out where the pig can go by building a chain of ReachStage graphs in the constructor and
 * searching them afterwards. The constructor takes turns at building a stage and finding the
 * switches its reached spots touch, and what those work shapes the next stage. The queries then
 * combine marks, one char for each spot: reached from the start, near a point or home, or at a
 * switch that leads on. A spot's index means something only within its own stage, so places, not
 * indices, pass from stage to stage.
 */
#include "PigReach.h"

#include <algorithm>
#include <set>

#include "ReachStage.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/mechanisms/ExplodableCenter.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/Switch.h"
#include "game/world/GameController.h"
#include "object/LiveChildren.h"

namespace levelgen {

namespace {

using StageMarks = ReachStage::Marks;

// PigReach.h knows ReachStage by name only, so the public enum is turned into the graph's own
// here.
ReachStage::Moves movesOf(PigReach::Moves moves) {
    return moves == PigReach::Moves::Bare ? ReachStage::BARE : ReachStage::CARRYING;
}

// Whether switching the thing changes where the pig can go: a drawbridge turns, a charge blows
// its crates away, a platform that waits for its switch sets off. (A rotating plank turns to and
// fro whether switched or not.)
bool changesTheWay(const A99Object* target) {
    if (dynamic_cast<const ::Drawbridge*>(target) || dynamic_cast<const ExplodableCenter*>(target))
        return true;
    const ::Platform* platform = dynamic_cast<const ::Platform*>(target);
    // A platform on a path that already runs, or sets off at a touch, is ridden from the first
    // stage on, so switching it opens no new way.
    return platform && !platform->bActivated && !platform->bActivatedByTouch;
}

// Both must hold the marks of one stage: the second is read by the size of the first.
StageMarks either(StageMarks a, const StageMarks& b) {
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = a[i] || b[i];
    return a;
}

} // namespace

// Each further round needs a used switch with a target not yet switched that changes the way, and
// that target then joins the switched ones. The targets are finite, so the loop ends.
PigReach::PigReach(GameController& level) {
    struct Worker {
        const Switch* lever;
        std::vector<const A99Object*> targets;
    };
    std::vector<Worker> workers;
    for (Switch* lever : liveChildren<Switch>(level.objectList)) {
        Worker worker{lever, {}};
        for (Reference<A99Object>* target : lever->targets)
            if (const A99Object* thing = target->get())
                worker.targets.push_back(thing);
        workers.push_back(worker);
    }
    std::set<const A99Object*> switched;
    std::vector<V3> from;
    for (;;) {
        stages.push_back(std::make_unique<ReachStage>(level, switched, from));
        const ReachStage& stage = *stages.back();
        StageMarks next(static_cast<size_t>(stage.spotCount()), 0);
        std::vector<const A99Object*> switching;
        for (const Worker& worker : workers) {
            const bool more = std::any_of(worker.targets.begin(), worker.targets.end(), [&](const A99Object* thing) {
                return !switched.count(thing) && changesTheWay(thing);
            });
            if (!more)
                continue;
            const StageMarks at = stage.atSwitch(*worker.lever);
            bool used = false;
            for (size_t i = 0; i < at.size(); ++i)
                if (at[i]) {
                    // Marked even when the pig does not reach the spot: the queries lead backwards
                    // from these marks and test for reached spots themselves.
                    next[i] = 1;
                    if (stage.reached()[i]) {
                        used = true;
                        // The places pile up over the stages, so a later stage also sets out from
                        // the switches used in earlier ones.
                        from.push_back(stage.spotAt(static_cast<int>(i)));
                    }
                }
            // One use works all the lever's targets at once, also those that do not change the
            // way.
            if (used)
                switching.insert(switching.end(), worker.targets.begin(), worker.targets.end());
        }
        // Stored before the loop can end, so that the last stage has its entry too and both lists
        // can be read by one index.
        atNextSwitches.push_back(next);
        if (switching.empty())
            break;
        switched.insert(switching.begin(), switching.end());
    }
}

// Defined here, where ReachStage is complete, as the unique_ptrs need for deleting their stages.
PigReach::~PigReach() = default;

// The first stage is built with nothing switched, so it has the solids as the level file sets
// them.
bool PigReach::insideSolid(const V3& point) const { return stages.front()->insideSolid(point); }

bool PigReach::hasHelper() const { return stages.front()->hasHelper(); }

int PigReach::reachedCount() const {
    const StageMarks& reached = stages.back()->reached();
    return static_cast<int>(std::count(reached.begin(), reached.end(), 1));
}

StageMarks PigReach::onwards(size_t stage, Moves moves) const {
    return stages[stage]->leadingTo(movesOf(moves), atNextSwitches[stage]);
}

// All three must hold for one and the same spot of one stage: near the point, reached, and leading
// on. A spot near the point that the pig cannot leave does not count.
bool PigReach::reaches(const V3& point) const {
    for (size_t s = 0; s < stages.size(); ++s) {
        const ReachStage& stage = *stages[s];
        const StageMarks near = stage.near(point);
        const StageMarks on = stage.leadingTo(ReachStage::CARRYING, either(stage.home(), atNextSwitches[s]));
        for (size_t i = 0; i < near.size(); ++i) {
            if (near[i] && stage.reached()[i] && on[i])
                return true;
        }
    }
    return false;
}

// Each stage adds its own spots, so a place that is a dead end in two stages is listed twice.
std::vector<V3> PigReach::strandedPlaces() const {
    std::vector<V3> places;
    for (size_t s = 0; s < stages.size(); ++s) {
        const ReachStage& stage = *stages[s];
        const StageMarks on = stage.leadingTo(ReachStage::CARRYING, either(stage.home(), atNextSwitches[s]));
        for (int i = 0; i < stage.spotCount(); ++i)
            if (stage.reached()[static_cast<size_t>(i)] && !on[static_cast<size_t>(i)])
                places.push_back(stage.spotAt(i));
    }
    return places;
}

// With no spot near the point, only the spots that lead to a further switch are left out of the
// result.
std::vector<V3> PigReach::placesCutOffFrom(const V3& point) const {
    std::vector<V3> places;
    for (size_t s = 0; s < stages.size(); ++s) {
        const ReachStage& stage = *stages[s];
        const StageMarks back = stage.leadingTo(ReachStage::CARRYING, either(stage.near(point), atNextSwitches[s]));
        for (int i = 0; i < stage.spotCount(); ++i)
            if (stage.reached()[static_cast<size_t>(i)] && !back[static_cast<size_t>(i)])
                places.push_back(stage.spotAt(i));
    }
    return places;
}

std::vector<V3> PigReach::placesLosingWhatIsPutDown(Moves without, const std::vector<V3>& apples) const {
    const ReachStage::Moves moves = movesOf(without);
    std::vector<V3> places;
    for (size_t s = 0; s < stages.size(); ++s) {
        const ReachStage& stage = *stages[s];
        const size_t count = static_cast<size_t>(stage.spotCount());
        // Where the pig goes on without the thing: home and back to every apple, or on to a
        // switch that switches more.
        StageMarks goesOn = stage.leadingTo(moves, stage.home());
        // The pig must be able to get to every apple, so each one narrows the marks; with no
        // apples, the way home alone decides.
        for (const V3& apple : apples) {
            const StageMarks back = stage.leadingTo(moves, stage.near(apple));
            for (size_t i = 0; i < count; ++i)
                goesOn[i] = goesOn[i] && back[i];
        }
        goesOn = either(goesOn, onwards(s, without));
        // Without the hat or the umbrella, a faint brings it back to where the pig comes back.
        if (without == Moves::Bare)
            goesOn = either(goesOn, stage.leadingTo(moves, stage.faints(moves)));
        // The pig comes back to a spot from every spot of its strongly connected part of the
        // moves, and from no spot outside it that the spot leads to. Whether a part leads out to
        // a spot of another part from which the pig cannot go on.
        const std::vector<int> part = stage.parts(moves);
        // Parts are numbered from 0 without gaps, so the highest number plus one is their count.
        const int parts = count ? *std::max_element(part.begin(), part.end()) + 1 : 0;
        std::vector<char> checked(static_cast<size_t>(parts), 0), loses(static_cast<size_t>(parts), 0);
        for (size_t i = 0; i < count; ++i) {
            if (!stage.reached()[i])
                continue;
            const size_t p = static_cast<size_t>(part[i]);
            // All spots of a part lead to the same spots, so one search from the first reached
            // spot answers for the whole part.
            if (!checked[p]) {
                checked[p] = 1;
                StageMarks here(count, 0);
                here[i] = 1;
                const StageMarks reached = stage.leadingFrom(moves, here);
                // If part A leads one way into B, and B neither goes on nor leads out, a thing put
                // down in A is lost, but one put down in B is not: the pig can still walk back to
                // it.
                for (size_t k = 0; k < count && !loses[p]; ++k)
                    loses[p] = reached[k] && part[k] != part[i] && !goesOn[k];
            }
            if (loses[p])
                places.push_back(stage.spotAt(static_cast<int>(i)));
        }
    }
    return places;
}

} // namespace levelgen
