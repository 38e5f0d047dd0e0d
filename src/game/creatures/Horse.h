#pragma once
// A horse that stands in one place. It notices apples within 400 units, turns its head towards
// the nearest and bites an apple that touches its head (rolled there or carried past in the pig's
// basket), then licks its lips for a second.
//
// States: 0 not started (also while the level is edited), 1 idle, 2 alert, 3 eating.
#include <memory>

#include "fx/InterpolatedValue.h"
#include "game/world/A99Object.h"

class Apple;
class Texture;

class Horse : public A99Object {
    U3_DECLARE_CLASS()
public:
    enum State { STATE_NONE = 0, STATE_IDLE = 1, STATE_ALERT = 2, STATE_EATING = 3 };
    // Frames of "horse-head".
    enum HeadFrame { HEAD_BLINK = 0, HEAD_REST = 1, HEAD_ALERT = 2 };
    static constexpr float SIGHT_RANGE = 400.0f;
    // How far the head turns up or down towards an apple, in radians.
    static constexpr float MAX_HEAD_ANGLE = 0.5f;

    Horse();
    ~Horse() override;

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    // The head follows the body's world matrix.
    void updateVisuals() override;
    void renderObject() override;
    void onStateChange() override;

    // The nearest apple within sight that it would eat: loose, or in a basket slot.
    Apple* findTarget();

    Texture* headSkins = nullptr;
    Texture* lickSkins = nullptr;
    std::unique_ptr<Renderable> head;
    std::unique_ptr<Renderable> lick;
    InterpolatedValue lickCurve{2, 1.0f, true, false};
    double nextBlink = 0.0;
    double nextIdleSound = 0.0;
    // +1 or -1: the side of the horse the head looks to.
    float headFacing = 1.0f;

private:
    void placeHead();
    void setHeadFrame(int frame);
};
