#pragma once
// The base of everything drawn: a transform (position, rotation in radians, scale, post-scale
// and post-transform), a colour and a skin, with the world matrix, its inverse and a bounding
// circle computed from them. Every change of a transform input ends in updateVisuals, which
// rebuilds the matrix and the bounds at once; nothing is recomputed while drawing.
#include "engine/Matrix.h"
#include "engine/UColor.h"
#include "engine/V3.h"
#include "object/QelBase.h"

class Skin;
class Packet;
class Context;

class Renderable : public QelBase {
    U3_DECLARE_CLASS()
public:
    Renderable();
    ~Renderable() override;

    void render() override; // draws the skin; children are not drawn
    bool isMouseInside() override;
    // Reading, the object takes the transform it read: one without an inverse fails the packet
    // when the object keeps its inverse.
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;

    virtual void setTextureEnv();
    virtual void applyXform();
    virtual void calcXform();
    virtual void calcBounds();
    virtual void calcVisibility();
    virtual bool isPointInside(float x, float y, float z);
    virtual bool isPointInsideBounds(V3 p);
    virtual bool isPointInsideCollisionBounds(V3 p);
    virtual bool collide(Renderable* other);
    virtual V3 local2world(V3 p);
    virtual V3 world2local(V3 p);
    virtual void updateVisuals();
    virtual void setScaleXY(float s);
    virtual void setPostScale(V3 s);
    virtual V3& getPostScale();
    virtual void setPostScaleXY(float s);
    virtual void setPostXform(Matrix& m);

    // Each non-null argument replaces its field (a null skin keeps the skin); then updateVisuals.
    void set(Skin* skin, V3* position, V3* rotation, V3* scale);
    void deleteSkin();
    void draw() { render(); }
    bool boundsIntersecting(Renderable* other);

    // The object's own transform (position, post-scale, rotations, scale) as a matrix.
    Matrix ownTransform() const;
    // The whole transform calcXform computes: the post-transform, the own transform and the
    // skin's origin.
    Matrix fullTransform() const;
    // The turn about z by which a part drawn in this object's frame points along a direction of
    // the world: the direction taken back through the own post-scale, turn about z and scale, so
    // that the part points along it however the object is turned, scaled or mirrored.
    float angleInFrame(V3 direction) const;
    // Whether that transform has an inverse (not with a scale of 0, say). A packet that gives
    // an object keeping its inverse a transform without one fails, as would any object whose
    // code takes the inverse later (failIfNoInverse).
    bool hasInverse() const;
    void failIfNoInverse(Packet* packet) const;
    // Whether the object keeps its inverse, or may come to keep it without a new value of its
    // transform (a kind whose objects take it on when they are pointed at, say): a transform
    // without one is then refused where the designer types it.
    virtual bool mayKeepInverse() const { return bHasInvXform; }

    Matrix xform;
    Matrix invXform;
    V3 boundsCenter;
    UColor color;
    float boundsRadius = 0.0f;
    float collisionSensitivity = 1.0f;
    bool bHidden = false;
    bool bOwnsSkin = false;
    bool bHasInvXform = false;
    Matrix postXform;
    Skin* pSkin = nullptr;
    V3 position;
    V3 rotation;
    V3 scale;
    V3 postScale;
    int32_t lastUpdateFrame = -1;
};
