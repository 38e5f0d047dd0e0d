#pragma once
// A chicken peeking out from behind the scenery: it ducks away along its own up axis as the pig
// comes near and peeks out again when the pig leaves. A decoration without collision; it moves
// only while it is on screen.
#include "engine/V3.h"
#include "game/world/A99Object.h"

class ChickenCameo : public A99Object {
    U3_DECLARE_CLASS()
public:
    // Fully out at this distance from the pig or more, fully ducked at NEAR or less.
    static constexpr float FAR = 200.0f;
    static constexpr float NEAR = 60.0f;
    // How deep it ducks, as a part of its picture's height.
    static constexpr float DEPTH = 0.75f;

    ChickenCameo();
    ~ChickenCameo() override;

    void tick(double time, double dt) override;
    // Where it peeks out is where it was placed.
    void netPostReplicate() override;

    V3 restPosition;
};
