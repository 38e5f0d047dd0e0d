#include "PlanHands.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "game/pig/Apple.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "object/BasicLink.h"

namespace playroute {

namespace {

constexpr unsigned bit(levelgen::Control control) { return 1u << static_cast<unsigned>(control); }

// How near the house's centre the pig stops, and how long a landing is waited for at most.
constexpr float HOME_DISTANCE = 15.0f;
constexpr int LANDING_FRAMES = 240;
// How long a push may take at most.
constexpr int PUSH_FRAMES = 1800;

bool number(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

} // namespace

bool PlanHands::parse(const std::string& text, std::string& error) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        Step step{Kind::Wait};
        const char first = word[0];
        std::string rest = word.substr(1);
        bool ok = true;
        switch (first) {
        case '>':
        case '<':
            step.kind = first == '>' ? Kind::WalkRight : Kind::WalkLeft;
            if (!rest.empty() && rest.back() == '^') {
                step.climb = true;
                rest.pop_back();
            }
            if (!rest.empty() && rest.back() == 'u') {
                step.use = true;
                rest.pop_back();
            }
            ok = number(rest, step.value);
            break;
        case 'r':
        case 'l':
            step.kind = first == 'r' ? Kind::HoldRight : Kind::HoldLeft;
            if (!rest.empty() && rest.back() == 'u') {
                step.use = true;
                rest.pop_back();
            }
            ok = number(rest, step.value);
            break;
        case '^':
            step.kind = Kind::Jump;
            step.value = 1.0f;
            ok = rest.empty() || (number(rest, step.value) && step.value >= 1.0f);
            break;
        case '+':
            step.kind = Kind::More;
            ok = number(rest, step.value);
            break;
        case '.':
            step.kind = Kind::Wait;
            ok = number(rest, step.value);
            break;
        case '_':
            step.kind = Kind::Land;
            ok = rest.empty();
            break;
        case 'C':
            step.kind = Kind::Carry;
            ok = rest.empty();
            break;
        case 'U':
            step.kind = Kind::Use;
            ok = rest.empty();
            break;
        case '#':
            step.kind = Kind::Apples;
            ok = number(rest, step.value);
            break;
        case 'H':
            step.kind = Kind::Home;
            ok = rest.empty();
            break;
        case 'P':
            step.kind = Kind::Push;
            ok = rest.empty();
            break;
        default: ok = false;
        }
        if (!ok) {
            error = "'" + word + "' is no step of a plan";
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

unsigned PlanHands::controls(int, GameController& level) {
    while (next < steps.size()) {
        bool done = false;
        const unsigned held = hold(steps[next], level, done);
        if (!done) {
            ++stepFrames;
            previous = held;
            return held;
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
    const unsigned use = step.use ? bit(levelgen::Control::Use) : 0u;
    switch (step.kind) {
    case Kind::WalkRight: done = x >= step.value; return bit(levelgen::Control::Right) | use | climb(step, *pig);
    case Kind::WalkLeft: done = x <= step.value; return bit(levelgen::Control::Left) | use | climb(step, *pig);
    case Kind::HoldRight: done = stepFrames >= static_cast<int>(step.value); return bit(levelgen::Control::Right) | use;
    case Kind::HoldLeft: done = stepFrames >= static_cast<int>(step.value); return bit(levelgen::Control::Left) | use;
    case Kind::Jump: done = stepFrames >= static_cast<int>(step.value); return previous | bit(levelgen::Control::Jump);
    case Kind::More: done = stepFrames >= static_cast<int>(step.value); return previous & ~bit(levelgen::Control::Jump);
    case Kind::Wait: done = stepFrames >= static_cast<int>(step.value); return 0;
    case Kind::Land: done = pig->groundSegment.get() != nullptr || stepFrames >= LANDING_FRAMES; return 0;
    case Kind::Carry: done = stepFrames >= 1; return bit(levelgen::Control::Carry);
    case Kind::Use: done = stepFrames >= 1; return bit(levelgen::Control::Use);
    case Kind::Apples:
        done = level.levelStats.applesGot + level.levelStats.bonusApplesGot >= static_cast<int>(step.value);
        return 0;
    case Kind::Push: return push(level, done);
    case Kind::Home: {
        const float to = level.findHouse()->position.x - x;
        if (std::fabs(to) <= HOME_DISTANCE) {
            // Home: the rest of the plan is waiting for the piglets, which takes no key.
            next = steps.size();
            done = true;
            return 0;
        }
        return (to > 0.0f ? bit(levelgen::Control::Right) : bit(levelgen::Control::Left)) | bit(levelgen::Control::Use);
    }
    }
    done = true;
    return 0;
}

unsigned PlanHands::climb(const Pig& pig) const {
    // A pig that stands against a wall while it should walk jumps up it.
    const bool onGround = pig.groundSegment.get() != nullptr;
    return onGround && std::fabs(pig.velocity.x) < 30.0f && stepFrames > 5 ? bit(levelgen::Control::Jump) : 0u;
}

unsigned PlanHands::climb(const Step& step, const Pig& pig) const {
    // A jump is a press: held on, it jumps once, so a climbing walk presses and releases it in
    // turns for as long as the pig stays stuck.
    return step.climb && (stepFrames / 4) % 2 == 0 ? climb(pig) : 0u;
}

unsigned PlanHands::push(GameController& level, bool& done) {
    const Pig* pig = static_cast<const Pig*>(level.findPig());
    const V3 at = pig->physPoint.position;
    if (stepFrames == 0) {
        target = nullptr;
        circling = false;
        float nearest = 1e9f;
        for (BasicLink* node = level.appleList->firstChild; node; node = node->next) {
            const Apple* apple = static_cast<const Apple*>(static_cast<QelBase*>(node));
            const float d =
                std::fabs(apple->physPoint.position.x - at.x) + std::fabs(apple->physPoint.position.y - at.y);
            if (!apple->pendingDelete && apple->isLoose() && d < nearest) {
                nearest = d;
                target = apple;
            }
        }
    }
    bool alive = false;
    for (BasicLink* node = level.appleList->firstChild; node && !alive; node = node->next)
        alive = static_cast<const Apple*>(static_cast<QelBase*>(node)) == target && !target->pendingDelete &&
                !target->bSpoiled;
    // Once the level has all the apples it asks for, no more are pushed.
    const LevelStats& stats = level.levelStats;
    if (!alive || stepFrames > PUSH_FRAMES || stats.applesGot >= stats.applesTotal) {
        done = true;
        return 0;
    }
    const float house = level.findHouse()->position.x;
    const float apple = target->physPoint.position.x;
    const float towards = house > apple ? 1.0f : -1.0f;
    const unsigned home = towards > 0.0f ? bit(levelgen::Control::Right) : bit(levelgen::Control::Left);
    const unsigned away = towards > 0.0f ? bit(levelgen::Control::Left) : bit(levelgen::Control::Right);
    // How far the pig stands along the way home from the apple: negative behind it.
    const float ahead = (at.x - apple) * towards;
    if (circling && ahead < -80.0f)
        circling = false;
    else if (!circling && ahead > 30.0f)
        circling = true;
    const bool onGround = pig->groundSegment.get() != nullptr;
    const unsigned up = climb(*pig);
    if (!circling)
        return home | bit(levelgen::Control::Use) | up;
    // Round to the apple's back, over it when it is close.
    return away | up | (onGround && ahead < 130.0f && ahead > -40.0f ? bit(levelgen::Control::Jump) : 0u);
}

} // namespace playroute
