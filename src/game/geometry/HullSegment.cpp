#include "game/geometry/HullSegment.h"

HullSegment::HullSegment() = default;

HullSegment::~HullSegment() = default;
