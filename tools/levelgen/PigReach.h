#pragma once
// Where the pig can go in a level, stage by stage (each a ReachStage: the spots it can stand on,
// joined by its own moves). What the level's switches work (a drawbridge, the crates around a
// charge, a platform that waits for its switch) first stands as the level file has it; once the
// pig reaches a switch (stands inside its circle) from where it sets out, what that switch works
// counts as switched in the next stage, in which the pig sets out again from its start and from
// the switches it used; until a stage reaches no switch that switches something more. A switch
// is taken to be used once: a lever that toggles its target back is not followed further.
//
// A point is within reach when, in some stage, the pig gets from where it sets out to a spot
// under it, close enough to kick or to jump at it, and from that spot home to the house or to a
// switch that switches something more.
#include <memory>
#include <vector>

#include "engine/V3.h"

class GameController;

namespace levelgen {

class ReachStage;

class PigReach {
public:
    // The moves of a pig that carries the level's helpers (the hat's second jump, the umbrella's
    // slow fall), or of one that has put them down.
    enum class Moves { Carrying, Bare };

    explicit PigReach(GameController& level);
    ~PigReach();
    PigReach(const PigReach&) = delete;
    PigReach& operator=(const PigReach&) = delete;

    bool reaches(const V3& point) const;
    // Whether the point lies inside a closed solid hull or below the ground, as the level stands.
    bool insideSolid(const V3& point) const;
    // How many stages the level goes through: 1 and one more for each time the pig reaches
    // switches that switch something more.
    int stageCount() const { return static_cast<int>(stages.size()); }
    // How many spots the pig can reach from its start in the last stage.
    int reachedCount() const;
    // Whether the level carries a helper that changes the pig's moves.
    bool hasHelper() const;

    // Dead ends: the places the pig can come to stand in a stage from which, in that stage, it
    // gets neither home to the house nor to a switch that switches something more.
    std::vector<V3> strandedPlaces() const;
    // The places the pig can come to stand in a stage from which, in that stage, it gets neither
    // back to the point (close enough to kick or jump at it) nor to a switch that switches
    // something more.
    std::vector<V3> placesCutOffFrom(const V3& point) const;
    // The places the pig can put a thing down in a stage (those it reaches carrying its helpers)
    // from which, moving without the thing as the moves say, it can go where it cannot get back to
    // the thing and cannot go on without it either: neither win the level (home to the house and
    // to every apple) nor reach a switch that switches something more. The thing, and the level,
    // would be lost there. The hat and the umbrella (put down: Moves::Bare) come back to a pig
    // that faints, so a pig that can still faint has not lost them.
    std::vector<V3> placesLosingWhatIsPutDown(Moves without, const std::vector<V3>& apples) const;

private:
    // The spots of a stage from which, moving so, the pig gets to a switch that switches
    // something more than the stage has switched.
    std::vector<char> onwards(size_t stage, Moves moves) const;

    std::vector<std::unique_ptr<ReachStage>> stages;
    // For each stage, where the pig works the switches that switch something more.
    std::vector<std::vector<char>> atNextSwitches;
};

} // namespace levelgen
