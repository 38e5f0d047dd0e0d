#pragma once
// The snow that falls over the menus' foreground layer. The snow is the game's weather, a
// library above the menus, so the game sets its snowfall when it registers its classes; while
// none is set the layer stays empty.
#include "engine/Registered.h"

class Camera;
class QelBase;

class ForegroundSnow : public Registered<ForegroundSnow> {
public:
    // A new snowfall over the camera's view (area scale in views, density 1.0 = 128 flakes),
    // to be ticked and drawn as a child.
    virtual QelBase* newSnow(Camera* camera, float areaScale, float density) = 0;

protected:
    ~ForegroundSnow() = default;
};
