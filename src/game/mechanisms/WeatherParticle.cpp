#include "game/mechanisms/WeatherParticle.h"

#include "render/Skin.h"

namespace {

bool isOne(const V3& v) { return v.x == 1.0f && v.y == 1.0f && v.z == 1.0f; }

bool isIdentity(const Matrix& m) {
    const Matrix identity;
    for (int i = 0; i < 16; ++i)
        if (m.m[i] != identity.m[i])
            return false;
    return true;
}

} // namespace

WeatherParticle::WeatherParticle() {}

WeatherParticle::~WeatherParticle() {}

void WeatherParticle::calcXform() {
    if (bHasInvXform || rotation.x != 0.0f || rotation.y != 0.0f || !isOne(postScale) || !isIdentity(postXform)) {
        shapeKnown = false;
        Renderable::calcXform();
        return;
    }
    if (!shapeKnown || rotation.z != shapeTurn || scale.x != shapeScale.x || scale.y != shapeScale.y ||
        scale.z != shapeScale.z) {
        // The object's own transform has the position in its last column only: its first three
        // are the shape whatever the position.
        const Matrix own = ownTransform();
        for (int i = 0; i < 12; ++i)
            shape[i] = own.m[i];
        shapeKnown = true;
        shapeTurn = rotation.z;
        shapeScale = scale;
    }
    for (int i = 0; i < 12; ++i)
        xform.m[i] = shape[i];
    // The position, moved by minus the skin's origin through the shape: the last column of the
    // general product (post-transform x own transform x origin), summed in its order.
    const float at[3] = {position.x, position.y, position.z};
    for (int r = 0; r < 3; ++r) {
        if (pSkin)
            xform.m[12 + r] = 0.0f + shape[r] * -pSkin->origin.x + shape[4 + r] * -pSkin->origin.y +
                              shape[8 + r] * -pSkin->origin.z + at[r];
        else
            xform.m[12 + r] = 0.0f + at[r];
    }
    xform.m[15] = 1.0f;
}
