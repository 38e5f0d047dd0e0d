/*
 * Keeps a fixed pool of particles drifting through a box that follows the camera. forLevel picks
 * the layer for a season, and the constructor fills the pool from the subclass's factory and
 * motion record. Each tick wraps a particle's base position, advances its phase, moves the base,
 * then derives the swayed position and the frame from them. Drawing is a separate pass over the
 * same pool.
 */
#include "game/mechanisms/WeatherLayer.h"

#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "engine/Angles.h"
#include "engine/Qel.h"
#include "engine/Random.h"
#include "game/mechanisms/AutumnLeaves.h"
#include "game/mechanisms/SpringRain.h"
#include "game/mechanisms/WeatherParticle.h"
#include "game/mechanisms/WinterSnow.h"
#include "object/Resources.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace {

// One wrap per frame: a particle more than one box away comes closer by one box each frame.
float wrap(float value, float low, float high) {
    float size = high - low;
    // With a box from -100 to 100, a value of -130 becomes 70. A value of 350 becomes 150 now and
    // -50 on the next call.
    if (value < low)
        return value + size;
    if (value > high)
        return value - size;
    return value;
}
} // namespace

int WeatherLayer::particleCount(float density) {
    if (!(density > 0.0f))
        return 0;
    // The cast drops the fraction: density 0.5 gives 64 particles, 10 is held to 4 and gives 512,
    // and 0.005 gives 0.64, hence none.
    return static_cast<int>(std::min(density, MAX_DENSITY) * static_cast<float>(PARTICLES_PER_DENSITY));
}

WeatherLayer* WeatherLayer::forLevel(int season, Camera* camera, float areaScale, float density) {
    // The weather is a detail effect.
    if (effectsDetail() < 1)
        return nullptr;
    if (particleCount(density) == 0)
        return nullptr;
    switch (season) {
    case 0: return new SpringRain(camera, areaScale, density);
    case 2: return new AutumnLeaves(camera, areaScale, density);
    case 3: return new WinterSnow(camera, areaScale, density);
    default: return nullptr;
    }
}

WeatherLayer::WeatherLayer(Camera* viewCamera, float scale, float density, const char* picture,
                           const Motion& layerMotion, WeatherParticle* (*makeParticle)())
    : camera(viewCamera), areaScale(scale), count(particleCount(density)), motion(layerMotion) {
    Texture* texture = findResource<Texture>(picture);
    frames = texture->skins;
    const int w = qel->graphics->fovWidth;
    const int h = qel->graphics->fovHeight;
    particles.reserve(count);
    for (int i = 0; i < count; i++) {
        WeatherParticle* p = makeParticle();
        // The order of the random numbers is part of the layer's look: phase, depth, y, x, tilt.
        p->phase = randomFraction() * TWO_PI;
        // Depth runs from 0 down to about a third of the view's width, with integer division: a
        // width of 1280 gives 0 to -426.
        float z = randomFraction() * static_cast<float>(-(w / 3));
        float y = -areaScale * static_cast<float>(h / 2) + randomFraction() * areaScale * static_cast<float>(h);
        float x = -areaScale * static_cast<float>(w / 2) + randomFraction() * areaScale * static_cast<float>(w);
        // The tilt takes a random number only in tilted layers, so other layers use four per
        // particle instead of five.
        if (motion.bTilted)
            p->rotation.z = randomFraction() * HALF_PI - HALF_PI / 2.0f;
        p->basePosition = V3(x, y, z);
        p->position = p->basePosition;
        p->setScaleXY(0.5f);
        // Always drawn: the box keeps the particles around the view anyway.
        p->bSkipVisibility = true;
        // Gives a fixed-frame layer its picture before the first tick; the other frame rules wait
        // for the tick to choose one.
        if (motion.frames == FRAME_FIRST && !frames.empty())
            p->pSkin = frames[0];
        particles.push_back(p);
    }
}

WeatherLayer::~WeatherLayer() {
    // The particles are held by plain pointers and are not child nodes, so the layer has to delete
    // them itself.
    for (WeatherParticle* p : particles)
        delete p;
}

void WeatherLayer::tick(double, double dt) {
    const float halfWidth = areaScale * static_cast<float>(qel->graphics->fovWidth / 2);
    const float halfHeight = areaScale * static_cast<float>(qel->graphics->fovHeight / 2);
    // Without a camera the box stays centred on the origin.
    const float cx = camera ? camera->position.x : 0.0f;
    const float cy = camera ? camera->position.y : 0.0f;
    const float step = static_cast<float>(dt);
    const int lastFrame = static_cast<int>(frames.size()) - 1;
    for (WeatherParticle* p : particles) {
        V3& at = p->basePosition;
        at.x = wrap(at.x, cx - halfWidth, cx + halfWidth);
        at.y = wrap(at.y, cy - halfHeight, cy + halfHeight);
        // The phase advances by 2 radians a second, so a full turn takes about 3.14 seconds. fmod
        // keeps the sign of its input, which is why a negative result is lifted by a turn.
        p->phase = std::fmod(p->phase + 2.0f * step, TWO_PI);
        if (p->phase < 0.0f)
            p->phase += TWO_PI;
        at.x += motion.velocityX * step;
        at.y += motion.velocityY * step;
        // The sway goes into the drawn position and not into the base, so it neither accumulates
        // nor affects the wrapping.
        p->position = V3(at.x + motion.sway * std::cos(p->phase), at.y, at.z);
        if (lastFrame >= 0) {
            float c = 0.0f;
            if (motion.frames == FRAME_FULL_TURN)
                c = std::clamp(p->phase / TWO_PI, 0.0f, 1.0f);
            else if (motion.frames == FRAME_QUARTER_TURN)
                c = std::clamp(std::fmod(p->phase, HALF_PI) / HALF_PI, 0.0f, 1.0f);
            // With 9 frames and the full-turn rule, a phase of pi gives c = 0.5 and frame 4.
            // FRAME_FIRST leaves c at 0.
            p->pSkin = frames[static_cast<int>(static_cast<float>(lastFrame) * c)];
        }
        // Runs after both the position and the skin are set, because the particle's matrix depends
        // on the skin's origin too.
        p->updateVisuals();
    }
}

void WeatherLayer::render() {
    for (WeatherParticle* p : particles)
        p->render();
}
