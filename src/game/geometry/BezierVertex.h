#pragma once
// A control point of a Bezier path, in the path's local frame: the curve leaves it towards
// vertex + tangent and arrives at it from vertex - tangent. Its segments hold weak references to
// it and recompute their lengths when it changes.
#include "engine/V3.h"
#include "object/QelBase.h"

class BezierVertex : public QelBase {
    U3_DECLARE_CLASS()
public:
    BezierVertex();
    ~BezierVertex() override;

    void addPropertiesTo(QelBase* list) override;

    // Store the value, then tell every holder of a reference (the segments) that it changed.
    void setVertex(V3 v);
    void setTangent(V3 t);

    V3 vertex = V3(0.0f, 0.0f, 0.0f);
    V3 tangent = V3(0.0f, 0.0f, 0.0f);
};
