#include "PlanHands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>

#include "game/creatures/Frog.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/mechanisms/DangerArea.h"
#include "game/mechanisms/Geyser.h"
#include "game/mechanisms/Platform.h"
#include "game/pig/Apple.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/Sweet.h"
#include "game/world/PathFollower.h"
#include "game/world/GameController.h"
#include "render/Skin.h"
#include "object/BasicLink.h"

namespace playroute {

namespace {

constexpr unsigned bit(levelgen::Control control) { return 1u << static_cast<unsigned>(control); }
constexpr unsigned LEFT = bit(levelgen::Control::Left);
constexpr unsigned RIGHT = bit(levelgen::Control::Right);
constexpr unsigned JUMP = bit(levelgen::Control::Jump);
constexpr unsigned CARRY = bit(levelgen::Control::Carry);
constexpr unsigned USE = bit(levelgen::Control::Use);

// The counts a plan writes (frames held or waited) are sixtieths of a second, whatever the pace
// it is played at.
constexpr double PLAN_FRAME = 1.0 / 60.0;
// How near the house's centre the pig stops, and how long a landing is waited for at most.
constexpr float HOME_DISTANCE = 15.0f;
constexpr double LANDING_TIME = 4.0;
// How long a push may take at most, and a shake.
constexpr double PUSH_TIME = 30.0;
constexpr double SHAKE_TIME = 20.0;
// How far from the x a step names the apple (or the sweet) it goes for may lie.
constexpr float NAMED_APPLE = 200.0f;
// How near the pig's centre comes under an apple it jumps at.
constexpr float HEAD_REACH = 40.0f;
// A pig that has held one direction for this long on the ground and got less far than this
// stands stuck: a climbing step jumps.
constexpr double STUCK_TIME = 7.0 / 60.0;
constexpr float STUCK_DISTANCE = 8.0f;
// A pig whose speed grew in those frames by this share of what its ground's acceleration gives
// is gathering speed, not stuck.
constexpr float GATHERING_SHARE = 0.5f;
// A run-up for a jump at a wall starts this much further back than the jump.
constexpr float RUN_UP_ROOM = 60.0f;
// The share of its full speed the pig has reached on its run-up when it jumps.
constexpr float RUN_UP_SPEED = 0.9f;
// Slower than this, the pig stands still.
constexpr float STILL_SPEED = 30.0f;
// How far behind an apple a push turns back to it, and how far past it the pig has got round
// it and turns to push; the pig jumps over an apple this near ahead of it.
constexpr float BEHIND_APPLE = 80.0f;
constexpr float PAST_APPLE = 30.0f;
constexpr float OVER_APPLE = 130.0f;
// How fast the pig steps off a drop onto an apple at its foot.
constexpr float GENTLE_SPEED = 100.0f;
// How long a wait for a lift takes at most, and how high above a platform's middle the feet
// rise before the pig steers over it.
constexpr double LIFT_TIME = 60.0;
constexpr float LIFT_CLEARANCE = 24.0f;
// How long a wait for a creature to walk away takes at most.
constexpr double CREATURE_TIME = 30.0;
// How far a creature has walked at least before it counts as walking off (or coming near).
constexpr float CREATURE_WALK = 24.0f;
// How long a wait for a geyser to end an eruption takes at most.
constexpr double GEYSER_TIME = 30.0;
// How slow a loose apple lies still, how long the apples lie settled before a wait for them
// ends (an apple rolling up a slope stops for a moment at its top), and how long it waits at most.
constexpr float STILL_APPLE = 10.0f;
constexpr double SETTLE_TIME = 0.5;
constexpr double SETTLE_WAIT_TIME = 30.0;
// How near the pig stands to where it waits.
constexpr float STAND_NEAR = 12.0f;
// An apple that lies less high above or below the pig's feet is in its way.
constexpr float LEVEL_APPLE = 60.0f;
// An apple this high above the pig's feet flies over it: the pig waits for it to come down.
constexpr float HIGH_APPLE = 90.0f;
// An apple that the push rolls part way up a step too steep for the pig is kicked up it: the pig
// jumps without Use (with it the kick would go out flat), and its rising body kicks the apple up
// the way it lies from the body's middle. That is for an apple higher than the pig's middle by
// LIFT_ABOVE, at most LIFT_HIGHEST above its feet and LIFT_REACH ahead of its middle, slower than
// LIFT_APPLE_SPEED, before a pig held back to less than LIFT_HELD_BACK of its full speed. Within
// LIFT_HOUSE_ROOM of the house the apple is left to go in: a kick up there throws it over the roof,
// or among the piglets that stand about the door.
constexpr float LIFT_ABOVE = 35.0f;
constexpr float LIFT_HIGHEST = 130.0f;
constexpr float LIFT_REACH = 90.0f;
constexpr float LIFT_APPLE_SPEED = 300.0f;
constexpr float LIFT_HELD_BACK = 0.5f;
constexpr float LIFT_HOUSE_ROOM = 400.0f;
// How far ahead a flight is foreseen, and how deep within its reach of a sweet the pig's middle
// aims to pass (a share of the reach: the sweet is taken a frame early or late all the same).
constexpr double FLIGHT_TIME = 6.0;
constexpr float SWEET_AIM = 0.5f;
// How long a pig that has come down stands on the ground before it has landed.
constexpr double LANDED_TIME = 0.05;

bool number(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// Takes a trailing flag letter off the word's rest.
bool flag(std::string& rest, char letter) {
    if (rest.empty() || rest.back() != letter)
        return false;
    rest.pop_back();
    return true;
}

// The pig's moves on the ground it stands on (or in the area it is in): on the ground, on ice, in
// water or in mud.
const Pig::Movement& movesOf(const Pig& pig) { return Pig::movementFor(Hazard::typeOf(pig.dangerArea())); }

bool isLive(GameController& level, const Apple* apple) {
    for (BasicLink* node = level.appleList->firstChild; node; node = node->next)
        if (static_cast<const Apple*>(static_cast<QelBase*>(node)) == apple)
            return !apple->pendingDelete;
    return false;
}

// The steps written as one letter, counted (a number after the letter) or not.
const struct Form {
    char letter;
    PlanHands::Kind kind;
    bool counted;
} FORMS[] = {
    {'+', PlanHands::Kind::More, true},    {'.', PlanHands::Kind::Wait, true},  {'_', PlanHands::Kind::Land, false},
    {'C', PlanHands::Kind::Carry, false},  {'U', PlanHands::Kind::Use, false},  {'#', PlanHands::Kind::Apples, true},
    {'W', PlanHands::Kind::Settle, false}, {'H', PlanHands::Kind::Home, false}, {'S', PlanHands::Kind::Sweet, true},
    {'~', PlanHands::Kind::Lift, false},   {'@', PlanHands::Kind::Flight, true}};

} // namespace

bool PlanHands::parse(const std::string& text, std::string& error) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        Step step{};
        const char first = word[0];
        std::string rest = word.substr(1);
        bool ok = true;
        switch (first) {
        case '>':
        case '<':
            step.kind = first == '>' ? Kind::WalkRight : Kind::WalkLeft;
            step.climb = flag(rest, '^');
            step.use = flag(rest, 'u');
            ok = number(rest, step.value);
            break;
        case 'r':
        case 'l':
            step.kind = first == 'r' ? Kind::HoldRight : Kind::HoldLeft;
            step.use = flag(rest, 'u');
            ok = number(rest, step.value);
            break;
        case '^':
            step.kind = rest == "^" ? Kind::TopJump : Kind::Jump;
            step.value = 1.0f;
            ok = rest.empty() || rest == "^" || (number(rest, step.value) && step.value >= 1.0f);
            break;
        case 'P':
        case 'A':
        case 'B':
            step.kind = first == 'P' ? Kind::Push : Kind::Shake;
            step.butt = first == 'B';
            step.all = first == 'P' && flag(rest, '*');
            step.near = !rest.empty();
            ok = rest.empty() || number(rest, step.value);
            break;
        case 'F':
        case 'N':
        case 'G':
            step.kind = first == 'G' ? Kind::Geyser : Kind::Creature;
            step.coming = first == 'N';
            step.near = !rest.empty();
            if (const size_t colon = rest.find(':'); first == 'N' && colon != std::string::npos) {
                // NX:D: done already once the creature, coming, is within D of X.
                ok = number(rest.substr(0, colon), step.value) && number(rest.substr(colon + 1), step.within) &&
                     step.within > 0.0f;
                break;
            }
            ok = rest.empty() || number(rest, step.value);
            break;
        case '=':
            // =<controls><frames>: those controls held for so many frames, e.g. "=LU12".
            step.kind = Kind::Hold;
            while (!rest.empty() && std::isupper(static_cast<unsigned char>(rest[0]))) {
                const size_t at = std::string("LRJCU").find(rest[0]);
                if (at == std::string::npos)
                    break;
                step.held |= 1u << at;
                rest.erase(0, 1);
            }
            ok = step.held && number(rest, step.value) && step.value >= 1.0f;
            break;
        default: {
            // The steps of one letter, with a number after it or nothing.
            const auto form =
                std::find_if(std::begin(FORMS), std::end(FORMS), [&](const Form& f) { return f.letter == first; });
            if (form == std::end(FORMS)) {
                ok = false;
                break;
            }
            step.kind = form->kind;
            ok = form->counted ? number(rest, step.value) : rest.empty();
        }
        }
        if (!ok) {
            error = "'" + word + "' is no step of a plan";
            return false;
        }
        step.word = word;
        steps.push_back(step);
    }
    return true;
}

int PlanHands::framesOf(double seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds / frameStep)));
}

int PlanHands::counted(float sixtieths) const { return framesOf(static_cast<double>(sixtieths) * PLAN_FRAME); }

unsigned PlanHands::controls(int, GameController& level) {
    const Pig& pig = *static_cast<const Pig*>(level.findPig());
    // Stuck: one direction held in each of the last frames, and the pig, on the ground, has
    // got hardly anywhere in them (against a wall it rocks to and fro).
    // A pig still turning round is not stuck.
    const unsigned direction = previous & (LEFT | RIGHT);
    const float speed = pig.velocity.x * (direction == LEFT ? -1.0f : 1.0f);
    if (!direction || direction != heldDirection || speed < -STILL_SPEED)
        lastPlaces.clear();
    heldDirection = direction;
    lastPlaces.push_back({pig.physPoint.position.x, speed});
    const size_t stuckPlaces = static_cast<size_t>(framesOf(STUCK_TIME)) + 1;
    while (lastPlaces.size() > stuckPlaces)
        lastPlaces.pop_front();
    // A pig still gathering speed is not stuck, however little way it made: on ice it takes
    // many frames to get going. Against a wall its speed stays where it was.
    const float gathered = lastPlaces.back().speed - lastPlaces.front().speed;
    const float window = static_cast<float>(stuckPlaces - 1) * static_cast<float>(frameStep);
    const float gathering = GATHERING_SHARE * movesOf(pig).acceleration * window;
    stuck = pig.groundSegment.get() && lastPlaces.size() == stuckPlaces &&
            std::fabs(lastPlaces.back().x - lastPlaces.front().x) < STUCK_DISTANCE && gathered < gathering;
    while (next < steps.size()) {
        bool done = false;
        const unsigned controls = hold(steps[next], level, done);
        if (!done) {
            ++stepFrames;
            previous = controls;
            return controls;
        }
        ++next;
        stepFrames = 0;
    }
    previous = 0;
    return 0;
}

unsigned PlanHands::hold(Step& step, GameController& level, bool& done) {
    const Pig* pig = static_cast<const Pig*>(level.findPig());
    const float x = pig->physPoint.position.x;
    const unsigned use = step.use ? USE : 0u;
    switch (step.kind) {
    case Kind::WalkRight: done = x >= step.value; return walk(RIGHT, *pig, step.climb) | use;
    case Kind::WalkLeft: done = x <= step.value; return walk(LEFT, *pig, step.climb) | use;
    case Kind::HoldRight: done = stepFrames >= counted(step.value); return RIGHT | use;
    case Kind::HoldLeft: done = stepFrames >= counted(step.value); return LEFT | use;
    case Kind::Jump: done = stepFrames >= counted(step.value); return previous | JUMP;
    case Kind::TopJump: {
        // Rising (and in the step's first frame, which lets go of a jump held before), what the
        // step before held; at the top of the flight a jump for one frame.
        const unsigned held = previous & ~JUMP;
        done = stepFrames > 0 && (previous & JUMP);
        if (done)
            return 0;
        return stepFrames == 0 || (pig->velocity.y > 0.0f && stepFrames < framesOf(LANDING_TIME)) ? held : held | JUMP;
    }
    case Kind::More: done = stepFrames >= counted(step.value); return previous & ~JUMP;
    case Kind::Wait: done = stepFrames >= counted(step.value); return 0;
    case Kind::Land: done = pig->groundSegment.get() != nullptr || stepFrames >= framesOf(LANDING_TIME); return 0;
    case Kind::Carry: done = stepFrames >= 1; return CARRY;
    case Kind::Use: done = stepFrames >= 1; return USE;
    case Kind::Apples:
        done = level.levelStats.applesGot + level.levelStats.bonusApplesGot >= static_cast<int>(step.value);
        return 0;
    case Kind::Settle:
        if (stepFrames == 0)
            applePlaces.clear(), settledFrames = 0;
        settledFrames = settled(level) ? settledFrames + 1 : 0;
        done = settledFrames >= framesOf(SETTLE_TIME) || stepFrames >= framesOf(SETTLE_WAIT_TIME);
        return 0;
    case Kind::Push: return push(step, level, done);
    case Kind::Shake: return shake(step, level, done);
    case Kind::Sweet: return sweet(step, level, done);
    case Kind::Lift: return lift(level, done);
    case Kind::Flight: return flight(step, level, done);
    case Kind::Creature: return creature(step, level, done);
    case Kind::Geyser: return geyser(step, level, done);
    case Kind::Hold: done = stepFrames >= counted(step.value); return step.held;
    case Kind::Home: {
        const float to = level.findHouse()->position.x - x;
        if (std::fabs(to) <= HOME_DISTANCE) {
            // Home: the rest of the plan is waiting for the piglets, which takes no key.
            next = steps.size();
            done = true;
            return 0;
        }
        return (to > 0.0f ? RIGHT : LEFT) | USE;
    }
    }
    done = true;
    return 0;
}

unsigned PlanHands::walk(unsigned toward, const Pig& pig, bool climbs) {
    if (stepFrames == 0 || toward != walkToward)
        wall = 0.0f, backing = 0;
    walkToward = toward;
    if (!climbs)
        return toward;
    const unsigned back = toward == RIGHT ? LEFT : RIGHT;
    const float x = pig.physPoint.position.x;
    const Pig::Movement& moves = movesOf(pig);
    // Wading, the pig climbs a bank by jump after jump where it stands.
    if (pig.pDangerArea.get() && &moves != &Pig::movementFor(DangerArea::AREA_NONE) &&
        &moves != &Pig::movementFor(DangerArea::AREA_SLIPPERY))
        return toward | (stuck && !(previous & JUMP) ? JUMP : 0u);
    // A run-up jump reaches the top of its flight at the wall.
    const float runUp = moves.maxSpeed * moves.jumpSpeed / -moves.gravity;
    if (stuck && !backing) {
        // Against a wall, or on the foot of a slope too steep to jump from: back off for a run-up
        // and jump at the wall from it.
        wall = x;
        backing = static_cast<int>((runUp + RUN_UP_ROOM) / moves.maxSpeed / frameStep);
    }
    if (backing > 0) {
        --backing;
        return back;
    }
    const bool onGround = pig.groundSegment.get() != nullptr;
    const float speed = toward == RIGHT ? pig.velocity.x : -pig.velocity.x;
    if (wall != 0.0f && onGround && std::fabs(wall - x) <= runUp && speed > RUN_UP_SPEED * moves.maxSpeed &&
        !(previous & JUMP)) {
        wall = 0.0f;
        return toward | JUMP;
    }
    return toward;
}

const Apple* PlanHands::nearestApple(const Step& step, GameController& level, bool hanging) const {
    const Pig* pig = static_cast<const Pig*>(level.findPig());
    const V3 at = step.near ? V3(step.value, pig->physPoint.position.y, 0.0f) : pig->physPoint.position;
    const Apple* found = nullptr;
    float nearest = 1e9f;
    for (BasicLink* node = level.appleList->firstChild; node; node = node->next) {
        const Apple* apple = static_cast<const Apple*>(static_cast<QelBase*>(node));
        const float d = std::fabs(apple->physPoint.position.x - at.x) + std::fabs(apple->physPoint.position.y - at.y);
        // A shake goes for a hanging apple near where it names: one gone from there already
        // (shaken down by an earlier step) is not looked for far away.
        const bool wanted = hanging
                                ? apple->bResting && !apple->bSpoiled && !apple->pSlot &&
                                      (!step.near || std::fabs(apple->physPoint.position.x - step.value) < NAMED_APPLE)
                                : apple->isLoose();
        if (!apple->pendingDelete && wanted && d < nearest) {
            nearest = d;
            found = apple;
        }
    }
    return found;
}

unsigned PlanHands::shake(const Step& step, GameController& level, bool& done) {
    const Pig& pig = *static_cast<const Pig*>(level.findPig());
    if (stepFrames == 0) {
        target = nearestApple(step, level, true);
        approach = 0;
    }
    // A hanging apple the pig's head meets drops from where it hung.
    if (!isLive(level, target) || !target->bResting || stepFrames > framesOf(SHAKE_TIME)) {
        done = true;
        return 0;
    }
    // Shaken, the pig meets it falling, so that it drops behind the pig; butted, the pig meets it
    // rising, and it drops onto the pig's back, which throws it on the way the pig runs.
    return leap(target->physPoint.position, pig, !step.butt, 0u);
}

unsigned PlanHands::sweet(const Step& step, GameController& level, bool& done) {
    const Pig& pig = *static_cast<const Pig*>(level.findPig());
    const Sweet* wanted = nullptr;
    for (BasicLink* node = level.sweetList->firstChild; node; node = node->next) {
        const Sweet* sweet = static_cast<const Sweet*>(static_cast<QelBase*>(node));
        if (stepFrames == 0 && !sweet->pendingDelete && !sweet->bHidden &&
            std::fabs(sweet->refPosition.x - step.value) < NAMED_APPLE &&
            (!wanted || std::fabs(sweet->refPosition.x - step.value) < std::fabs(wanted->refPosition.x - step.value)))
            wanted = sweet;
        if (stepFrames > 0 && sweet == targetSweet && !sweet->pendingDelete)
            wanted = sweet;
    }
    if (stepFrames == 0) {
        targetSweet = wanted;
        approach = 0;
    }
    if (!wanted || stepFrames > framesOf(SHAKE_TIME)) {
        done = true;
        return 0;
    }
    return leap(wanted->refPosition, pig, false, 0u);
}

unsigned PlanHands::leap(const V3& point, const Pig& pig, bool falling, unsigned way) {
    // The pig runs at the point from the side it stands on and jumps so that its body meets it;
    // a pig that stands too near backs off for a run-up.
    const V3 at = pig.physPoint.position;
    const Pig::Movement& moves = movesOf(pig);
    const float g = -moves.gravity;
    // When the centre comes within reach under the point, rising or (for a falling leap, which
    // lands the sooner after it) falling; at the top of the jump for a point that high or higher.
    const float centre = pig.position.y - at.y;
    const float rise = std::max(point.y - at.y - centre - HEAD_REACH, 0.0f);
    const float peak = moves.jumpSpeed * moves.jumpSpeed / (2.0f * g);
    const float spare = rise >= peak ? 0.0f : std::sqrt(moves.jumpSpeed * moves.jumpSpeed - 2.0f * g * rise);
    const float time = (moves.jumpSpeed + (falling ? spare : -spare)) / g;
    const float jumpAt = moves.maxSpeed * time;
    const float runUp = jumpAt + RUN_UP_ROOM + moves.maxSpeed * moves.maxSpeed / moves.acceleration;
    const bool onGround = pig.groundSegment.get() != nullptr;
    // The way the pig runs at the point: from where it stands, unless the step asks for a way.
    const unsigned fromHere = at.x < point.x ? RIGHT : LEFT;
    const unsigned run = way ? way : fromHere;
    // How far the pig stands before the point on its run (negative past it).
    const float before = (point.x - at.x) * (run == RIGHT ? 1.0f : -1.0f);
    if (onGround && (run != approach || before < 0.5f * jumpAt))
        approach = 0;
    if (!approach) {
        // A run-up starts on the ground.
        if (!onGround)
            return 0;
        if (before < runUp)
            return walk(run == RIGHT ? LEFT : RIGHT, pig, true);
        approach = run;
    }
    const float speed = approach == RIGHT ? pig.velocity.x : -pig.velocity.x;
    if (onGround && before <= speed * time && !(previous & JUMP))
        return approach | JUMP;
    return walk(approach, pig, true);
}

unsigned PlanHands::lift(GameController& level, bool& done) {
    const Pig& pig = *static_cast<const Pig*>(level.findPig());
    const HullSegment* ground = pig.groundSegment.get();
    const Platform* riding = nullptr;
    if (ground && ground->pHull && ground->pHull->pRef.get())
        riding = dynamic_cast<const Platform*>(ground->pHull->pRef.get());
    const auto atEnd = [](const Platform* p) { return p->pathAlpha <= 0.0f || p->pathAlpha >= 1.0f; };
    if (stepFrames == 0) {
        liftMoved = false;
        liftBoarded = riding != nullptr;
    }
    if (stepFrames > framesOf(LIFT_TIME)) {
        done = true;
        return 0;
    }
    if (riding) {
        // Boarding one that waits for a switch's first use, the step is done once aboard: the
        // plan's next steps work the switch, and a "~" after them, begun aboard, rides it.
        if (!riding->bActivated && !liftBoarded) {
            done = true;
            return 0;
        }
        // Riding: until the platform has travelled and come to rest at the other end.
        liftMoved = liftMoved || !atEnd(riding);
        done = liftMoved && atEnd(riding);
        return 0;
    }
    // Not on it yet: the nearest platform, once it rests at the end of its way nearer the pig,
    // is boarded with a jump, steering in the air to land on its middle.
    const Platform* nearest = nullptr;
    float distance = 1e9f;
    for (BasicLink* node = level.objectList->firstChild; node; node = node->next)
        if (const Platform* platform = dynamic_cast<const Platform*>(static_cast<QelBase*>(node))) {
            const float d = std::fabs(platform->position.x - pig.physPoint.position.x);
            if (d < distance)
                distance = d, nearest = platform;
        }
    if (!nearest || !nearest->pPath.get()) {
        done = true;
        return 0;
    }
    BezierPath* path = const_cast<Platform*>(nearest)->pPath.get();
    const V3 at = pig.physPoint.position;
    const auto distance2 = [&](const V3& p) { return (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y); };
    const bool nearStart = distance2(path->position + path->evaluate(0.0f, nullptr)) <=
                           distance2(path->position + path->evaluate(1.0f, nullptr));
    const bool waiting = nearStart ? nearest->pathAlpha <= 0.0f : nearest->pathAlpha >= 1.0f;
    const bool onGround = ground != nullptr;
    if (onGround && !waiting)
        return 0;
    const float dx = nearest->position.x - at.x;
    const unsigned toward = dx > 0.0f ? RIGHT : LEFT;
    const float halfWidth = nearest->pSkin ? nearest->pSkin->width * 0.5f : 0.0f;
    // The jump starts clear of the platform's side, straight up, and steers over it once the
    // feet have risen above its top.
    if (onGround) {
        if (std::fabs(dx) < halfWidth + pig.radius)
            return toward == RIGHT ? LEFT : RIGHT;
        if (std::fabs(pig.velocity.x) > STILL_SPEED)
            return 0;
        return previous & JUMP ? 0u : JUMP;
    }
    if (at.y < nearest->position.y + LIFT_CLEARANCE)
        return 0;
    const float braking = pig.velocity.x * pig.velocity.x / (2.0f * movesOf(pig).acceleration);
    if (std::fabs(dx) < STAND_NEAR)
        return 0;
    if (pig.velocity.x * dx > 0.0f && std::fabs(dx) <= braking)
        return toward == RIGHT ? LEFT : RIGHT;
    return toward;
}

unsigned PlanHands::creature(const Step& step, GameController& level, bool& done) {
    const Pig& pig = *static_cast<const Pig*>(level.findPig());
    const float pigX = pig.physPoint.position.x;
    const float from = step.near ? step.value : pigX;
    if (stepFrames == 0) {
        // The creature that walks nearest the place, chosen once: a bear, a hedgehog, a bee,
        // anything that travels a path and is no platform.
        targetCreature = nullptr;
        float nearest = 1e9f;
        for (BasicLink* node = level.objectList->firstChild; node; node = node->next) {
            const PathFollower* walker = dynamic_cast<const PathFollower*>(static_cast<QelBase*>(node));
            if (!walker || dynamic_cast<const Platform*>(walker) || !walker->pPath.get())
                continue;
            const float d = std::fabs(walker->pathPosition.x - from);
            if (d < nearest)
                nearest = d, targetCreature = walker;
        }
        creatureDistance = 0.0f;
        creatureWalking = false;
    }
    if (!targetCreature || stepFrames > framesOf(CREATURE_TIME)) {
        done = true;
        return 0;
    }
    // Done in the frame the creature, having walked away from the pig, stops doing so: it rests
    // or turns at the end of its beat further away. One that stands or comes towards the pig
    // when the wait begins is waited for until it has walked off. Waiting for it to come near,
    // the same with the ways swapped: done when it rests or turns at the nearer end.
    const float distance = std::fabs(targetCreature->pathPosition.x - pigX);
    // A creature that turns sways a little on the spot: a walk counts once it has gone some way.
    const bool walking = stepFrames > 0 && (step.coming ? distance < creatureDistance : distance > creatureDistance);
    if (!creatureWalking)
        creatureSetOff = distance;
    done = creatureWalking && !walking && std::fabs(distance - creatureSetOff) > CREATURE_WALK;
    // Coming to within its reach of the place: the pig sets off that much before it gets there.
    if (step.within > 0.0f && walking && std::fabs(targetCreature->pathPosition.x - step.value) <= step.within)
        done = true;
    creatureWalking = walking;
    creatureDistance = distance;
    return 0;
}

bool PlanHands::settled(GameController& level) {
    // An apple lying on the ground keeps the velocity it came with: still is what moved no way
    // since the frame before.
    std::vector<ApplePlace> places;
    bool still = true;
    for (BasicLink* node = level.appleList->firstChild; node; node = node->next) {
        const Apple* apple = static_cast<const Apple*>(static_cast<QelBase*>(node));
        if (apple->pendingDelete || !apple->isLoose())
            continue;
        const V3 at = apple->physPoint.position;
        places.push_back({apple, at.x, at.y});
        const auto before =
            std::find_if(applePlaces.begin(), applePlaces.end(), [&](const ApplePlace& p) { return p.apple == apple; });
        if (before == applePlaces.end() ||
            std::hypot(at.x - before->x, at.y - before->y) > STILL_APPLE * static_cast<float>(frameStep))
            still = false;
    }
    applePlaces = std::move(places);
    if (!still)
        return false;
    // A frog reaching for an apple, or pulling one in, is not done with it yet.
    for (BasicLink* node = level.objectList->firstChild; node; node = node->next)
        if (const Frog* frog = dynamic_cast<const Frog*>(static_cast<QelBase*>(node));
            frog && (frog->state == Frog::STATE_ATTACK || frog->state == Frog::STATE_SWALLOW))
            return false;
    return true;
}

unsigned PlanHands::geyser(const Step& step, GameController& level, bool& done) {
    const float from = step.near ? step.value : static_cast<const Pig*>(level.findPig())->physPoint.position.x;
    if (stepFrames == 0) {
        // The geyser nearest the place, chosen once.
        targetGeyser = nullptr;
        float nearest = 1e9f;
        for (BasicLink* node = level.objectList->firstChild; node; node = node->next)
            if (const Geyser* geyser = dynamic_cast<const Geyser*>(static_cast<QelBase*>(node))) {
                const float d = std::fabs(geyser->position.x - from);
                if (d < nearest)
                    nearest = d, targetGeyser = geyser;
            }
        geyserErupting = false;
    }
    if (!targetGeyser || stepFrames > framesOf(GEYSER_TIME)) {
        done = true;
        return 0;
    }
    // Done in the frame its eruption has ended: the pig has the whole rest to pass. One that
    // rests when the wait begins is waited for through its next eruption.
    const bool erupting = targetGeyser->state == Geyser::STATE_ERUPTING;
    done = geyserErupting && !erupting;
    geyserErupting = erupting;
    return 0;
}

unsigned PlanHands::push(const Step& step, GameController& level, bool& done) {
    const Pig* pig = static_cast<const Pig*>(level.findPig());
    const V3 at = pig->physPoint.position;
    // Once the level has all the apples it asks for, no more are pushed.
    const LevelStats& stats = level.levelStats;
    const bool pushing =
        stepFrames > 0 && isLive(level, target) && !target->bSpoiled && targetFrames <= framesOf(PUSH_TIME);
    if (stats.applesGot >= stats.applesTotal || (!pushing && stepFrames > 0 && !step.all)) {
        done = true;
        return 0;
    }
    if (!pushing) {
        // The next apple (for a step that pushes them all, until the level has enough).
        target = nearestApple(step, level, false);
        circling = false;
        targetFrames = 0;
        if (!target) {
            done = true;
            return 0;
        }
    }
    ++targetFrames;
    const float house = level.findHouse()->position.x;
    const V3 apple = target->physPoint.position;
    const float towards = house > apple.x ? 1.0f : -1.0f;
    const unsigned home = towards > 0.0f ? RIGHT : LEFT;
    const unsigned away = towards > 0.0f ? LEFT : RIGHT;
    // How far the pig stands along the way home from the apple: negative behind it.
    const float ahead = (at.x - apple.x) * towards;
    if (circling && ahead < -BEHIND_APPLE)
        circling = false;
    else if (!circling && ahead > PAST_APPLE)
        circling = true;
    const bool onGround = pig->groundSegment.get() != nullptr;
    const bool high = apple.y - at.y > HIGH_APPLE;
    // An apple flying over the pig is waited for behind it, where it comes down before the pig.
    if (high && !target->groundSegment.get() && std::fabs(ahead) < BEHIND_APPLE) {
        const float wait = -0.5f * BEHIND_APPLE - ahead;
        return std::fabs(wait) < STAND_NEAR ? 0u : walk(wait > 0.0f ? home : away, *pig, true);
    }
    if (!circling) {
        // An apple at the foot of a drop just ahead: the pig steps off slowly, to come down on it
        // rather than fly over it.
        const float speed = pig->velocity.x * towards;
        if (apple.y < at.y - LEVEL_APPLE && ahead > -2.0f * BEHIND_APPLE && speed > GENTLE_SPEED)
            return USE;
        // An apple that the push has rolled part way up a step too steep for the pig, and that
        // rolls back to its foot whenever the pig backs off for a run-up: the pig jumps where it
        // stands and kicks it up and over the step while it lies above the pig's middle.
        const V3 middle = pig->position;
        const float over = (apple.x - middle.x) * towards;
        const float appleSpeed = std::hypot(target->velocity.x, target->velocity.y);
        if (apple.y > middle.y + LIFT_ABOVE && apple.y - at.y < LIFT_HIGHEST && over > 0.0f && over < LIFT_REACH &&
            appleSpeed < LIFT_APPLE_SPEED && speed < LIFT_HELD_BACK * movesOf(*pig).maxSpeed &&
            std::fabs(house - apple.x) > LIFT_HOUSE_ROOM) {
            if (onGround)
                return previous & JUMP ? home : home | JUMP;
            if (pig->velocity.y > 0.0f)
                return home;
        }
        return walk(home, *pig, true) | USE;
    }
    // Round to the apple's back: under it while it flies high, over it when it lies close.
    const bool close = ahead < OVER_APPLE && ahead > -PAST_APPLE && std::fabs(apple.y - at.y) < LEVEL_APPLE;
    return walk(away, *pig, true) | (onGround && close && !high && !(previous & JUMP) ? JUMP : 0u);
}

unsigned PlanHands::flight(const Step& step, GameController& level, bool& done) {
    const Pig& pig = *static_cast<const Pig*>(level.findPig());
    const float x = pig.physPoint.position.x;
    if (stepFrames == 0)
        flightWay = step.value >= x ? RIGHT : LEFT, groundFrames = 0;
    const float ahead = (step.value - x) * (flightWay == RIGHT ? 1.0f : -1.0f);
    if (pig.groundSegment.get()) {
        // On the ground short of X the pig walks on, to the edge it flies from or to the X it
        // lands short of; on the ground at X or past it, it has come down, once it no longer
        // bounces off the ground (a jump pressed in a bounce is lost).
        ++groundFrames;
        done = ahead <= STAND_NEAR && groundFrames >= framesOf(LANDED_TIME);
        return done || ahead <= STAND_NEAR ? 0u : flightWay;
    }
    groundFrames = 0;
    return steerFlight(step, level, flightWay);
}

unsigned PlanHands::steerFlight(const Step& step, GameController& level, unsigned way) {
    const Pig& pig = *static_cast<const Pig*>(level.findPig());
    const float h = static_cast<float>(frameStep);
    const float sign = way == RIGHT ? 1.0f : -1.0f;
    // The umbrella slows the fall only (and not in water or mud): rising, the pig flies as it
    // would without it.
    const Pig::Movement& moves = movesOf(pig);
    const bool floats = pig.bHasUmbrella && !pig.dangerArea();
    const V3 centre = pig.boundsCenter;
    const float vx = pig.velocity.x;
    // The height of the pig's middle in each frame to come, were no jump pressed.
    const int flightFrames = framesOf(FLIGHT_TIME);
    heights.resize(static_cast<size_t>(flightFrames));
    {
        float y = centre.y;
        float vy = pig.velocity.y;
        for (int k = 0; k < flightFrames; ++k) {
            vy += (vy <= 0.0f && floats ? Pig::UMBRELLA_MOVEMENT.gravity : moves.gravity) * h;
            y += vy * h;
            heights[k] = y;
        }
    }
    // The speed to hold: the one that meets the nearest sweet ahead that can still be met, as soon
    // as it can; with none, the one that comes to rest over X.
    bool aimed = false;
    float wanted = 0.0f;
    float nearest = 1e9f;
    for (BasicLink* node = level.sweetList->firstChild; node; node = node->next) {
        const Sweet* sweet = static_cast<const Sweet*>(static_cast<QelBase*>(node));
        if (sweet->pendingDelete || sweet->bHidden)
            continue;
        const float reach =
            pig.boundsRadius * pig.collisionSensitivity + sweet->boundsRadius * sweet->collisionSensitivity;
        const V3 at = sweet->boundsCenter;
        const float before = (at.x - centre.x) * sign;
        if (before < -reach * SWEET_AIM || (at.x - step.value) * sign > reach || before >= nearest)
            continue;
        bool met = false;
        float speed = 0.0f;
        for (int k = 0; k < flightFrames; ++k) {
            if (std::fabs(heights[k] - at.y) > reach * SWEET_AIM)
                continue;
            const float need = (at.x - centre.x) / (static_cast<float>(k + 1) * h);
            if (std::fabs(need) > moves.maxSpeed)
                continue;
            // The soonest meeting: a float sinks the faster the longer it lasts, and the
            // sweets after this one are the easier to reach the further on the pig is.
            if (!met || need * sign > speed * sign)
                speed = need, met = true;
        }
        if (met)
            aimed = true, wanted = speed, nearest = before;
    }
    if (!aimed) {
        const float dx = step.value - pig.physPoint.position.x;
        wanted = std::copysign(std::min(moves.maxSpeed, std::sqrt(2.0f * moves.acceleration * std::fabs(dx))), dx);
    }
    const float nudge = 0.5f * moves.acceleration * h;
    if (vx < wanted - nudge)
        return RIGHT;
    if (vx > wanted + nudge)
        return LEFT;
    return 0;
}

} // namespace playroute
