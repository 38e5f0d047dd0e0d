#pragma once
// A ladder picture laid as a band along the start of a path: the picture repeats along the path
// and the band is as wide as the picture is high. A plain drawing helper, owned by whoever makes
// it; neither a level object nor replicated.
#include "render/Renderable.h"

class BezierPath;
class Quad;

class Ladder : public Renderable {
public:
    // Its own skin shows the "ladder" picture (fatal when it is missing).
    Ladder();
    ~Ladder() override;

    // Rebuilds the band from arc length 0 to length along the path.
    void layAlongPath(BezierPath* path, float length);

    Quad* ladderQuad = nullptr;
};
