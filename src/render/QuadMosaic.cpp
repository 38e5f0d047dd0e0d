/*
 * Joins a grid of quads into one vertex buffer centred on the local origin. Call setGrid, fill
 * every cell, then rebuild, and only then draw: the last two use each cell's quad without a null
 * test.
 */
#include "render/QuadMosaic.h"

#include "render/Quad.h"
#include "render/Renderable.h"

QuadMosaic::QuadMosaic() {}

QuadMosaic::~QuadMosaic() {}

void QuadMosaic::setGrid(int newCols, int newRows) {
    cols = newCols;
    rows = newRows;
    count = cols * rows;
    // Kept entries stay at their linear index, so a new column count moves them to other cells.
    grid.resize(count > 0 ? (size_t)count : 0, nullptr);
    vertexBuffer.resize(4 * count);
}

void QuadMosaic::rebuild() {
    // The top row gives the width and the first column the height, so the cells must line up in
    // rows and columns.
    width = 0.0f;
    for (int k = 0; k < cols; ++k)
        width += grid[k]->width;
    height = 0.0f;
    for (int j = 0; j < rows; ++j)
        height += grid[j * cols]->height;

    float y = height / 2;
    for (int j = 0; j < rows; ++j) {
        // With columns 256 and 44 wide the total is 300: x starts at -150 and the second cell runs
        // from 106 to 150.
        float x = -width / 2;
        Quad* q = nullptr;
        for (int k = 0; k < cols; ++k) {
            q = grid[j * cols + k];
            Vertex* v = vertexBuffer.vertices + 4 * (j * cols + k);
            const float us[4] = {q->uvLeft, q->uvRight, q->uvLeft, q->uvRight};
            const float vs[4] = {q->uvTop, q->uvTop, q->uvBottom, q->uvBottom};
            const float xs[4] = {x, x + q->width, x, x + q->width};
            const float ys[4] = {y, y, y - q->height, y - q->height};
            for (int i = 0; i < 4; ++i) {
                v[i].u = us[i];
                v[i].v = vs[i];
                v[i].colour = UColor(255, 255, 255, 255);
                v[i].x = xs[i];
                v[i].y = ys[i];
                v[i].z = 0.0f;
            }
            x += q->width;
        }
        if (q)
            y -= q->height;
    }
    countVertexUpdate();
}

void QuadMosaic::draw(Renderable* r) {
    vertexBuffer.setColour(r->color, false);
    for (int i = 0; i < count; ++i)
        vertexBuffer.draw(grid[i]->pTexture, PRIM_TRIANGLE_STRIP, 4 * i, 4);
}
