#pragma once
// A decoration strip laid along a terrain's top or bottom line: grass tufts standing on the
// ground, turf hanging below it, earth filling the band down to the bottom line. Its skin is a
// TerrainSkin with one vertex pair per terrain sample, rebuilt and glued to the terrain after
// every edit of the strip or its terrain. Dies with its terrain.
#include <cstdint>

#include "game/world/A99Object.h"
#include "object/ReferenceBase.h"

class Quad;
class Terrain;
class TerrainSkin;

class TerrainDeco : public A99Object {
    U3_DECLARE_CLASS()
public:
    // skinFlags bits.
    enum : int32_t {
        FLAG_HANG = 1, // extends against the normal, v reversed
        FLAG_BOTTOM_LINE = 2, // follows the bottom line
        FLAG_UP_NORMAL = 4, // uses (0, 1, 0) instead of the line's normals
        FLAG_RISE = 8, // thickness rises from 0 to full along the strip
        FLAG_FALL = 16, // thickness falls from full to 0 (with FLAG_RISE: 0 at both ends)
        FLAG_FADE_IN = 32, // fades in over the first quarter
        FLAG_FADE_OUT = 64, // fades out over the last quarter
        FLAG_DEPTH_V = 128, // with FLAG_HANG and FLAG_FILL: v at the far edge grows with depth
        FLAG_FILL = 256, // with FLAG_HANG: fills the band between the lines
        FLAG_U_FROM_START = 512 // u starts at 0 at the first pair
    };

    // The most vertex pairs a strip has: a file asking for more is refused, and Q stops there.
    // The strip's vertex buffer is sized by the count; four times the most samples a ground
    // has (Terrain::MAX_SEGMENTS) leaves room for any strip along one.
    static constexpr int32_t MAX_SEGMENTS = 65536;

    TerrainDeco();
    ~TerrainDeco() override;

    bool onEvent(Event* event) override;
    // Makes a new skin; the strip itself follows in netPostReplicateGlobal.
    void netPostReplicate() override;
    void netPostReplicateGlobal() override;
    void addPropertiesTo(QelBase* list) override;
    // Re-centres the strip on the sample under the deco, rebuilds it and glues its first point
    // to the terrain.
    void onEdited() override;
    // A strip of pairs along a terrain with samples, cut from a frame; without any of them the
    // editor shows the icon.
    bool hasPicture() const override;
    bool getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) override;
    // It lies along its ground as the ground is: the editor neither turns, scales nor mirrors it,
    // and one that a level holds so is drawn unturned and unscaled (onEdited).
    UString whyNot(Reshaping reshaping) const override;

    // The replicated form of local_construct.
    void sendConstruct(Terrain* terrain, Quad* quad, int32_t segments, int32_t flags);
    // A strip of segments pairs (1 to MAX_SEGMENTS) cut from the frame quad (not null) along the
    // terrain.
    void local_construct(Terrain* terrain, Quad* quad, int32_t segments, int32_t flags);
    // The skin this deco made; null before replication.
    TerrainSkin* skin() const;

    Reference<Terrain> pTerrain{this};
    Quad* pSkinRefQuad = nullptr;
    float skinNudge[2] = {0.0f, 0.0f};
    float skinNudgeAbs[2] = {0.0f, 0.0f};
    float skinTexScale[2] = {1.0f, 1.0f};
    int32_t skinFlags = 0;
    int32_t skinStartingSegment = 0;
    int32_t skinSegments = 0;

private:
    bool onEditorKeys();
    TerrainSkin* ownSkin = nullptr;
    // A missing frame is reported once per deco.
    bool bReportedNoFrame = false;
};
