#pragma once
// Where the pig can go in a level, worked out from the level's solid hulls as they stand and the
// pig's own moves (Pig::movementFor, the umbrella's fall, the pig's radius):
// the places it can stand (spots along every floor it can walk on: a hull segment that faces
// up and is not steep, outside every hull and above the ground, with room for the pig under any
// ledge over it), joined by walking to the next spot, and by the flights a player can make from
// a spot: walking off or jumping at the pig's speeds, steering left, right or not at all,
// straight away or from the top of the jump, with the level's helpers (a springboard's throw,
// the winged hat's second jump, the umbrella's slow fall) and the slow, low moves in water and
// mud. A flight ends where it lands on a floor; one
// that falls out of the playing area brings the pig back to its start. Hazards and acid are no
// place to stand. Moving mechanisms count as they stand, and a platform also at the far end of
// its path; what a switch opens (a drawbridge, crates around a charge) counts as open.
//
// A point is within reach when the pig can get from its start to a spot under it, close enough
// to kick or to jump at it, and from that spot home to the house.
//
// Built without the carried helpers (Helpers::None), the same spots are joined by the moves of a
// pig that has put its hat or umbrella down: what a pig that dropped its helper can still do.
#include <cstdint>
#include <vector>

#include "engine/V3.h"

class GameController;

namespace levelgen {

class PigReach {
public:
    // Whether the moves include what the level's carried helpers give (the hat's second jump, the
    // umbrella's slow fall), or only the pig's own.
    enum class Helpers { Carried, None };
    explicit PigReach(GameController& level, Helpers helpers = Helpers::Carried);

    bool reaches(const V3& point) const;
    // Whether the point lies inside a closed solid hull or below the ground.
    bool insideSolid(const V3& point) const;
    // Whether the point lies inside a closed solid hull other than the house.
    bool underLedge(const V3& point) const;
    // How many spots the pig can stand on, and how many of them it can reach from its start.
    int spotCount() const { return static_cast<int>(spots.size()); }
    int reachedCount() const;
    // Whether the level carries a helper that changes the pig's moves.
    bool hasHelper() const { return doubleJump || umbrella; }

    // Dead ends: the places the pig can come to stand from its start from which it cannot get
    // home to the house again.
    std::vector<V3> strandedPlaces() const;
    // The places the pig can come to stand from which it cannot get back to the point (close
    // enough to kick or jump at it) again.
    std::vector<V3> placesCutOffFrom(const V3& point) const;
    // The places the pig can put a thing down (those it reaches from its start with the moves of
    // carrying) from which, moving as this reach's moves allow, it can go where it cannot get back
    // to the thing and cannot win the level without it either (home to the house and to every
    // apple): the thing, and the level, would be lost there.
    std::vector<V3> placesLosingWhatIsPutDown(const PigReach& carrying, const std::vector<V3>& apples) const;

    // How near, across and upwards from where it stands, the pig gets to a point.
    static constexpr float KICK_ACROSS = 60.0f;
    static constexpr float KICK_BELOW = 40.0f;
    static constexpr float KICK_ABOVE = 200.0f;

private:
    struct Segment {
        V3 a, b;
        V3 normal; // towards the free side
        bool floor;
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

    void collectSegments(GameController& level);
    void placeSpots(GameController& level);
    void join(GameController& level);
    Landing fly(V3 from, float vx, float vy, int steer, bool steerAtTop, const Spot& spot) const;
    int nearestSpot(const V3& at, float within) const;
    bool wallBetween(const V3& a, const V3& b) const;
    float groundAt(float x) const;
    void spread(int from, const std::vector<std::vector<int>>& edges, std::vector<char>& marked) const;
    bool near(const Spot& spot, const V3& point) const;

    std::vector<Segment> segments;
    // Outlines of closed hulls, as lists of world points.
    std::vector<std::vector<V3>> outlines;
    // The terrain's top line, left to right.
    std::vector<V3> ground;
    std::vector<Spot> spots;
    std::vector<std::vector<int>> forward, backward;
    std::vector<char> fromStart, toHouse;
    // Columns of segment indices by x, for the flights' tests.
    std::vector<std::vector<int>> columns;
    float columnLeft = 0.0f;
    int rides = 0;
    float bottom = 0.0f;
    float left = 0.0f, right = 0.0f;
    // How far the pig's centre lies above its feet.
    float pigCentre = 0.0f;
    bool doubleJump = false;
    bool umbrella = false;
    int start = -1;
};

} // namespace levelgen
