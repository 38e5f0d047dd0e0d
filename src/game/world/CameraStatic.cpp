/*
 * Fits a requested view point into the current controller's playing area once, at construction, so
 * that controller must already exist.
 */
#include "game/world/CameraStatic.h"

#include <algorithm>

#include "engine/DisplayInfo.h"
#include "engine/Log.h"
#include "game/world/GameController.h"

CameraStatic::CameraStatic(float x, float y, float z) {
    GameController* c = GameController::current();
    QEL_ASSERT(c != NULL);
    const DisplayInfo d = getDisplayInfo();
    const float halfW = static_cast<float>(static_cast<int>(d.fovWidth) / 2);
    const float halfH = static_cast<float>(static_cast<int>(d.fovHeight) / 2);
    // Zoom: 1 at the standard depth, larger further away, where the view covers more.
    const float s = z / -halfW;
    const GameController::PlayingArea& area = c->playingArea;
    // The outer min wins in an area smaller than the view: with halfW 400, z -800 and an area from
    // 0 to 1000, s is 2 and x becomes 200.
    x = std::min(area.right - s * halfW, std::max(area.left + s * halfW, x));
    y = std::min(area.top - s * halfH, std::max(area.bottom + s * halfH, y));
    position = V3(x, y, z);
    lookAt.x = x;
    lookAt.y = y;
}

CameraStatic::~CameraStatic() = default;
