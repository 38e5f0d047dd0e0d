#pragma once
// The network overlay's drawer: text lines with the font from a temporary renderable used as a
// pen, graphs as a yellow box outline with a yellow line strip and white labels. The render
// library's registration function (registerRenderClasses) hands it to the network library.
#include "net/NetDebugDraw.h"

class NetDebugDrawGL : public NetDebugDraw {
public:
    void drawText(FontQuad* font, float x, float y, float z, const UString& text) override;
    void drawGraph(FontQuad* font, const NetGraph& graph) override;
};
