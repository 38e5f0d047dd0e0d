/*
 * Turns a position, a look-at point and a roll into a projection and maps between screen and
 * world. The geometry rests on one rule: half the visible width equals the distance from the
 * camera. tick derives eye and target, which apply sends on; the conversions mix them with the
 * live position and look-at, so a move is fully seen only after the next tick.
 */
#include "scene/Camera.h"

#include <cmath>

#include "engine/DisplayInfo.h"
#include "scene/SceneGraphics.h"

U3_IMPLEMENT_CLASS(Camera, QelBase, BasicLink)

static float aspectOf(const DisplayInfo& d) { return d.fovHeight / d.fovWidth; }

Camera::Camera() {
    DisplayInfo d = getDisplayInfo();
    // With fovWidth 640 this is -320, so getScaleAtDepth(0) is 320 / 320 = 1.
    position = V3(0.0f, 0.0f, -0.5f * d.fovWidth);
    eye = V3(d.viewOffsetX, d.viewOffsetY, position.z);
    target = V3(d.viewOffsetX, d.viewOffsetY, 0.0f);
}

Camera::~Camera() = default;

void Camera::tick(double time, double dt) {
    // Whole world units keep the texels of a still picture on whole pixels while the camera
    // moves smoothly.
    DisplayInfo d = getDisplayInfo();
    eye = V3(std::trunc(position.x) + d.viewOffsetX, std::trunc(position.y) + d.viewOffsetY, position.z);
    target = V3(std::trunc(lookAt.x) + d.viewOffsetX, std::trunc(lookAt.y) + d.viewOffsetY, lookAt.z);
}

void Camera::render() { apply(); }

void Camera::apply() {
    SceneGraphics* graphics = SceneGraphics::get();
    // Roll is in radians and tilts the up vector; 0 gives (0, 1, 0).
    if (graphics)
        graphics->setCameraProjection(aspectOf(getDisplayInfo()), eye, target,
                                      V3(std::sin(roll), std::cos(roll), 0.0f));
}

void Camera::postTick(double time, double dt) {}

float Camera::getScaleAtDepth(float z) const { return (z - eye.z) / (getDisplayInfo().fovWidth * 0.5f); }

V3 Camera::screenToWorld(float screenX, float screenY, float z) const {
    DisplayInfo display = getDisplayInfo();
    float s = (z - eye.z) / (display.fovWidth * 0.5f);
    // Half the width seen at the look-at depth. With position z -320, target z 0 and look-at x
    // 100, screen x 0 lands at 100 - 320 = -220.
    float d = target.z - position.z;
    return V3(lookAt.x - d + s * screenX, lookAt.y - d * aspectOf(display) + s * screenY, z);
}

// Undoes screenToWorld for the same z, which must differ from eye.z because s is a divisor here.
V3 Camera::worldToScreen(float worldX, float worldY, float z) const {
    DisplayInfo display = getDisplayInfo();
    float s = (z - eye.z) / (display.fovWidth * 0.5f);
    float d = target.z - position.z;
    return V3((worldX - (lookAt.x - d)) / s, (worldY - (lookAt.y - d * aspectOf(display))) / s, z);
}

ViewRect Camera::getViewRectAtDepth(float z) const {
    float aspect = aspectOf(getDisplayInfo());
    float h = z - position.z;
    // With h 320, aspect 0.75 and look-at (100, 50) this is left -220, top 290, right 420, bottom
    // -190.
    return ViewRect{lookAt.x - h, lookAt.y + h * aspect, lookAt.x + h, lookAt.y - h * aspect};
}

ViewRect Camera::getViewRect(float z, float centreX, float centreY, float cameraZ) {
    float aspect = aspectOf(getDisplayInfo());
    float h = z - cameraZ;
    return ViewRect{centreX - h, centreY + h * aspect, centreX + h, centreY - h * aspect};
}
