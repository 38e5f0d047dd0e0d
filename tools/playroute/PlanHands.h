#pragma once
// A level's plan: what a player means to do, step by step, played against the running level so
// that no press need be counted in frames by hand. Each level keeps its plan beside its
// description (.plan in tools/levelgen/World*.cpp); u3_playroute --record-all plays every plan
// and keeps the presses its hands made as the level's route (Routes.cpp), which is what the
// tests replay. Steps that wait for what happens (a place reached, a landing, a lift arrived, an
// apple down) rather than for a number of frames still win after a change to the pig or a level.
//
// A plan is words separated by spaces, done one after another. A count of frames N in a step is
// N sixtieths of a second (a frame of the routes' pace), whatever the pace the plan is played at:
//   >X  <X     walk right (left) until the pig's x is at least (at most) X; "u" after the number
//              holds Use as well (gentle kicks): ">1200u"; "^" after it climbs: a pig that stands
//              stuck against a wall or a step backs off and jumps at it from a run-up (wading, it
//              jumps where it stands): ">1200^", ">1200u^"
//   rN  lN     hold right (left) for N frames ("u" after the number holds Use as well)
//   ^  ^N      jump: the key held one frame (N frames), with what the step before held
//   ^^         jump again at the top of the flight (the winged hat's second jump): what the
//              step before held until the pig stops rising, then the jump for one frame
//   =<keys>N   hold those controls (of L R J C U) for N frames: "=LU12"
//   +N         N more frames of what the step before held
//   .N         N frames with no control held
//   _          no control until the pig stands on the ground
//   C  U       carry or drop, use: one frame
//   #N         no control until N apples are home
//   W          no control until the apples sent off have settled: each has come home, lies still
//              or has been caught (a frog that shoots its tongue at one is waited for; the apple
//              it swallows grows back where it hung, for the steps after to fetch)
//   ~          ride the lift: board the nearest platform once it rests at the end of its way by
//              the pig (a jump from beside it, steering over it), and ride it until it rests at
//              the other end; a lift that waits for its lever's first pull is only boarded, for
//              the next steps to pull the lever from it and a "~" begun aboard to ride it:
//              "~ <-1905 U ~"
//   F  FX      wait for the creature (bear, hedgehog, bee...) that walks nearest the pig (or X)
//              to walk off to the far end of its beat: until it rests or turns there ("F-3380"),
//              so that the pig has its whole way back to pass (at most 30 s)
//   N  NX      the same, for it to come to the near end of its beat (the pig sends apples past
//              it as it turns there to walk away): until it rests or turns there; "NX:D" ends
//              already once it comes within D of X, for a run that takes that long to get there
//              ("N-820:20")
//   G  GX      wait for the geyser nearest the pig (or X) to end an eruption, so that the pig
//              has its whole rest to pass (through the next eruption when it rests at first)
//   A  AX      shake down the hanging apple nearest the pig (or near X): run at it and jump to
//              meet it falling, so that it drops behind the pig; nothing when none hangs there
//   B  BX      butt it: meet it rising, so that it drops onto the pig and is thrown on the way
//              the pig runs (or into the basket it carries)
//   SX         the sweet nearest X ("S-600"): run at it and jump for it
//   @X         fly to X: walk towards X (off an edge, or on from a jump the step before began)
//              and steer the flight, the umbrella's float too, through every sweet on the way
//              that it can still reach, then over X; done standing on the ground at X or past
//              it: "^ @-2400"
//   P  PX      push the loose apple nearest the pig (or X) home: walk behind it (jumping over it
//              when it lies in the way, waiting behind one that flies) and push it with Use
//              held, again after each bounce, until it is home or spoiled (at most 30 s);
//              an apple that rolls back from a step too steep for the pig, lying above the
//              pig's middle just ahead of it, is kicked up the step by a jump without Use;
//              nothing once the level has all the apples it asks for
//   P*         push apple after apple home, until the level has all the apples it asks for
//   H          walk into the house with Use held, then hold nothing: the plan is done
#include <deque>
#include <string>
#include <vector>

#include "RoutePlayer.h"

class Apple;
class Geyser;
class PathFollower;
class QelBase;
class V3;
class Pig;

namespace playroute {

class PlanHands : public Hands {
public:
    // Hands for a level played in frames of the given length, in seconds. A plan's counts
    // ("r25", ".90", "=LU12") are sixtieths of a second at any frame length.
    explicit PlanHands(double frameStep = levelgen::FRAME_STEP) : frameStep(frameStep) {}

    // False, with the reason in error, when the text is no plan.
    bool parse(const std::string& text, std::string& error);

    unsigned controls(int frame, GameController& level) override;
    bool finished(int frame) const override { return next >= steps.size(); }
    // The step being played, as the plan writes it (empty once the plan is done).
    std::string currentStep() const { return next < steps.size() ? steps[next].word : std::string(); }

    // The kinds of step.
    enum class Kind {
        WalkRight,
        WalkLeft,
        HoldRight,
        HoldLeft,
        Jump,
        TopJump,
        More,
        Wait,
        Land,
        Carry,
        Use,
        Apples,
        Settle,
        Push,
        Shake,
        Sweet,
        Flight,
        Lift,
        Creature,
        Geyser,
        Hold,
        Home
    };

private:
    // How many frames of play last the time (at least one), and how many a plan's count of
    // sixtieths of a second is.
    int framesOf(double seconds) const;
    int counted(float sixtieths) const;

    struct Step {
        Kind kind = Kind::Wait;
        float value = 0.0f;
        bool use = false;
        bool climb = false;
        // Whether value names the x near which the step's apple is looked for.
        bool near = false;
        // Whether a push goes on with the next apple until the level has all it asks for.
        bool all = false;
        // Whether a shake meets the apple rising (a butt that throws it on), not falling.
        bool butt = false;
        // Whether a wait for a creature waits for it at the near end of its beat, not the far one.
        bool coming = false;
        // How near X a creature coming to the near end of its beat ends the wait (none: 0).
        float within = 0.0f;
        // The controls a hold step holds.
        unsigned held = 0;
        std::string word;
    };
    // The controls the step holds in this frame, or none with done set when it has reached its
    // end and the next step takes this frame.
    unsigned hold(Step& step, GameController& level, bool& done);
    unsigned push(const Step& step, GameController& level, bool& done);
    unsigned shake(const Step& step, GameController& level, bool& done);
    unsigned sweet(const Step& step, GameController& level, bool& done);
    unsigned lift(GameController& level, bool& done);
    unsigned flight(const Step& step, GameController& level, bool& done);
    // The way the pig must steer this frame (none, or one of the sides) to fly through the
    // sweet nearest ahead of it that it can still reach before X, or else to come down over X.
    unsigned steerFlight(const Step& step, GameController& level, unsigned way);
    unsigned creature(const Step& step, GameController& level, bool& done);
    unsigned geyser(const Step& step, GameController& level, bool& done);
    // Whether every loose apple lies still and no creature is taking one.
    bool settled(GameController& level);
    // A run at the point and a jump that meets it, rising or falling; the run goes the way given
    // (from the other side), or from where the pig stands for none.
    unsigned leap(const V3& point, const Pig& pig, bool falling, unsigned way);
    // The apple nearest the pig (or the step's x) that hangs where it grew, or that is loose.
    const Apple* nearestApple(const Step& step, GameController& level, bool hanging) const;
    // A walk towards the side: a climbing one that stands stuck backs off and jumps at the wall
    // from a run-up.
    unsigned walk(unsigned toward, const Pig& pig, bool climbs);

    double frameStep;
    std::vector<Step> steps;
    size_t next = 0;
    int stepFrames = 0;
    unsigned previous = 0;
    // The apple a push step takes home, chosen in its first frame.
    const Apple* target = nullptr;
    // The sweet a sweet step goes for.
    const QelBase* targetSweet = nullptr;
    // The creature a wait watches, how far from the pig it was in the frame before, and whether
    // it was walking the way waited for (away from the pig, or towards it) then.
    const PathFollower* targetCreature = nullptr;
    float creatureDistance = 0.0f;
    bool creatureWalking = true;
    // How far from the pig it was when it set off that way.
    float creatureSetOff = 0.0f;
    // The geyser a wait watches, and whether it was erupting in the frame before.
    const Geyser* targetGeyser = nullptr;
    bool geyserErupting = false;
    // How many frames in a row the apples have lain settled, and where the loose ones lay in the
    // frame before.
    int settledFrames = 0;
    struct ApplePlace {
        const Apple* apple;
        float x, y;
    };
    std::vector<ApplePlace> applePlaces;
    // Whether the lift the pig rides has left the end it stood at, and whether the pig stood on it
    // when the step began.
    bool liftMoved = false;
    bool liftBoarded = false;
    // Whether the push step is on its way round to the apple's back, and how long it has pushed
    // its apple.
    bool circling = false;
    int targetFrames = 0;
    // The way the shake step runs at its apple (none while it backs off for the run-up).
    unsigned approach = 0;
    // Where the pig stood in the last frames while one direction was held, and how fast it went
    // that way; whether it is stuck.
    struct Place {
        float x;
        float speed;
    };
    std::deque<Place> lastPlaces;
    unsigned heldDirection = 0;
    bool stuck = false;
    // The wall a climbing walk jumps at (0 for none), and how many frames more it backs off for
    // its run-up.
    float wall = 0.0f;
    int backing = 0;
    unsigned walkToward = 0;
    // The way a flight step goes, and how many frames in a row the pig has stood on the ground.
    unsigned flightWay = 0;
    int groundFrames = 0;
    // The foreseen heights of a flight, one a frame.
    std::vector<float> heights;
};

} // namespace playroute
