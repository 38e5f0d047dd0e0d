/*
 * Builds a set of particles spread along a path and keeps the frame they are placed in.
 * Replication makes the particles once the path has segments, each tick moves them, and rendering
 * draws them after the path itself. updateVisuals splits the waterfall's transform into a
 * turn-and-scale part and a place, which the particles read when they place themselves.
 */
#include "game/mechanisms/Waterfall.h"

#include <algorithm>

#include "audio/Sound.h"
#include "engine/Random.h"
#include "game/mechanisms/WaterfallParticle.h"
#include "object/Packet.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Waterfall, 0xf08122a2u, BezierPath, BasicLink)

Waterfall::Waterfall() { pAmbientSound = findResource<Sound>("waterfall"); }

Waterfall::~Waterfall() = default;

void Waterfall::addPropertiesTo(QelBase* list) {
    BezierPath::addPropertiesTo(list);
    list->add(new PropertyInt("numParticles", 0, &numParticles));
    list->add(new PropertyFloat("startWidth", 0, &startWidth));
    list->add(new PropertyFloat("endWidth", 0, &endWidth));
    list->add(new PropertyFloat("particleScale", 0, &particleScale));
    list->add(new PropertyFloat("particleSpeed", 0, &particleSpeed));
}

void Waterfall::netSerialize(Packet* packet) {
    BezierPath::netSerialize(packet);
    // The count sizes the particle set.
    if (!packet->bWriting)
        numParticles = std::clamp(numParticles, 0, MAX_PARTICLES);
}

// A straight blend from start to end: with widths 50 and 100, alpha 0.5 gives 75.
float Waterfall::widthAt(float alpha) const { return startWidth + (endWidth - startWidth) * alpha; }

void Waterfall::makeParticles() {
    particles.clear();
    const int count = std::clamp(numParticles, 0, MAX_PARTICLES);
    for (int i = 0; i < count; ++i) {
        const float lateral = randomFraction() - 0.5f;
        // Dividing by the count keeps the fraction below 1: 100 particles start at 0, 0.01 and so
        // on to 0.99. A fraction of 1 would wrap onto the particle at 0.
        particles.addLast(new WaterfallParticle(this, static_cast<float>(i) / static_cast<float>(count), lateral));
    }
}

void Waterfall::netPostReplicate() {
    BezierPath::netPostReplicate();
    // A waterfall without a path yet (as its class makes it) has nothing to stream along.
    if (isEditMode() || !hasSegments())
        return;
    makeParticles();
}

void Waterfall::tick(double time, double dt) {
    BezierPath::tick(time, dt);
    if (isEditMode() || !bOnScreen || !hasSegments())
        return;
    particles.tick(time, dt);
}

void Waterfall::updateVisuals() {
    BezierPath::updateVisuals();
    streamTurnAndScale = xform;
    const V3 place(xform.m[12], xform.m[13], xform.m[14]);
    streamTurnAndScale.m[12] = streamTurnAndScale.m[13] = streamTurnAndScale.m[14] = 0.0f;
    Matrix back;
    // A matrix without an inverse is replaced by the identity on both sides, so streamPlace is
    // then simply the place.
    if (!Matrix::invert(back, streamTurnAndScale))
        streamTurnAndScale = back = Matrix();
    // Taking the place back through the inverse lets a particle add it to a path point and apply
    // one matrix: the turn and scale then cancel out for the place and act on the path point
    // alone.
    streamPlace = transformPoint(place, back);
}

void Waterfall::renderObject() {
    BezierPath::renderObject();
    if (bOnScreen)
        particles.render();
}
