/*
 * Draws debug text and line graphs at given positions through a font and a vertex buffer. Both
 * methods work on temporaries and keep nothing between calls; without a font, a graph still gets
 * its box and line.
 */
#include "NetDebugDrawGL.h"

#include "engine/UColor.h"
#include "render/FontQuad.h"
#include "render/Renderable.h"
#include "render/VertexBuffer.h"

namespace {
const UColor YELLOW(255, 255, 0, 255);

// The labels: right-aligned above the point, and the two corner texts.
enum { LAST_VALUE_FLAGS = 40, MAXIMUM_FLAGS = 3, TITLE_FLAGS = 34 };
} // namespace

void NetDebugDrawGL::drawText(FontQuad* font, float x, float y, float z, const UString& text) {
    if (!font)
        return;
    Renderable pen;
    V3 position(x, y, z);
    pen.set(nullptr, &position, nullptr, nullptr);
    font->draw(&pen, 0, text);
}

void NetDebugDrawGL::drawGraph(FontQuad* font, const NetGraph& graph) {
    // A strip needs two points, and the value label reads index n - 2. ys must hold at least as
    // many values as xs.
    int n = (int)graph.xs.size();
    if (n < 2)
        return;
    drawRectOutline(graph.x0, graph.y0, graph.x1, graph.y1, YELLOW);
    VertexBuffer line(n);
    for (int i = 0; i < n; ++i)
        line.vertices[i] = Vertex{0.0f, 0.0f, YELLOW, graph.xs[i], graph.ys[i], 0.0f};
    countVertexUpdate();
    line.draw(nullptr, PRIM_LINE_STRIP, 0, n);
    if (!font)
        return;
    font->drawAt(graph.xs[n - 2], graph.ys[n - 2], 0, WHITE, LAST_VALUE_FLAGS, formatString("%d", graph.lastValue));
    font->drawAt(graph.x0, graph.y0, 0, WHITE, MAXIMUM_FLAGS, formatString("%d", graph.maximum));
    font->drawAt(graph.x0, graph.y1, 0, WHITE, TITLE_FLAGS, graph.title);
}
