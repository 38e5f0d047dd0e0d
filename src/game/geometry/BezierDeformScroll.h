#pragma once
// A deformer whose picture slides along its strip over time (running water, moving belts). The
// texture must repeat along u.
#include "game/geometry/BezierDeform.h"

class BezierDeformScroll : public BezierDeform {
    U3_DECLARE_CLASS()
public:
    BezierDeformScroll();
    ~BezierDeformScroll() override;

    // Adds scrollSpeed x dt to every u of the strip while the object is shown and the editor
    // does not hold the world; keeps the first u within about [-1, 1] by whole turns.
    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;

    float scrollSpeed = 0.1f;
};
