#pragma once
// A waterfall streaming along its own path: small "splash" sprites run from the path's start to
// its end and wrap around, in a band that widens from startWidth to endWidth, with the looping
// "waterfall" sound as the object's ambient sound. Out of view the stream stands still.
#include "engine/Matrix.h"
#include "engine/V3.h"
#include "game/geometry/BezierPath.h"

class Packet;

class Waterfall : public BezierPath {
    U3_DECLARE_CLASS()
public:
    // The most particles a waterfall makes, whatever a level file asks for.
    static constexpr int MAX_PARTICLES = 2000;

    // Looks up the "waterfall" sound (fatal when it is missing).
    Waterfall();
    ~Waterfall() override;

    // Moves the particles while the waterfall is on screen and its path has segments.
    void tick(double time, double dt) override;
    // Makes the particles, replacing any made before; none while the editor pauses the world,
    // nor while the path has no segments.
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    // A particle count read from outside is held to 0..MAX_PARTICLES.
    void netSerialize(Packet* packet) override;
    void renderObject() override;
    // Also takes the stream's frame from the waterfall's transform.
    void updateVisuals() override;

    // Removes the particles and makes numParticles new ones evenly along the path.
    void makeParticles();
    // The band's width at the fraction alpha of the path.
    float widthAt(float alpha) const;

    // Its children are the WaterfallParticle objects.
    QelBase particles;
    int numParticles = 100;
    float startWidth = 50.0f;
    float endWidth = 100.0f;
    float particleSpeed = 1.0f;
    float particleScale = 3.0f;

    // The frame the stream is drawn in, the waterfall's, as its particles take it: its turn and
    // scale (their post-transform), and its place taken back through them (added to the points
    // of the path), so that a waterfall as it comes places its stream by the same sums as ever.
    // A waterfall scaled to nothing streams as it comes.
    Matrix streamTurnAndScale;
    V3 streamPlace;
};
