#include "game/geometry/BezierVertex.h"

BezierVertex::BezierVertex() = default;

BezierVertex::~BezierVertex() = default;
