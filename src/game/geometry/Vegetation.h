#pragma once
// A still plant or other sprite cut from a reference image and planted on a terrain: it stands
// on its bottom centre and keeps its height above the ground and its x offset from the terrain
// through every edit of the terrain or of itself.
#include "game/world/A99Object.h"
#include "object/ReferenceBase.h"

class Quad;
class Terrain;

class Vegetation : public A99Object {
    U3_DECLARE_CLASS()
public:
    Vegetation();
    ~Vegetation() override;

    // Makes the sprite's own quad.
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    // Re-cuts the sprite, then re-plants it on the terrain.
    void onEdited() override;
    // Records the planting offsets from the terrain, then moves.
    void setPosition(V3 p) override;
    bool getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) override;

    // The replicated form of local_construct.
    void sendConstruct(Quad* quad);
    // Takes the image (not null).
    void local_construct(Quad* quad);
    // Cuts the sprite from the image and stands it on its bottom centre.
    void refreshQuad();

    // The shared rules of the planted objects.
    // Cuts the fractions left, top, right, bottom off the image's pixel rectangle into skin;
    // each cut is a whole number of pixels and the right (bottom) cut is a fraction of what the
    // left (top) cut left. A cut is held to CUT_LIMIT pixels either way.
    static void cutQuad(Quad* skin, const Quad* image, const float shrink[4]);
    static constexpr int32_t CUT_LIMIT = 1 << 24;
    // The offsets of an object about to move to p on the terrain.
    static void recordPlanting(const Terrain* terrain, V3 p, float* deltaX, float* hoverY);
    // The position that keeps the offsets on the terrain as it is now.
    static V3 plantedPosition(const Terrain* terrain, V3 p, float deltaX, float hoverY);

    Reference<Terrain> pTerrain{this};
    Quad* pRefQuad = nullptr;
    // Fractions of left, top, right, bottom.
    float rectShrink[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float terrainDeltaX = 0.0f;
    float terrainHoverY = 0.0f;

private:
    Quad* ownQuad = nullptr;
    // A missing image is reported once per object.
    bool bReportedNoImage = false;
};
