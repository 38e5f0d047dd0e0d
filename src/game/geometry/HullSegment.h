#pragma once
// One edge of a collision hull. Movers that stand on it keep a weak reference to it and reach
// the hull's owner through pHull, so that they ride along when the owner moves or turns.
#include "object/QelBase.h"

class Hull;

class HullSegment : public QelBase {
public:
    HullSegment();
    ~HullSegment() override;

    // The hull the segment belongs to; null while unbound.
    Hull* pHull = nullptr;
};
