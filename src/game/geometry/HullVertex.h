#pragma once
// One corner of a collision hull, in the hull owner's local frame. The segments that use it hold
// weak references to it and recompute their geometry when it moves.
#include "engine/V3.h"
#include "object/QelBase.h"

class HullVertex : public QelBase {
    U3_DECLARE_CLASS()
public:
    // The creator places the vertex at once (or a level file does).
    HullVertex();
    ~HullVertex() override;

    void addPropertiesTo(QelBase* list) override;

    // Moves the corner and tells the segments that use it.
    void setPosition(float x, float y, float z);

    V3 vertex;
};
