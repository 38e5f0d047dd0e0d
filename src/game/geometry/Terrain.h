#pragma once
// The level's height field: a top and a bottom line sampled at a constant spacing, centred on
// the terrain's position. The top line carries an evenly spaced collision hull (one segment per
// interval, running left to right so that its normals point up). Answers the ground height and
// slope at a world x; in the editor A paints the top line, Z the bottom line, D selects samples
// for smoothing, S smooths the selection (with Ctrl the whole lines) and Shift+D clears it.
#include <cstdint>

#include "engine/V3.h"
#include "game/world/A99Object.h"

class Terrain : public A99Object {
    U3_DECLARE_CLASS()
public:
    // The height argument of setHeight that keeps a line's current height.
    static constexpr float KEEP_HEIGHT = -9999.0f;
    // The fewest samples a terrain works with, and the most a new one is made with: the
    // construct call sizes the terrain's six arrays and its hull by the count it carries, and a
    // new level's ground has 512 samples.
    static constexpr int32_t MIN_SEGMENTS = 2;
    static constexpr int32_t MAX_SEGMENTS = 16384;

    Terrain();
    // Frees the six arrays.
    ~Terrain() override;

    bool onEvent(Event* event) override;
    void addPropertiesTo(QelBase* list) override;
    // A terrain read from outside has no samples (one not yet built) or all six arrays.
    void netSerialize(Packet* packet) override;
    // The editor's outline of both lines and, while edited, the samples.
    void renderObject() override;
    // It is shaped sample by sample and neither turned, scaled nor mirrored: its strips and the
    // plants and creatures on it stand on its samples as they are, and in play only its strips
    // show where it lies.
    UString whyNot(Reshaping reshaping) const override;

    // The replicated form of local_construct.
    void sendConstruct(int32_t segments, int32_t segmentWidth);
    // A new terrain of n samples (MIN_SEGMENTS to MAX_SEGMENTS) spaced w apart: the default ground, a cosine
    // valley, and its hull. A terrain that has a hull already refuses a second construction.
    void local_construct(int32_t n, int32_t w);
    // The heights of sample i (clamped into the terrain); KEEP_HEIGHT keeps a line's height, and
    // the bottom never lies above the top.
    void setHeight(int32_t i, float top, float bottom);
    // The normals and headings of both lines at sample i (clamped), from its two neighbours.
    void updateSegmentNormals(int32_t i);
    // The sample index for a world x (through the full inverse transform), clamped to the ends.
    int32_t getSegmentIndex(float x);
    // The heights of both lines, interpolated between the two samples around world x (only the
    // terrain's position is applied, not its rotation or scale), and the top line's heading
    // there, turning the short way between the samples. Any output may be null. Beyond the
    // ends the end sample's values hold.
    void getHeightAt(float x, float* top, float* bottom, float* heading) const;
    // The world position of sample i of line 0 (top) or 1 (bottom); beyond the ends the line
    // continues level.
    V3 getVertexWorld(int line, int32_t i);

    // The local x of sample i.
    float sampleX(int32_t i) const { return -totalWidth / 2.0f + static_cast<float>(i) * segmentWidth; }

    // Samples per line, and the x distance between neighbouring samples.
    int32_t segments = 0;
    int32_t segmentWidth = 0;
    // Per line (0 top, 1 bottom), segments elements each: the y of each sample in the
    // terrain's frame, the unit normal there (pointing up on both lines) and the slope angle in
    // radians.
    float* heights[2] = {nullptr, nullptr};
    V3* normals[2] = {nullptr, nullptr};
    float* headings[2] = {nullptr, nullptr};
    // segmentWidth × (segments − 1).
    float totalWidth = 0.0f;
    // The highest top height minus the lower of 0 and the lowest bottom height.
    float totalHeight = 0.0f;
    // The samples selected for smoothing in the editor, per line; empty is (999999, -1).
    int32_t selectionStart[2] = {0, 0};
    int32_t selectionEnd[2] = {0, 0};

private:
    void freeArrays();
    void clearSelections();
    void sendChanged();
    // setHeight without the totals: a pass over many samples (construction, painting,
    // smoothing) stores them all and then updates totalHeight once, which keeps the pass linear.
    void storeHeight(int32_t i, float top, float bottom);
    void updateTotalHeight();
    // The sample index for an x in the terrain's frame, clamped to the ends.
    int32_t localIndex(float lx) const;
    void paint();
    void smooth(bool wholeLines);
};
