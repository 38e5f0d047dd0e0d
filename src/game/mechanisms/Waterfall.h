#pragma once
// A waterfall streaming along its own path: small "splash" sprites run from the path's start to
// its end and wrap around, in a band that widens from startWidth to endWidth, with the looping
// "waterfall" sound as the object's ambient sound. Out of view the stream stands still.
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
};
