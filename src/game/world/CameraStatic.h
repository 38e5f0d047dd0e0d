#pragma once
// A fixed view of a chosen point and depth, moved inside the level controller's playing area
// by half the view scaled with its depth. Created directly (not replicated) and put into a
// camera blender; it never moves afterwards.
#include "fx/CameraBlenderFactor.h"

class CameraStatic : public CameraBlenderFactor {
public:
    CameraStatic(float x, float y, float z);
    ~CameraStatic() override;
};
