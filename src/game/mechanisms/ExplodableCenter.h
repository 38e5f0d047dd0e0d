#pragma once
// A hidden charge: switched, it removes itself and throws every explodable within
// explosionRadius, with fire (and at High detail smoke and sparks), a sound and a camera shake.
#include "game/world/A99Object.h"

class ExplodableCenter : public A99Object {
    U3_DECLARE_CLASS()
public:
    ExplodableCenter();
    ~ExplodableCenter() override;

    void addPropertiesTo(QelBase* list) override;
    void onSwitch() override;

    float explosionRadius = 200.0f;
};
