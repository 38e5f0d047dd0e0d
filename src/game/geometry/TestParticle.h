#pragma once
// A diagnostic point for the swept collision solver: shot from a position at an angle and a
// speed, it flies straight, slides along the first hull segment it meets and stays where the
// slide ends, drawing the path of its last step as a yellow line. Nothing in the game makes one;
// tests and debug paths shoot it. Not registered, never saved.
#include "engine/V3.h"
#include "render/Renderable.h"
#include "render/VertexBuffer.h"

class TestParticle : public Renderable {
public:
    static constexpr int TRAIL_VERTICES = 256;
    static constexpr double LIFETIME = 20.0;

    TestParticle(float x, float y, float z, float angle, float speed);
    ~TestParticle() override;

    void tick(double time, double dt) override;
    // The trail under the identity model-view, then the particle.
    void render() override;

    V3 previousPosition;
    V3 velocity;
    double lifetime = LIFETIME;
    float speed = 0.0f;
    VertexBuffer trail{TRAIL_VERTICES};
    int32_t trailCount = 0;
    Renderable marker;

private:
    void appendTrail(V3 p);
};
