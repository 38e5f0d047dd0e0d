/*
 * Plays a level by turning its route text into one bit mask per frame and writing the matching
 * keys before each frame. The constructor expands the route once; steer() then derives the phase
 * from the level's state, picks the controls to hold and sets every listed control up or down. The
 * global settings and the engine input must exist when steer() is called.
 */
#include "PlayFirstLevel.h"

#include <stdexcept>

#include "LevelDescriptions.h"
#include "Route.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"

namespace u3test {

namespace {

// steer() writes just these controls, so one missing here would be neither pressed nor released.
constexpr levelgen::Control CONTROLS[] = {levelgen::Control::Left, levelgen::Control::Right, levelgen::Control::Jump,
                                          levelgen::Control::Carry, levelgen::Control::Use};

// The settings block's control that a route's control presses.
int bindingOf(levelgen::Control control) {
    switch (control) {
    case levelgen::Control::Left: return HSTblock::CONTROL_LEFT;
    case levelgen::Control::Right: return HSTblock::CONTROL_RIGHT;
    case levelgen::Control::Jump: return HSTblock::CONTROL_UP;
    case levelgen::Control::Carry: return HSTblock::CONTROL_DOWN;
    case levelgen::Control::Use: return HSTblock::CONTROL_FIRE;
    }
    return HSTblock::CONTROL_LEFT;
}

// A control whose primary key is 0 or out of range is passed over without an error, and its
// presses have no effect.
void setControl(levelgen::Control control, bool down) {
    const int key = global->hst.keys[2 * bindingOf(control)];
    if (key > 0 && key < key::KEY_COUNT)
        qel->input->keys[key] = down ? 1 : 0;
}

unsigned bit(levelgen::Control control) { return 1u << static_cast<unsigned>(control); }

} // namespace

FirstLevelScript::FirstLevelScript(const std::string& levelName) {
    for (const levelgen::LevelDescription& level : levelgen::levelDescriptions()) {
        if (levelName != level.name)
            continue;
        std::vector<levelgen::Press> presses;
        std::string error;
        if (!levelgen::parseRoute(level.route, presses, error))
            throw std::invalid_argument(levelName + "'s route: " + error);
        // Frames without a press stay 0. A press covers from up to but not including until: 10 to
        // 13 sets frames 10, 11 and 12. Overlapping presses are combined.
        route.resize(static_cast<size_t>(levelgen::routeEnd(presses)));
        for (const levelgen::Press& press : presses)
            for (int frame = press.from; frame < press.until; ++frame)
                route[static_cast<size_t>(frame)] |= bit(press.control);
        return;
    }
    throw std::invalid_argument("no level " + levelName);
}

void FirstLevelScript::steer(MyRootObject& world, double dt) {
    GameController& level = *world.gameController;
    time += dt;
    phaseTime += dt;

    // A state that matches no branch keeps the phase, so the script stays WAITING before play.
    const Phase before = phase;
    if (level.state == GameController::STATE_STATISTICS)
        phase = STATISTICS;
    else if (level.state > GameController::STATE_STATISTICS)
        phase = DONE;
    else if (level.state >= GameController::STATE_PLAYING && level.state < GameController::STATE_RESULT)
        phase = PLAYING;
    if (phase != before)
        phaseTime = 0.0;

    // The phase can still be PLAYING once the result state is reached, hence the second check of
    // the state: no key is held then and playFrames stands still. After the route's end nothing is
    // held, but the frames are still counted.
    unsigned held = 0;
    if (phase == PLAYING && level.state < GameController::STATE_RESULT) {
        playTime += dt;
        if (playFrames < static_cast<int>(route.size()))
            held = route[static_cast<size_t>(playFrames)];
        ++playFrames;
    } else if (phase == STATISTICS) {
        // Use goes down for one frame once the rows have been read, and again a while later
        // should the level still show them.
        if (phaseTime >= STATISTICS_READ_TIME && time - lastUseTime >= STATISTICS_READ_TIME) {
            // lastUseTime starts far in the past, so the first press waits only for phaseTime to
            // reach 2 seconds; later ones come at least 2 seconds apart.
            lastUseTime = time;
            ++usePresses;
            held = bit(levelgen::Control::Use);
        }
    }
    // Released controls are written too, which lifts the keys of the frame before and keeps Use
    // down for a single frame.
    for (levelgen::Control control : CONTROLS)
        setControl(control, (held & bit(control)) != 0);
}

} // namespace u3test
