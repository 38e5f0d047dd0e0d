#pragma once
// A nine-slice skin: draws a source quad stretched to any size with its corners kept at their
// pixel size, its edges stretched in one direction and its centre in both. Panels, dialogs
// and speech bubbles are framed with it.
#include <cstdint>

#include "render/Skin.h"

class Quad;

class StretchSkin : public Skin {
public:
    // The source must outlive the skin.
    explicit StretchSkin(Quad* source);
    ~StretchSkin() override;

    void draw(Renderable* r) override;
    // The source's natural size.
    virtual void updateSize();

    // Borders in pixels of the source texture.
    void setBorders(int left, int top, int bottom, int right);
    // A height of 0 or less keeps the source's height.
    void setSize(float w, float h);

    Quad* pSource;
    float innerLeft = 0.0f;
    float innerTop = 0.0f;
    float innerRight = 0.0f;
    float innerBottom = 0.0f;
    int32_t borderLeft = 0;
    int32_t borderTop = 0;
    int32_t borderBottom = 0;
    int32_t borderRight = 0;
};
