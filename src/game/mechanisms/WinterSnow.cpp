#include "game/mechanisms/WinterSnow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/mechanisms/WinterParticle.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace {
constexpr float TWO_PI = 6.283185307179586f;
constexpr float HALF_PI = 1.5707963267948966f;

float randomFraction() { return static_cast<float>(std::rand() & 0xFFFF) / 65536.0f; }

// One wrap per frame: a flake more than one box away comes closer by one box each frame.
float wrap(float value, float low, float high) {
    float size = high - low;
    if (value < low)
        return value + size;
    if (value > high)
        return value - size;
    return value;
}
} // namespace

WinterSnow::WinterSnow(Camera* viewCamera, float scale, float density) : camera(viewCamera), areaScale(scale) {
    Texture* texture = static_cast<Texture*>(qel->resourceManager->find("snowFlake", true));
    frames = texture->skins;
    const int w = qel->graphics->fovWidth;
    const int h = qel->graphics->fovHeight;
    const int count = std::max(0, static_cast<int>(density * 128.0f));
    particles.reserve(count);
    for (int i = 0; i < count; i++) {
        WinterParticle* flake = new WinterParticle();
        flake->phase = randomFraction() * TWO_PI;
        float z = randomFraction() * static_cast<float>(-(w / 3));
        float y = -areaScale * static_cast<float>(h / 2) + randomFraction() * areaScale * static_cast<float>(h);
        float x = -areaScale * static_cast<float>(w / 2) + randomFraction() * areaScale * static_cast<float>(w);
        flake->rotation.z = randomFraction() * HALF_PI - HALF_PI / 2.0f;
        flake->basePosition = V3(x, y, z);
        flake->position = flake->basePosition;
        flake->setScaleXY(0.5f);
        // Always drawn: the box keeps the flakes around the view anyway.
        flake->bSkipVisibility = true;
        particles.push_back(flake);
    }
}

WinterSnow::~WinterSnow() {
    for (WinterParticle* flake : particles)
        delete flake;
}

void WinterSnow::tick(double, double dt) {
    const float halfWidth = areaScale * static_cast<float>(qel->graphics->fovWidth / 2);
    const float halfHeight = areaScale * static_cast<float>(qel->graphics->fovHeight / 2);
    const float cx = camera ? camera->position.x : 0.0f;
    const float cy = camera ? camera->position.y : 0.0f;
    const float step = static_cast<float>(dt);
    const int lastFrame = static_cast<int>(frames.size()) - 1;
    for (WinterParticle* flake : particles) {
        V3& p = flake->basePosition;
        p.x = wrap(p.x, cx - halfWidth, cx + halfWidth);
        p.y = wrap(p.y, cy - halfHeight, cy + halfHeight);
        flake->phase = std::fmod(flake->phase + 2.0f * step, TWO_PI);
        if (flake->phase < 0.0f)
            flake->phase += TWO_PI;
        p.x += VELOCITY_X * step;
        p.y += VELOCITY_Y * step;
        flake->position = V3(p.x + SWAY * std::cos(flake->phase), p.y, p.z);
        if (lastFrame >= 0) {
            float c = std::clamp(std::fmod(flake->phase, HALF_PI) / HALF_PI, 0.0f, 1.0f);
            flake->pSkin = frames[static_cast<int>(static_cast<float>(lastFrame) * c)];
        }
        flake->updateVisuals();
    }
}

void WinterSnow::render() {
    for (WinterParticle* flake : particles)
        flake->render();
}
