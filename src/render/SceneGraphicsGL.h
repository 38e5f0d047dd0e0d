#pragma once
// The screens' and cameras' graphics in OpenGL: the projection matrix and the colour buffer of
// the current context. Registered for the scene library when the program starts.
#include "engine/V3.h"
#include "scene/SceneGraphics.h"

class SceneGraphicsGL : public SceneGraphics {
public:
    void clear(const UColor& colour) override;
    Matrix getProjection() override;
    void setProjection(const Matrix& projection) override;
    void setCameraProjection(float aspect, const V3& eye, const V3& target, const V3& up) override;
};

// Multiplies the current OpenGL matrix by the look-at rotation, then translates by -eye.
void setLookAt(const V3& eye, const V3& target, const V3& up);
