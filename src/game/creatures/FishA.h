#pragma once
// A fish that swims to and fro along its path and bites the first loose apple it swims into. Now
// and then it makes a sound.
#include "engine/UString.h"
#include "fx/InterpolatedValue.h"
#include "game/world/PathFollower.h"

class Skin;
class Texture;

class FishA : public PathFollower {
    U3_DECLARE_CLASS()
public:
    FishA();
    ~FishA() override;

    void tick(double time, double dt) override;
    UString whyNot(Reshaping reshaping) const override;
    UString whyNotPictured() const override;
    Skin* ownPicture() const override;

    Texture* pSkins = nullptr;
    // Runs from 0 to 1 and back through the swim frames, then starts over.
    InterpolatedValue swim{7, 4.0f, true, false};
    // Game time of the next idle sound; 0 until the first tick draws one.
    double nextIdleSound = 0.0;
};
