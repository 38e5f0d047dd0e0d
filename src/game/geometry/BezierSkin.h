#pragma once
// A textured strip that follows a Bezier path: pairs of vertices on either side of the curve,
// cut from a reference image and given a thickness profile, drawn as one triangle strip in the
// path's own coordinates. Only a deformer makes one, and owns it.
#include "render/Quad.h"

class BezierPath;

class BezierSkin : public Quad {
public:
    explicit BezierSkin(BezierPath* path);
    ~BezierSkin() override;

    // Nothing without a reference image or while the path has no segments.
    void draw(Renderable* r) override;
    // Whether draw lays a strip: there is a reference image and the path has segments.
    bool hasStrip() const;
    // Inside the skin's box and strictly within half the strip's thickness of the middle of
    // some vertex pair.
    bool isPointInside(float x, float y) override;

    // The number of vertex pairs along the path; below 2 counts as 2 (one quad between the
    // path's ends).
    void setSegments(int n);
    // These change the positions only; the texture coordinates are laid by setRefQuad.
    void setMap1to1(bool on);
    void setThicknessScale(float s);
    void setBulge(float b);
    void setOffcenter(float o);
    // Takes the quad's texture and texture rectangle, lays the texture coordinates, rebuilds.
    void setRefQuad(Quad* quad);
    // The vertex positions and the skin's size from the path; nothing without a reference
    // image, and a size of 0 while the path has no segments.
    void rebuild();

    BezierPath* path;
    Quad* refQuad = nullptr;
    int segments = 8;
    bool bMap1to1 = false;
    float thicknessScale = 1.0f;
    float bulge = 0.0f;
    float offcenter = 0.5f;

private:
    void layTextureCoordinates();
};
