#pragma once
// Small rules the creatures share: the frames of their pictures, which way a walker faces, its
// gait, the random fraction of the game's draws and the collision walks over the level's apples
// and the pig.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "audio/Sound.h"
#include "engine/Angles.h"
#include "engine/Random.h"
#include "engine/Truncate.h"
#include "engine/UString.h"
#include "fx/InterpolatedValue.h"
#include "game/pig/Apple.h"
#include "game/pig/Pig.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/PathFollower.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace creatures {

// Frame k of a picture, or null when it has no such frame.
inline Skin* frameOf(Texture* frames, int k) {
    if (!frames || k < 0 || k >= static_cast<int>(frames->skins.size()))
        return nullptr;
    return frames->skins[static_cast<size_t>(k)];
}

inline int frameCount(Texture* frames) { return frames ? static_cast<int>(frames->skins.size()) : 0; }

// The x scale of a walker: mirrored while the path heads left, mirrored again when it walks the
// path backwards. The worm's picture looks the other way, so it mirrors while the path heads
// right.
inline float walkerFacing(float pathAngle, int pathDir, bool bLooksLeft = false) {
    const bool headingLeft = std::fabs(pathAngle) > PI / 2.0f;
    const bool headingRight = std::fabs(pathAngle) < PI / 2.0f;
    float facing = (bLooksLeft ? headingRight : headingLeft) ? -1.0f : 1.0f;
    if (pathDir == -1)
        facing = -facing;
    return facing;
}

// The x scale of a creature (walkerFacing) that follows a path; one without a path to follow has
// no heading and faces as its picture stands, as the editor draws it.
inline float facingOf(const PathFollower* creature, bool bLooksLeft = false) {
    return creature->onPath() ? walkerFacing(creature->pathAngle, creature->pathDir, bLooksLeft) : 1.0f;
}

// Why the editor does not reshape a creature (EditorObject::whyNot): as it plays it is drawn at
// its own size, facing the way its path heads (a mirror is a scale's sign), and a walker tilted
// along its path. A flier's and a swimmer's turn is left as it was given, and plays so.
inline UString whyNotReshaped(EditorObject::Reshaping reshaping, const char* creature, bool bTiltsAlongItsPath) {
    if (reshaping == EditorObject::TURNING && !bTiltsAlongItsPath)
        return UString();
    return formatString(bTiltsAlongItsPath ? "%s takes its size, tilt and facing from its path as it plays"
                                           : "%s takes its size and facing from its path as it plays",
                        creature);
}

// Why the editor does not give a creature a picture of the designer's (EditorObject::whyNotPictured):
// as it plays it shows the frames of its own motion, one after another, in place of any other.
inline UString whyNotPictured(const char* creature, const char* motion) {
    return formatString("%s shows the frames of its %s as it plays", creature, motion);
}

// The tilt of a walker on its path: the path's direction while it heads right, turned by half a
// turn while it heads left. A walker heading left is drawn mirrored, and a mirrored picture also
// turned by half a turn would stand on its head.
inline float uprightAngle(float pathAngle) {
    if (pathAngle > PI / 2.0f)
        return pathAngle - PI;
    if (pathAngle < -PI / 2.0f)
        return pathAngle + PI;
    return pathAngle;
}

// How far a walker on its path rocks with its gait (amplitude at the phase's start); one without a
// path to follow stands still, upright as the editor draws it.
inline float gaitRock(const PathFollower* walker, float amplitude, float phase) {
    return walker->onPath() ? amplitude * std::cos(2.0f * PI * phase) : 0.0f;
}

// Advances a gait phase by the strides walked in dt at the path's speed, wrapped into [0, 1).
// The wrap is one step: a level's speed may make the strides of a frame too many to take off
// one at a time, or the phase too large for a step of 1 to change it; a phase that is no number
// starts again at 0.
inline void advanceGait(float& phase, float totalLength, float pathSpeed, float stride, double dt) {
    phase += totalLength * pathSpeed / stride * static_cast<float>(dt);
    phase -= std::floor(phase);
    if (!(phase >= 0.0f && phase < 1.0f))
        phase = 0.0f;
}

// Calls visit with every live apple of the level that the creature touches, in list order,
// until visit returns false.
template <class F>
void forTouchingApples(Renderable* creature, F visit) {
    for (Apple* apple : Apple::inLevel())
        if (creature->collide(apple) && !visit(apple))
            return;
}

// Bites the first loose apple of the level that the creature touches (in list order): the
// walkers' and swimmers' way with apples.
inline void biteFirstLooseApple(Renderable* creature) {
    forTouchingApples(creature, [](Apple* apple) {
        if (!apple->isLoose())
            return true;
        apple->spoil(Apple::SPOIL_BITTEN);
        return false;
    });
}

// The level's pig when the creature touches it, else null.
inline Pig* touchingPig(Renderable* creature) {
    GameController* GC = GameController::current();
    if (!GC)
        return nullptr;
    A99Object* pig = GC->pigIfAny();
    if (!pig || !IS_KIND_OF(pig, Pig) || !creature->collide(pig))
        return nullptr;
    return static_cast<Pig*>(pig);
}

// Plays the sound at the creature now and then: each time the game time passes nextTime it draws
// the next one 5 to 10 seconds later. The first draw, on the first tick, is silent.
inline void idleSoundNowAndThen(A99Object* creature, double& nextTime, double time, const char* sound) {
    if (nextTime >= time)
        return;
    if (nextTime > 0.0)
        creature->playSoundAt(findResource<Sound>(sound), false);
    nextTime = time + 5.0 + 5.0 * randomFraction();
}

// Ticks a cycle that runs from 0 to 1 across the frames of a picture and starts over once it has
// arrived; the frame to show.
inline int cycleFrame(InterpolatedValue& cycle, Texture* frames, double time, double dt) {
    cycle.tick(time, dt);
    // The cycle's rate comes from the level's speed, which may carry the value anywhere.
    const int last = std::max(frameCount(frames) - 1, 0);
    const int frame = truncateHeld(static_cast<float>(last) * cycle.value, 0, last);
    if (cycle.t == 1.0f) {
        cycle.set(0.0f);
        cycle.setTarget(1.0f, 0.0f);
    }
    return frame;
}

// One tick of a crawler on its path: the crawl runs from 0 to 1 once per stride walked at the
// path's speed and then starts again, its value picks the frame (the first at 0, the last at
// 1), and the crawler stands upright on the path point, facing its way.
inline void crawlAlongPath(PathFollower* crawler, InterpolatedValue& crawl, Texture* frames, float stride,
                           bool bLooksLeft, double time, double dt) {
    BezierPath* path = crawler->pPath.get();
    crawl.rate = (path ? path->totalLength : 0.0f) * crawler->pathSpeed / stride;
    const int frame = cycleFrame(crawl, frames, time, dt);
    V3 p = crawler->pathPosition;
    V3 r(0.0f, 0.0f, uprightAngle(crawler->pathAngle));
    V3 s(facingOf(crawler, bLooksLeft), 1.0f, 1.0f);
    crawler->set(frameOf(frames, frame), &p, &r, &s);
}

} // namespace creatures
