#pragma once
// A worm that wriggles along its path. It crawls into the first loose apple it touches, spoiling
// it, and is gone with it; the pig touching it makes it vanish with a squeak and a puff of
// glints.
#include "engine/UString.h"
#include "fx/InterpolatedValue.h"
#include "game/world/PathFollower.h"

class Skin;
class Texture;

class Worm : public PathFollower {
    U3_DECLARE_CLASS()
public:
    static constexpr float STRIDE = 20.0f;

    Worm();
    ~Worm() override;

    void tick(double time, double dt) override;
    UString whyNot(Reshaping reshaping) const override;
    UString whyNotPictured() const override;
    Skin* ownPicture() const override;

    Texture* pSkins = nullptr;
    InterpolatedValue crawl{7, 4.0f, true, false};
};
