#pragma once
// The valley map's progress line: a ribbon of the dashed-line texture laid along the map's path
// from its start up to a length, rebuilt whenever that length changes.
#include "render/Renderable.h"

class BezierPathSimple;
class Quad;

class DashedLine : public Renderable {
public:
    DashedLine();
    ~DashedLine() override;

    // Lays the line from the path's start to length (below 0 counts as 0).
    void update(BezierPathSimple& path, float length);

    // The line's own skin (owned through the renderable's own-skin flag).
    Quad* quad = nullptr;
};
