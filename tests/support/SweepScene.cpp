/*
 * Places hulls built from point lists in a headless level and runs collision sweeps through them
 * to their end. solve() collects the hits with the final end point and direction, and reference()
 * gives the brute-force first hit over the level's hull list for comparison.
 */
#include "SweepScene.h"

#include "engine/Qel.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Xsect.h"

namespace gametest {

void SweepScene::SetUp() { HeadlessLevel::SetUp(); }

A99Object* SweepScene::addHull(const HullShape& shape) {
    A99Object* owner = addObject(shape.at);
    owner->scale = shape.scale;
    owner->rotation.z = shape.rotation;
    owner->updateVisuals();
    owner->local_createHull();
    Hull* hull = owner->pHull;
    // The first point of each chain passes false, so separate chains stay unconnected: chains of 3
    // and 2 points give 2 + 1 links.
    for (const std::vector<V3>& chain : shape.chains)
        for (size_t i = 0; i < chain.size(); ++i)
            hull->addVertex(chain[i].x, chain[i].y, chain[i].z, i > 0);
    if (shape.closed)
        hull->closeHull();
    hull->hullType = static_cast<Hull::TypeEnum>(shape.type);
    hull->bPigOnly = shape.pigOnly;
    return owner;
}

std::vector<HullSegment*> SweepScene::segmentsOf(A99Object* owner) const {
    std::vector<HullSegment*> out;
    for (BasicLink* node = owner->pHull->segments.firstChild; node; node = node->next)
        out.push_back(static_cast<HullSegment*>(node));
    return out;
}

void SweepScene::nextFrame() { ++engine->frameCounter; }

SolveOutcome SweepScene::solve(V3 p1, V3 p2, int flags, int response, const std::function<void(Xsect&)>& afterHit) {
    SolveOutcome out;
    Xsect x(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, flags);
    x.considerAllHulls();
    // Without a hit the loop body never runs and the end stays at p2.
    out.end = p2;
    while (x.checkHits()) {
        const bool walkThrough = x.hitSegment->pHull->hullType == Hull::HULL_WALKTHROUGH;
        // The forced flag is taken before handleHit, the end point and direction after it, so
        // those two reflect the response.
        const bool forced = x.bPointForced;
        x.handleHit(walkThrough ? Xsect::RESPONSE_PASSTHROUGH : response);
        out.hits.push_back(SolveHit{x.hitSegment, x.hitPointWorld, forced});
        out.end = x.endPointWorld;
        out.direction = x.moveDirection;
        if (afterHit)
            afterHit(x);
    }
    out.stuck = x.bStuck;
    out.iterations = x.iteration;
    return out;
}

sweepref::FirstHit SweepScene::reference(V3 p1, V3 p2, int flags) const {
    return sweepref::firstHit(controller->hullList, p1, p2, flags);
}

} // namespace gametest
