#include "PlayFirstLevel.h"

#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/pig/Apple.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"

namespace u3test {

namespace {

void setControl(int control, bool down) {
    const int key = global->hst.keys[2 * control];
    if (key > 0 && key < key::KEY_COUNT)
        qel->input->keys[key] = down ? 1 : 0;
}

bool onGround(Pig* pig) { return pig->groundSegment.get() != nullptr; }

} // namespace

std::vector<Apple*> FirstLevelScript::freeApples(GameController& level) {
    std::vector<Apple*> apples;
    for (BasicLink* node = level.appleList->firstChild; node; node = node->next) {
        QelBase* object = static_cast<QelBase*>(node);
        if (object->pendingDelete || !IS_KIND_OF(object, Apple))
            continue;
        Apple* apple = static_cast<Apple*>(object);
        if (!apple->bSpoiled && !apple->pSlot)
            apples.push_back(apple);
    }
    return apples;
}

void FirstLevelScript::hold(int direction, bool jump, bool use) {
    setControl(HSTblock::CONTROL_LEFT, direction < 0);
    setControl(HSTblock::CONTROL_RIGHT, direction > 0);
    // A jump is a press: the key must have been up in the frame before.
    const bool jumpDown = jump && !jumpWasDown;
    setControl(HSTblock::CONTROL_UP, jumpDown);
    jumpWasDown = jumpDown;
    setControl(HSTblock::CONTROL_FIRE, use);
    useWasDown = use;
    if (direction != heldDirection) {
        heldDirection = direction;
        progressTime = time;
    }
}

void FirstLevelScript::steer(MyRootObject& world, double dt) {
    GameController& level = *world.gameController;
    time += dt;
    phaseTime += dt;

    const Phase before = phase;
    if (level.state == GameController::STATE_STATISTICS)
        phase = STATISTICS;
    else if (level.state > GameController::STATE_STATISTICS)
        phase = DONE;
    else if (level.state == GameController::STATE_PLAYING || level.state == GameController::STATE_CHECK) {
        Pig* pig = static_cast<Pig*>(level.findPig());
        if (phase == WAITING && pig->state == Pig::STATE_PLAYING)
            phase = GATHERING;
        if (phase == GATHERING && level.levelStats.applesGot >= level.levelStats.applesTotal)
            phase = GOING_HOME;
    }
    if (phase != before)
        phaseTime = 0.0;
    if (level.state == GameController::STATE_PLAYING)
        playTime += dt;

    // An overlay (a hint the pig walked into) holds the world still until the player dismisses
    // it: Use goes down, after a frame up.
    if (level.state == GameController::STATE_PLAYING && world.getOverlay()) {
        const bool press = !useWasDown;
        overlaysDismissed += press ? 1 : 0;
        hold(0, false, press);
        return;
    }

    switch (phase) {
    case WAITING:
    case DONE: hold(0, false, false); break;
    case GATHERING: gather(level); break;
    case GOING_HOME: goHome(level); break;
    case STATISTICS: {
        // Use goes down for one frame once the rows have been read, and again a while later
        // should the level still show them.
        const bool press = phaseTime >= STATISTICS_READ_TIME && time - lastUseTime >= STATISTICS_READ_TIME;
        if (press) {
            lastUseTime = time;
            ++usePresses;
        }
        hold(0, false, press);
        break;
    }
    }
}

void FirstLevelScript::gather(GameController& level) {
    Pig* pig = static_cast<Pig*>(level.findPig());
    if (pig->state != Pig::STATE_PLAYING) {
        // Fainted: nothing to steer until it stands at its respawn point again.
        hold(0, false, false);
        return;
    }
    const float px = pig->position.x;
    const float hx = level.findHouse()->position.x;

    Apple* target = nullptr;
    for (Apple* apple : freeApples(level))
        if (!target || std::fabs(apple->position.x - px) < std::fabs(target->position.x - px))
            target = apple;
    if (!target) {
        // Every free apple is gone for now (a replacement comes at the start of a lost one).
        hold(0, false, false);
        return;
    }
    if (target != lastTarget) {
        lastTarget = target;
        goingAround = false;
    }
    const float ax = target->position.x;
    const int toHouse = hx >= ax ? 1 : -1;
    // How far the apple lies ahead of the pig on its way to the house.
    const float ahead = (ax - px) * static_cast<float>(toHouse);
    const float above = target->position.y - pig->position.y;

    int direction = 0;
    bool jump = false;
    bool use = false;
    if (!target->bHasLanded) {
        // A touch only releases an apple that has not landed yet: it falls where it hangs. From
        // the house's side the pig walks through it; from behind it creeps up to it, so that
        // the apple falls in front of it, and waits for it to land.
        if (ahead < 0.0f) {
            direction = -toHouse;
        } else if (target->bResting) {
            direction = toHouse;
            if (ahead < CREEP_DISTANCE && std::fabs(pig->velocity.x) > CREEP_SPEED)
                direction = 0;
            // Out of the pig's reach above it: a jump releases it.
            jump = ahead < CREEP_DISTANCE && above > 40.0f;
        }
    } else {
        if (goingAround && ahead > AROUND_DISTANCE && onGround(pig))
            goingAround = false;
        if (!goingAround && ahead < -10.0f)
            goingAround = true;
        if (goingAround) {
            // The apple lies between the pig and the way back: over it, and on until the pig
            // is well behind it.
            direction = -toHouse;
            jump = ahead < 0.0f && -ahead < JUMP_OVER_DISTANCE;
        } else {
            // Behind the apple: walking home pushes it home, gently (Use held) so that it keeps
            // low and rolls in under the house's eaves.
            direction = toHouse;
            use = true;
        }
    }

    // Progress in the held direction; a pig held against something jumps.
    if (direction != heldDirection || (px - progressX) * static_cast<float>(direction) > STUCK_DISTANCE) {
        progressX = px;
        progressTime = time;
    }
    if (direction != 0 && time - progressTime > STUCK_TIME) {
        jump = true;
        progressTime = time;
    }
    hold(direction, jump && onGround(pig), use);
}

void FirstLevelScript::goHome(GameController& level) {
    Pig* pig = static_cast<Pig*>(level.findPig());
    const float dx = level.findHouse()->position.x - pig->position.x;
    if (pig->state != Pig::STATE_PLAYING || std::fabs(dx) < HOME_DISTANCE) {
        hold(0, false, false);
        return;
    }
    const int direction = dx > 0.0f ? 1 : -1;
    if (direction != heldDirection || (pig->position.x - progressX) * static_cast<float>(direction) > STUCK_DISTANCE) {
        progressX = pig->position.x;
        progressTime = time;
    }
    bool jump = false;
    if (time - progressTime > STUCK_TIME) {
        jump = true;
        progressTime = time;
    }
    hold(direction, jump && onGround(pig), false);
}

} // namespace u3test
