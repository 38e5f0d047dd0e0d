#pragma once
// A bee that flies along its path with flapping wings and knocks the pig over. Apples are of no
// interest to it. Its buzz loops while the camera is near.
#include "engine/UString.h"
#include "game/world/PathFollower.h"

class Skin;
class Texture;

class Bee : public PathFollower {
    U3_DECLARE_CLASS()
public:
    // Wing beats per second.
    static constexpr float WING_RATE = 4.0f;

    Bee();
    ~Bee() override;

    void tick(double time, double dt) override;
    UString whyNot(Reshaping reshaping) const override;
    UString whyNotPictured() const override;
    Skin* ownPicture() const override;

    Texture* pSkins = nullptr;
    float wingPhase = 0.0f;
};
