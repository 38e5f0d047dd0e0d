#pragma once
// The statistics overlay of a role and the traffic graphs of a connection draw with fonts and
// vertex buffers, which live in the render library above this one. That library registers a
// drawer when the program starts; without one the overlay and the graphs draw nothing.
#include <vector>

#include "engine/UString.h"

class FontQuad;

// One traffic graph, already scaled into its box (x0, y0 the top-left corner, x1, y1 the
// bottom-right one, y growing upwards).
struct NetGraph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<float> xs, ys; // the line's points, oldest first
    int lastValue = 0; // the last complete second, written at the second-last point
    int maximum = 0; // the largest value, written at the top-left corner
    UString title; // written at the bottom-left corner
};

class NetDebugDraw {
public:
    virtual ~NetDebugDraw() = default;
    // One line of text drawn with the font from a pen at (x, y, z).
    virtual void drawText(FontQuad* font, float x, float y, float z, const UString& text) = 0;
    // The box outline, the line and the graph's three texts.
    virtual void drawGraph(FontQuad* font, const NetGraph& graph) = 0;

    // The registered drawer, or null; set returns the one it replaces.
    static NetDebugDraw* set(NetDebugDraw* drawer);
    static NetDebugDraw* get();
};
