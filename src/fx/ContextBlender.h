#pragma once
// A screen whose camera is a CameraBlender: the game hands it new cameras and the view glides
// over to them instead of cutting.
#include "scene/Context.h"

class CameraBlender;

class ContextBlender : public Context {
    U3_DECLARE_CLASS()
public:
    ContextBlender();
    ~ContextBlender() override;

    CameraBlender* getBlender() const;
};
