#pragma once
// Stands in for a quad whose image was too large for one OpenGL texture: a grid of quads on
// several sub-textures, laid edge to edge and drawn as one skin. The quads belong to their
// sub-textures.
#include <vector>

#include "render/Skin.h"

class Quad;

class QuadMosaic : public Skin {
public:
    QuadMosaic();
    ~QuadMosaic() override;

    void draw(Renderable* r) override;
    // New entries are empty, surplus ones dropped; the vertex buffer holds four per cell.
    void setGrid(int cols, int rows);
    // Size and vertices from the grid's quads.
    void rebuild();

    int32_t cols = 0;
    int32_t rows = 0;
    int32_t count = 0;
    std::vector<Quad*> grid; // row by row, top row first
};
