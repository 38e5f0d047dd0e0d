#pragma once
// A frog that sits in one place and watches a cone of 90 degrees ahead of it (to the right, or to
// the left when its x scale is negative). It turns its head towards the nearest loose apple in
// sight, and when one comes within reach it shoots its tongue out, pulls the apple back and
// swallows it. It catches one apple in its life.
//
// States: 0 not started (also while the level is edited), 1 idle, 2 alert, 3 attack (tongue
// going out), 4 swallow (tongue coming back), 5 digesting (final).
#include <memory>

#include "engine/V3.h"
#include "game/world/A99Object.h"
#include "object/ReferenceBase.h"

class Apple;
class Texture;

class Frog : public A99Object {
    U3_DECLARE_CLASS()
public:
    enum State {
        STATE_NONE = 0,
        STATE_IDLE = 1,
        STATE_ALERT = 2,
        STATE_ATTACK = 3,
        STATE_SWALLOW = 4,
        STATE_DIGEST = 5
    };
    // Frames of "frog".
    enum Frame {
        FRAME_BODY = 0,
        FRAME_HEAD_ATTACK = 1,
        FRAME_HEAD_IDLE_A = 2,
        FRAME_HEAD_DIGEST = 3,
        FRAME_HEAD_IDLE_B = 4,
        FRAME_HEAD_IDLE_C = 5,
        FRAME_HEAD_REST = 6,
        FRAME_HEAD_ALERT = 7,
        FRAME_TONGUE = 8
    };
    // How far it sees, and how near an apple must come to be attacked.
    static constexpr float SIGHT_RANGE = 400.0f;
    static constexpr float ATTACK_RANGE = 200.0f;

    Frog();
    ~Frog() override;

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    // Head and tongue follow the body's world matrix.
    void updateVisuals() override;
    void renderObject() override;
    void onStateChange() override;

    // The nearest loose apple within sight and inside the cone ahead, or null.
    Apple* findTarget();
    // The head's rotation that looks along the world direction alpha.
    float headAngleTowards(float alpha) const;

    Texture* pSkins = nullptr;
    Reference<Apple> caughtApple{this};
    std::unique_ptr<Renderable> head;
    std::unique_ptr<Renderable> tongue;
    V3 tongueTarget;
    float tongueProgress = 0.0f;
    double nextIdleAnim = 0.0;
    double nextCroak = 0.0;

private:
    void setHeadFrame(int frame);
    // The tongue reaches from the mouth to a point at distance reach.
    void stretchTongue(float reach);
};
