#pragma once
// The textured triangle strip of a TerrainDeco: pair k is the near vertex on the terrain line
// and the far vertex offset along the normal by the thickness. Made and owned by its deco and
// never stored: the deco rebuilds it after every edit.
#include "engine/V3.h"
#include "render/Skin.h"

class TerrainDeco;

class TerrainSkin : public Skin {
public:
    explicit TerrainSkin(TerrainDeco* deco);
    ~TerrainSkin() override;

    // The pairs in the view of the screen being drawn, plus four on each side.
    void draw(Renderable* r) override;
    // Inside the bounds and between the near and far edges of the strip at x.
    bool isPointInside(float x, float y) override;

    // Rebuilds the vertices from the deco and its terrain, centred on the skin's origin; a deco
    // of no pairs has none.
    void refresh();

    TerrainDeco* pTerrainDeco;
    // The skin-local position of the strip's first terrain point, before the nudge.
    V3 anchorOffset;
};
