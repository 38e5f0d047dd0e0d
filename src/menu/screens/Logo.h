#pragma once
// The game's title logo: the logo picture with a seasonal decoration below it that grows in
// height from nothing to full size between 2 and 3 seconds after the logo's first tick. The two
// pictures are parts of the logo, not children: they follow its transform and colour.
#include "fx/RenderableTimed.h"

class Logo : public RenderableTimed {
public:
    // Without decoration only the logo picture is drawn; the decoration still animates.
    explicit Logo(bool bDecorated);
    ~Logo() override;

    void tick(double time, double dt) override;
    void render() override;
    void updateVisuals() override;

    // The decoration's height scale for a time since the first tick: 0 before 2 s, easing out
    // to 1 at 3 s.
    static float decorationScale(double time);

    bool bDecorated;
    Renderable logoPart;
    Renderable decoration;
};
