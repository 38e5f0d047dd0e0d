#pragma once
// Where the pig can go in a level whose switched things stand one way (one stage of PigReach),
// worked out from the level's solid hulls as they then stand and the pig's own moves
// (Pig::movementFor, the umbrella's fall, the pig's radius): the places it can stand (spots along
// every floor it can walk on: a hull segment that faces up and is not steep, outside every hull
// and above the ground, with room for the pig under any ledge over it), joined by walking to the
// next spot, and by the flights a player can make from a spot: walking off or jumping at the
// pig's speeds, steering left, right or not at all, straight away or from the top of the jump,
// with the level's helpers (a springboard's throw, the winged hat's second jump, the umbrella's
// slow fall) and the slow, low moves in water and mud. A flight ends where it lands on a floor;
// one that falls out of the playing area brings the pig back to its start. Hazards and acid are
// no place to stand. Moving mechanisms count as they stand, and a platform on its way also at
// the far end of its path.
//
// What a switch works stands as the level file has it unless the stage has it switched: a
// drawbridge's deck in its raised or lowered pose, the crates around a charge standing or blown
// away with it, a platform that waits for its switch standing at the start of its path or, set
// off, riding to its far end.
//
// The spots are joined twice: by the moves of a pig that carries the level's helpers, and by
// those of one that has put its hat or umbrella down (the same joins in a level without them).
#include <set>
#include <vector>

#include "engine/V3.h"

class A99Object;
class GameController;
class Switch;

namespace levelgen {

class ReachStage {
public:
    enum Moves { CARRYING = 0, BARE = 1 };
    // A mark for each spot, by its index.
    using Marks = std::vector<char>;

    // switched: the things switches work that stand switched in this stage. The pig sets out
    // from its start and from each place of from.
    ReachStage(GameController& level, const std::set<const A99Object*>& switched, const std::vector<V3>& from);

    int spotCount() const { return static_cast<int>(spots.size()); }
    const V3& spotAt(int spot) const { return spots[static_cast<size_t>(spot)].at; }
    // The spots the pig comes to stand on from where it sets out, carrying its helpers.
    const Marks& reached() const { return fromStart; }
    // Whether the level carries a helper that changes the pig's moves.
    bool hasHelper() const { return doubleJump || umbrella; }

    // The spots close enough to the point to kick or to jump at it.
    Marks near(const V3& point) const;
    // The spots at the house's door.
    Marks home() const;
    // The spots from which the pig works the switch: inside its circle.
    Marks atSwitch(const Switch& lever) const;
    // The spots from which the pig, moving so, gets to a marked spot.
    Marks leadingTo(Moves moves, const Marks& goal) const;
    // The spots the pig, moving so, gets to from a marked spot.
    Marks leadingFrom(Moves moves, const Marks& from) const;
    // The spots from which the pig, moving so, faints: it walks into a hazard or acid, meets a
    // creature that fells it at a touch, or falls out of the level.
    Marks faints(Moves moves) const;
    // Each spot's strongly connected part of the moves: the pig goes from a spot to every spot
    // of its part and back, and never back from a spot of another part that it goes to.
    std::vector<int> parts(Moves moves) const;

    // Whether the point lies inside a closed solid hull or below the ground.
    bool insideSolid(const V3& point) const;
    // Whether the point lies inside a closed solid hull other than the house.
    bool underLedge(const V3& point) const;

    // How near, across and upwards from where it stands, the pig gets to a point.
    static constexpr float KICK_ACROSS = 60.0f;
    static constexpr float KICK_BELOW = 40.0f;
    static constexpr float KICK_ABOVE = 200.0f;

private:
    struct Segment {
        V3 a, b;
        V3 normal; // towards the free side
        bool floor;
        bool ceiling;
        bool closed; // part of a closed outline
        int outline;
        int ride = -1; // the platform whose path's end it stands at, -1 for none
        int ordinal = 0; // its place in that platform's hull
    };
    struct Spot {
        V3 at;
        float jump, gravity, speed; // the pig's moves there
        float launch; // a springboard's throw from here, 0 without
        int ride = -1; // as the segment's, with the spot's place on the platform
        int place = 0;
    };
    struct Landing {
        bool landed = false;
        bool fellOut = false;
        V3 at;
    };
    struct Graph {
        std::vector<std::vector<int>> forward, backward;
        // The spots with a flight out of the playing area.
        Marks fallsOut;
    };

    void collectSegments(GameController& level, const std::set<const A99Object*>& switched);
    void placeSpots(GameController& level);
    void markFainting(GameController& level);
    void join(Graph& graph, bool helpers) const;
    Landing fly(V3 from, float vx, float vy, int steer, bool steerAtTop, const Spot& spot, bool helpers) const;
    // The spot nearest the point within the distance, on the point's side of every wall.
    int nearestSpot(const V3& at, float within) const;
    bool wallBetween(const V3& a, const V3& b) const;
    float groundAt(float x) const;
    void spread(int from, const std::vector<std::vector<int>>& edges, Marks& marked) const;
    // The spots the edges lead to from every marked spot.
    Marks spreadAll(const Marks& marked, const std::vector<std::vector<int>>& edges) const;
    bool isNear(const Spot& spot, const V3& point) const;
    const Graph& graph(Moves moves) const { return moves == BARE && hasHelper() ? bare : carrying; }

    std::vector<Segment> segments;
    // Outlines of closed hulls, as lists of world points.
    std::vector<std::vector<V3>> outlines;
    // The terrain's top line, left to right.
    std::vector<V3> ground;
    std::vector<Spot> spots;
    // The spots' indices from left to right.
    std::vector<int> byX;
    Graph carrying, bare;
    Marks fromStart;
    // Where the pig would stand in a hazard or acid; the spots next to one or on a felling
    // creature's beat.
    std::vector<V3> hazards;
    Marks fainting;
    // Columns of segment indices by x, for the flights' tests.
    std::vector<std::vector<int>> columns;
    float columnLeft = 0.0f;
    int rides = 0;
    float bottom = 0.0f;
    float left = 0.0f, right = 0.0f;
    // How far the pig's centre lies above its feet.
    float pigCentre = 0.0f;
    V3 house;
    bool doubleJump = false;
    bool umbrella = false;
    int start = -1;
};

} // namespace levelgen
