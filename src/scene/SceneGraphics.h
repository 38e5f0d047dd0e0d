#pragma once
// What screens and cameras need of the graphics device: clearing the frame, keeping and giving
// back the projection, and a camera's view as the projection. OpenGL belongs to the render
// library above this one, which registers its implementation when the program starts; without
// one, screens and cameras tick and walk their drawing without touching any graphics.
#include "engine/Matrix.h"
#include "engine/Registered.h"
#include "engine/UColor.h"
#include "engine/V3.h"

class SceneGraphics : public Registered<SceneGraphics> {
public:
    virtual ~SceneGraphics() = default;
    // Fills the whole frame with the colour.
    virtual void clear(const UColor& colour) = 0;
    // The current projection, and a projection made current again.
    virtual Matrix getProjection() = 0;
    virtual void setProjection(const Matrix& projection) = 0;
    // A camera's perspective view as the projection: a quarter turn wide and aspect (height
    // over width) times as high, seen from eye towards target with up pointing up on screen.
    virtual void setCameraProjection(float aspect, const V3& eye, const V3& target, const V3& up) = 0;
};
