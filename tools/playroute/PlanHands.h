#pragma once
// A designer's plan of a route: steps that hold controls until the level reaches a point, played
// against the running level so that the frames of each press need not be counted by hand. The
// route player records what the hands did (u3_playroute --record), and that record, a route of
// plain presses at frames, is what a level keeps.
//
// A plan is words separated by spaces, done one after another:
//   >X  <X     walk right (left) until the pig's x is at least (at most) X; "u" after the number
//              holds Use as well (gentle kicks): ">1200u"; "^" after it jumps whenever the pig
//              stands stuck against a wall or step, to climb stairs and ledges: ">1200^"
//   rN  lN     hold right (left) for N frames ("u" after the number holds Use as well)
//   ^  ^N      jump, for one frame (N frames: the longer the key is held, the higher the pig
//              jumps), holding what the step before held
//   +N         N more frames of what the step before held
//   .N         N frames with no control held
//   _          no control until the pig stands on the ground
//   C  U       carry or drop, use: one frame
//   #N         no control until N apples are home
//   P          push the loose apple nearest to the pig into the house: walk behind it (jumping
//              over it when it lies in the way) and push it with Use held, again after each
//              bounce, until it is home or spoiled (at most 30 s); nothing once the level has
//              all the apples it asks for
//   H          walk into the house with Use held, then hold nothing: the plan is done
#include <string>
#include <vector>

#include "RoutePlayer.h"

class Apple;
class Pig;

namespace playroute {

class PlanHands : public Hands {
public:
    // False, with the reason in error, when the text is no plan.
    bool parse(const std::string& text, std::string& error);

    unsigned controls(int frame, GameController& level) override;
    bool finished(int frame) const override { return next >= steps.size(); }

private:
    enum class Kind {
        WalkRight,
        WalkLeft,
        HoldRight,
        HoldLeft,
        Jump,
        More,
        Wait,
        Land,
        Carry,
        Use,
        Apples,
        Push,
        Home
    };
    struct Step {
        Kind kind;
        float value = 0.0f;
        bool use = false;
        bool climb = false;
    };
    // The controls the step holds in this frame, or none with done set when it has reached its
    // end and the next step takes this frame.
    unsigned hold(Step& step, GameController& level, bool& done);
    unsigned push(GameController& level, bool& done);
    // The jump that climbs a wall the pig stands stuck against (none in the first frames of a
    // step, when the pig has not yet got going); for a walk, only when the step climbs.
    unsigned climb(const Pig& pig) const;
    unsigned climb(const Step& step, const Pig& pig) const;

    std::vector<Step> steps;
    size_t next = 0;
    int stepFrames = 0;
    unsigned previous = 0;
    // The apple a push step takes home, chosen in its first frame.
    const Apple* target = nullptr;
    // Whether the push step is on its way round to the apple's back.
    bool circling = false;
};

} // namespace playroute
