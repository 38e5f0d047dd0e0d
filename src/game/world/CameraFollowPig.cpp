#include "game/world/CameraFollowPig.h"

#include <algorithm>

#include "engine/DisplayInfo.h"
#include "engine/Log.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"

namespace {

// The standard depth: a camera there sees fovWidth x fovHeight units at depth 0.
float standardDepth(const DisplayInfo& d) { return -static_cast<float>(static_cast<int>(d.fovWidth) / 2); }

GameController* controller() {
    GameController* c = GameController::current();
    QEL_ASSERT(c != NULL);
    return c;
}

} // namespace

CameraFollowPig::CameraFollowPig() {
    position = controller()->findPig()->position;
    position.z = standardDepth(getDisplayInfo());
}

CameraFollowPig::~CameraFollowPig() = default;

void CameraFollowPig::tick(double time, double dt) {
    CameraBlenderFactor::tick(time, dt);
    GameController* c = controller();
    const V3 pig = c->findPig()->position;
    const DisplayInfo d = getDisplayInfo();
    const double w = d.fovWidth;
    const double h = d.fovHeight;

    // Dead zone, in double precision.
    double x = position.x;
    double y = position.y;
    if (x > pig.x + 0.1 * w)
        x = pig.x + 0.1 * w;
    if (x < pig.x - 0.1 * w)
        x = pig.x - 0.1 * w;
    if (y > pig.y + 0.1 * h)
        y = pig.y + 0.1 * h;
    if (y < pig.y - 0.1 * h)
        y = pig.y - 0.1 * h;

    // Level limits, in floats; with an area smaller than the view the right and top limits win.
    const float halfW = static_cast<float>(static_cast<int>(d.fovWidth) / 2);
    const float halfH = static_cast<float>(static_cast<int>(d.fovHeight) / 2);
    const GameController::PlayingArea& area = c->playingArea;
    float fx = std::min(area.right - halfW, std::max(area.left + halfW, static_cast<float>(x)));
    float fy = std::min(area.top - halfH, std::max(area.bottom + halfH, static_cast<float>(y)));

    position = V3(fx, fy, standardDepth(d));
    lookAt.x = fx;
    lookAt.y = fy;
}
