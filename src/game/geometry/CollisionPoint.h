#pragma once
// The swept point of a mover: the collision solver sweeps it from oldPosition to position, both
// in world coordinates. Its owner embeds it and stores it in place through its properties.
#include "engine/V3.h"
#include "object/QelBase.h"

class CollisionPoint : public QelBase {
    U3_DECLARE_CLASS()
public:
    CollisionPoint();
    ~CollisionPoint() override;

    // Only the two positions: the point is stored inside its owner, not as an object of its own.
    void addPropertiesTo(QelBase* list) override;

    V3 position;
    V3 oldPosition;
};
