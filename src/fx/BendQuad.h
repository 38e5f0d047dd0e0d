#pragma once
// A quad cut into a strip of columns that bends along a circular arc, its left end held in
// place: the skin of the bending plants. Because things stand on such plants it also maps
// points between its flat (local) frame and its bent frame, for the current bend and for the
// bend at the start of the world's step.
#include <cstdint>

#include "render/Quad.h"

class BendQuad : public Quad {
public:
    BendQuad();
    ~BendQuad() override;

    V3 getHalfExtent() override;
    V3 local2world(V3 p) override;
    V3 world2local(V3 p) override;
    V3 local2worldOld(V3 p) override;
    V3 world2localOld(V3 p) override;
    // Size and per-column texture coordinates from the texture coordinates, then the vertices.
    void updateSize() override;

    // Two vertices per column (at least two columns), opaque white; then updateSize.
    virtual void initVertices();
    // Vertex positions for the current bend.
    virtual void rebuild();
    // Keeps the bend of the step's start for the "Old" mappings, then bends; angles of
    // magnitude below 0.001 are straight.
    void setBend(float angle);

    int32_t segments = 2;
    float bend = 0.0f; // radians
    float radius = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    bool bRotate90 = false; // the texture runs across the strip
    int32_t lastStep = -1;
    float prevBend = 0.0f;
    float prevRadius = 0.0f;

private:
    V3 toBent(V3 p, float b, float r) const;
    V3 toFlat(V3 p, float b, float r) const;
};
