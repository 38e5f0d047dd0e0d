#pragma once
// A level for the creatures: the pig's level (a floor at y 0, the pig standing at x 0, a house
// far away), every picture and sound the creatures and apples look up, one straight open test
// path, and helpers that place creatures and apples and run the creatures' ticks.
#include <string>
#include <vector>

#include "PigFixture.h"
#include "game/pig/Apple.h"
#include "game/world/PathFollower.h"

class BezierPath;

namespace gametest {

class CreatureLevel : public PigLevel {
protected:
    // The test path runs from (0, 0) to (PATH_LENGTH, 0) in its own frame.
    static constexpr float PATH_LENGTH = 400.0f;

    void SetUp() override;

    // A straight open path from `from` to `to` (placed at `from`), in the object list.
    BezierPath* straightPath(V3 from, V3 to);
    // A registered level object of the class, constructed and replicated, in the object list.
    template <class T>
    T* addCreature() {
        T* creature = new T();
        place(creature);
        return creature;
    }
    // A path follower of the class walking the test path placed at `at` (heading right unless
    // `to` is given), at pathAlpha with pathSpeed.
    template <class T>
    T* addWalker(V3 at, float alpha = 0.0f, float speed = 0.0f) {
        return addWalkerOn<T>(straightPath(at, at + V3(PATH_LENGTH, 0.0f, 0.0f)), alpha, speed);
    }
    template <class T>
    T* addWalkerOn(BezierPath* path, float alpha, float speed) {
        T* walker = new T();
        walker->pPath.set(path);
        walker->pathAlpha = alpha;
        walker->pathSpeed = speed;
        place(walker);
        return walker;
    }
    // An apple whose body is at p: loose (kicked), or resting where it was placed.
    Apple* appleAt(V3 p, bool loose = true);
    // One frame: the engine's frame number moves on and each object ticks in order.
    void tickAll(const std::vector<QelBase*>& objects, double dt = DT);
    int soundsNamed(const std::string& name) const { return playedCount(name.c_str()); }

    // Registers a constructed object, adds it to the object list and replicates it.
    void place(A99Object* object);

private:
    void addSizedFrames(const char* name, int count, float width, float height);
};

} // namespace gametest
