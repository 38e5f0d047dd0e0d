#pragma once
// A snail that creeps along its path and bites the first loose apple it touches. It does the
// pig no harm.
#include "engine/UString.h"
#include "fx/InterpolatedValue.h"
#include "game/world/PathFollower.h"

class Skin;
class Texture;

class Snail : public PathFollower {
    U3_DECLARE_CLASS()
public:
    // The distance crept in one stretch of its body.
    static constexpr float STRIDE = 40.0f;

    Snail();
    ~Snail() override;

    void tick(double time, double dt) override;
    UString whyNot(Reshaping reshaping) const override;
    UString whyNotPictured() const override;
    Skin* ownPicture() const override;

    Texture* pSkins = nullptr;
    // Rises and falls once per stretch; the frames follow it forward and back.
    InterpolatedValue crawl{7, 1.0f, true, false};
};
