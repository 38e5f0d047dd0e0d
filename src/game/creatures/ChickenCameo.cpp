/*
 * Slides a picture between its resting place and a hidden point, depending on how near the pig is.
 * Each tick computes the position afresh from restPosition, so nothing accumulates, but
 * netPostReplicate must have stored that place first.
 */
#include "game/creatures/ChickenCameo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/world/GameController.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(ChickenCameo, 0xd5992bbau, A99Object, BasicLink)

ChickenCameo::ChickenCameo() { pSkin = findResource<Skin>("details1:6"); }

ChickenCameo::~ChickenCameo() = default;

void ChickenCameo::netPostReplicate() {
    A99Object::netPostReplicate();
    restPosition = position;
}

void ChickenCameo::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode() || !bOnScreen)
        return;
    GameController* GC = GameController::current();
    if (!GC)
        return;
    const V3 toPig = GC->findPig()->position - position;
    const float d = std::sqrt(toPig.x * toPig.x + toPig.y * toPig.y + toPig.z * toPig.z);
    // At a distance of 130 this gives 70 / 140 = 0.5; the clamp holds it at 0 beyond FAR and at 1
    // within NEAR.
    const float h = std::clamp((FAR - d) / (FAR - NEAR), 0.0f, 1.0f);

    const float depth = DEPTH * (pSkin ? pSkin->height : 0.0f);
    // Its own up direction: it ducks behind whatever it peeks over, however it is turned.
    const float a = rotation.z + std::numbers::pi_v<float> / 2.0f;
    const V3 hidden = restPosition - V3(std::cos(a), std::sin(a), 0.0f) * depth;
    position = V3(restPosition, hidden, h, EASE_SLOW_START);
    updateVisuals();
}
