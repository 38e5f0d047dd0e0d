#pragma once
// The base of the weather layers (rain, falling leaves, snow): a fixed set of particles that
// drift across a camera's view and are kept inside a box around the camera by wrapping them from
// one side to the other, so a few hundred particles cover a level of any size. The particles are
// all made by the constructor and reused for ever; a tick allocates nothing. A layer is a plain
// node, never saved in a level; its owner ticks and draws it.
#include <vector>

#include "object/QelBase.h"

class Camera;
class Skin;
class WeatherParticle;

class WeatherLayer : public QelBase {
public:
    ~WeatherLayer() override;

    // Wraps, moves and sways every particle. The particles are not children, so the base tick
    // and its state machine do not run.
    void tick(double time, double dt) override;
    // Draws every particle in order.
    void render() override;

    int getCount() const { return count; }
    WeatherParticle* getParticleAt(int index) const { return particles[index]; }

    // The number of particles a density asks for: 128 per unit. The density comes from a level
    // file, so it is held to [0, MAX_DENSITY] first (anything that is not a number counts as
    // 0): a damaged level cannot ask for millions of particles.
    static int particleCount(float density);
    static constexpr float MAX_DENSITY = 4.0f;
    static constexpr int PARTICLES_PER_DENSITY = 128;

    // The weather of a level of the season (0 spring rain, 2 autumn leaves, 3 winter snow) over
    // the camera, or null when the level has none: at the Low detail setting, with a density
    // that gives no particle, in summer or in an unknown season.
    static WeatherLayer* forLevel(int season, Camera* camera, float areaScale, float density);

protected:
    // How the picture's frame follows a particle's phase.
    enum FrameRule {
        FRAME_FIRST, // always frame 0
        FRAME_FULL_TURN, // (frames - 1) x phase / 2 pi: one pass through the frames per turn
        FRAME_QUARTER_TURN // (frames - 1) x the fraction of the current quarter turn
    };
    struct Motion {
        // World units per second.
        float velocityX;
        float velocityY;
        // How far a particle sways to each side of its path (0: no sway).
        float sway;
        FrameRule frames;
        // Whether each particle starts turned by up to an eighth of a turn either way.
        bool bTilted;
    };

    // Makes the particles (particleCount(density) of them, each by makeParticle) spread over one
    // box around the origin; areaScale is the box's size in views. The picture is a required
    // texture; the camera is not owned.
    WeatherLayer(Camera* camera, float areaScale, float density, const char* picture, const Motion& motion,
                 WeatherParticle* (*makeParticle)());

private:
    Camera* camera;
    float areaScale;
    int count;
    Motion motion;
    // The frames of the picture, found once.
    std::vector<Skin*> frames;
    std::vector<WeatherParticle*> particles;
};
