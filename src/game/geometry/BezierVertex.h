#pragma once
// A control point of a Bezier path, in the path's local frame: the curve leaves it towards
// vertex + tangent and arrives at it from vertex - tangent.
#include "engine/V3.h"
#include "object/QelBase.h"

class BezierVertex : public QelBase {
public:
    BezierVertex();
    ~BezierVertex() override;

    V3 vertex;
    V3 tangent;
};
