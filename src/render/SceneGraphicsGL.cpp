#include "SceneGraphicsGL.h"

#include <GL/gl.h>

#include "render/QelGraphics.h"

// On the null graphics device there is no OpenGL context: screens and cameras draw nothing.
void SceneGraphicsGL::clear(const UColor& colour) {
    if (QelGraphics::nullDeviceInUse())
        return;
    glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

Matrix SceneGraphicsGL::getProjection() {
    Matrix projection;
    if (QelGraphics::nullDeviceInUse())
        return projection;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
    return projection;
}

void SceneGraphicsGL::setProjection(const Matrix& projection) {
    if (QelGraphics::nullDeviceInUse())
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.m);
    glMatrixMode(GL_MODELVIEW);
}

void SceneGraphicsGL::setCameraProjection(float aspect, const V3& eye, const V3& target, const V3& up) {
    if (QelGraphics::nullDeviceInUse())
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Left greater than right mirrors x, which the look-at's view turns back.
    glFrustum(1.0, -1.0, -aspect, aspect, 1.0, 999999.0);
    setLookAt(eye, target, up);
    glMatrixMode(GL_MODELVIEW);
}

void setLookAt(const V3& eye, const V3& target, const V3& up) {
    Matrix r = lookAtRotation(eye, target, up);
    glMultMatrixf(r.m);
    glTranslatef(-eye.x, -eye.y, -eye.z);
}
