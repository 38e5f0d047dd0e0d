#pragma once
// A planted plant that bends: its sprite is a bend strip whose bend is a base angle plus the
// swing of an embedded spring. The pig standing on its hull pushes the spring, the more the
// nearer the tip, and the plant swings back. In the editor B and a drag set the base angle.
#include <cstdint>

#include "game/geometry/Spring.h"
#include "game/world/A99Object.h"
#include "object/ReferenceBase.h"

class BendQuad;
class Quad;
class Terrain;

class VegetationBend : public A99Object {
    U3_DECLARE_CLASS()
public:
    // A bend change smaller than this leaves the strip as it is.
    static constexpr float BEND_EPSILON = 0.001f;

    VegetationBend();
    ~VegetationBend() override;

    // Swings the spring and bends the strip when the angle moved.
    void tick(double time, double dt) override;
    bool onEvent(Event* event) override;
    // Makes the sprite's own bend strip.
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    void onEdited() override;
    void setPosition(V3 p) override;
    bool getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) override;
    // Across the picture's own axes: the strip stands turned a quarter, so the picture's left and
    // right lie along the strip's y axis and its foot and tip along its x axis.
    void mirror(bool leftToRight) override;
    // Pushes the spring across the strip: point is where the pusher stands, pointBelow one
    // unit lower.
    void applyForceToHull(A99Object* source, V3 point, V3 pointBelow) override;

    void sendConstruct(Quad* quad);
    void local_construct(Quad* quad);
    // Rebuilds the strip: columns, cut, rotation, base bend, origin at the fixed left edge.
    void refreshBendQuad();
    // The strip this object made; null before replication or without an image.
    BendQuad* strip() const;

    Spring spring;
    Reference<Terrain> pTerrain{this};
    Quad* pRefQuad = nullptr;
    float rectShrink[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float terrainDeltaX = 0.0f;
    float terrainHoverY = 0.0f;
    // Column pairs of the bending strip; more than MAX_SEGMENTS from a file is refused: the
    // strip's vertex buffer is sized by the count, and a plant bends well with 8.
    static constexpr int32_t MAX_SEGMENTS = 1024;
    int32_t bendSegments = 8;
    float baseBendAngle = 0.0f;
    bool bRotate90 = true;

private:
    BendQuad* ownStrip = nullptr;
    bool bReportedNoImage = false;
};
