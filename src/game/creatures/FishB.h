#pragma once
// A fish that swims to and fro along its path and leaps out of it at a loose apple floating in its
// own pond (pAttackArea) on the side it faces: it glides to the apple within a second, bites it
// and glides back at the same speed. It chooses a new apple only once it is back on its path.
// Now and then it makes a sound.
#include "engine/UString.h"
#include "engine/V3.h"
#include "fx/InterpolatedValue.h"
#include "game/world/PathFollower.h"
#include "object/ReferenceBase.h"

class Apple;
class DangerArea;
class Skin;
class Texture;

class FishB : public PathFollower {
    U3_DECLARE_CLASS()
public:
    static constexpr float SWIM_RATE = 4.0f;
    static constexpr float ATTACK_SWIM_RATE = 8.0f;

    FishB();
    ~FishB() override;

    void tick(double time, double dt) override;
    UString whyNot(Reshaping reshaping) const override;
    UString whyNotPictured() const override;
    Skin* ownPicture() const override;
    void addPropertiesTo(QelBase* list) override;

    // Whether the fish may leap at the apple: loose, in the fish's pond (or, without a pond, in
    // no area at all) and on the side the fish faces.
    bool isValidTarget(Apple* apple, float facing);

    Texture* pSkins = nullptr;
    InterpolatedValue swim{7, SWIM_RATE, true, false};
    double nextIdleSound = 0.0;
    // The pond in which it attacks.
    Reference<DangerArea> pAttackArea{this};
    // The apple it is leaping at.
    Reference<Apple> attackTarget{this};
    // 0 on its path, 1 at the apple.
    float lunge = 0.0f;
    // Where the target was last seen.
    V3 lungePoint;
};
