#pragma once
// A screen's camera: a position, a look-at point and a roll angle that become the projection
// (through the registered SceneGraphics), and the conversions between screen coordinates
// (field-of-view units from the bottom-left corner, y up) and world coordinates at a given
// depth.
#include "engine/V3.h"
#include "object/QelBase.h"

// A rectangle of the world seen at one depth; top is the larger y.
struct ViewRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class Camera : public QelBase {
    U3_DECLARE_CLASS()
public:
    Camera();
    ~Camera() override;

    // Places eye and target from position and look-at, on whole world units.
    void tick(double time, double dt) override;
    // The render slot: loads this camera's projection.
    void render() override;
    void apply();
    // After the screen's contents have ticked; cameras that blend or follow override it.
    virtual void postTick(double time, double dt);

    // World units per screen unit at depth z.
    float getScaleAtDepth(float z) const;
    V3 screenToWorld(float screenX, float screenY, float z) const;
    V3 worldToScreen(float worldX, float worldY, float z) const;
    ViewRect getViewRectAtDepth(float z) const;
    static ViewRect getViewRect(float z, float centreX, float centreY, float cameraZ);

    V3 position = V3(0.0f, 0.0f, 0.0f);
    V3 lookAt = V3(0.0f, 0.0f, 0.0f);
    V3 eye = V3(0.0f, 0.0f, 0.0f);
    V3 target = V3(0.0f, 0.0f, 0.0f);
    float roll = 0.0f;
};
