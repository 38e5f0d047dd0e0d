/*
 * Moves a point by its velocity each tick, then passes the step from the old to the new position
 * to an Xsect solver and takes over the solver's end point if a hull was hit. The same tick
 * refills the trail with the start, each contact and the final position, and render draws these
 * points.
 */
#include "game/geometry/TestParticle.h"

#include <cmath>

#include "engine/Qel.h"
#include "game/geometry/Xsect.h"
#include "object/Resources.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"

TestParticle::TestParticle(float x, float y, float z, float angle, float speed)
    : previousPosition(x, y, z), velocity(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f), speed(speed) {
    position = V3(x, y, z);
    pSkin = findResource<Skin>("testParticle:0");
    bSkipVisibility = true;
    marker.pSkin = findResource<Skin>("testParticle:1");
    marker.bSkipVisibility = true;
    trail.setColour(UColor(255, 255, 0, 255), true);
    updateVisuals();
}

TestParticle::~TestParticle() = default;

void TestParticle::appendTrail(V3 p) {
    // Points past the buffer's capacity are dropped; this shortens the drawn line, not the motion.
    if (trailCount >= TRAIL_VERTICES)
        return;
    Vertex& v = trail.vertices[trailCount++];
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
}

void TestParticle::tick(double time, double dt) {
    QelBase::tick(time, dt);
    previousPosition = position;
    position += velocity * static_cast<float>(dt);
    updateVisuals();

    lifetime -= dt;
    if (lifetime <= 0.0)
        pendingDelete = 1;

    // Flags 0 leave out pig-only and walk-through hulls.
    Xsect solver(previousPosition.x, previousPosition.y, previousPosition.z, position.x, position.y, position.z, 0);
    solver.considerAllHulls();
    trailCount = 0;
    appendTrail(previousPosition);
    bool hit = false;
    while (solver.checkHits()) {
        solver.handleHit(Xsect::RESPONSE_SLIDE);
        appendTrail(solver.hitPointWorld);
        hit = true;
    }
    if (hit) {
        position = solver.endPointWorld;
        updateVisuals();
        if (solver.bStuck)
            speed = 0.0f;
        velocity = V3(0.0f, 0.0f, 0.0f);
    }
    appendTrail(position);
}

void TestParticle::render() {
    if (trailCount > 0) {
        // The trail holds world positions, so no model transform may apply to it.
        if (qel && qel->graphics)
            qel->graphics->loadIdentity();
        countVertexUpdate();
        trail.draw(nullptr, PRIM_LINE_STRIP, 0, trailCount);
    }
    Renderable::render();
}
