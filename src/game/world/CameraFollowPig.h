#pragma once
// The level's camera: starts on the pig and follows it with a dead zone of a tenth of the view
// either side of the centre, rigidly once the pig leaves it, and never shows anything beyond
// the level controller's playing area. Created directly (not replicated) and put into a
// camera blender.
#include "fx/CameraBlenderFactor.h"

class CameraFollowPig : public CameraBlenderFactor {
public:
    // Centred on the pig at the standard depth; the level must hold a pig.
    CameraFollowPig();
    ~CameraFollowPig() override;

    void tick(double time, double dt) override;
};
