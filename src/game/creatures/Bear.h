#pragma once
// A bear that walks to and fro along its path on four legs. It bites the first apple it touches,
// also one in a basket the pig carries, and knocks the pig over. Its body is frame 0 of "bear";
// frames 1 to 5 are parts drawn over and under it (legs, head) that swing with its gait.
#include <array>
#include <memory>

#include "engine/UString.h"
#include "game/world/PathFollower.h"

class Texture;

class Bear : public PathFollower {
    U3_DECLARE_CLASS()
public:
    static constexpr int PART_COUNT = 5;
    // The distance walked in one cycle of the gait.
    static constexpr float STRIDE = 60.0f;

    Bear();
    ~Bear() override;

    void tick(double time, double dt) override;
    UString whyNot(Reshaping reshaping) const override;
    // The body stands above the path point, upright to the path.
    V3 offsetFromPath() const override;
    // The parts follow the body's world matrix.
    void updateVisuals() override;
    void renderObject() override;

    Texture* pSkins = nullptr;
    // parts[k - 1] shows frame k.
    std::array<std::unique_ptr<Renderable>, PART_COUNT> parts;
    float gaitPhase = 0.0f;
};
