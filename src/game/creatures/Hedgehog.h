#pragma once
// A hedgehog that trots along its path on four small feet, blinks now and then, knocks the pig
// over and impales every loose apple it runs into: the apples stay on its spines and ride along
// for the rest of the level.
#include <array>
#include <memory>
#include <vector>

#include "engine/UString.h"
#include "game/world/PathFollower.h"

class Apple;
class Skin;
class Texture;

class Hedgehog : public PathFollower {
    U3_DECLARE_CLASS()
public:
    static constexpr int FOOT_COUNT = 4;
    static constexpr float STRIDE = 30.0f;

    Hedgehog();
    ~Hedgehog() override;

    void tick(double time, double dt) override;
    UString whyNot(Reshaping reshaping) const override;
    UString whyNotPictured() const override;
    Skin* ownPicture() const override;
    // The body stands above the path point, upright to the path.
    V3 offsetFromPath() const override;
    // The feet and the impaled apples follow the body's world matrix.
    void updateVisuals() override;
    void renderObject() override;

    // The impaled apples that are still in the level.
    std::vector<Apple*> liveImpaledApples();

    Texture* pSkins = nullptr;
    // One QelBasePointer per impaled apple, in the order they were caught.
    QelBase impaledApples;
    std::array<std::unique_ptr<Renderable>, FOOT_COUNT> feet;
    double nextBlink = 0.0;
    float gaitPhase = 0.0f;

private:
    void impale(Apple* apple);
    // The feet at the gait's phase.
    void poseFeet();
};
