#pragma once
// An area of the level that changes what happens to the pig, apples and carried things inside
// it (slippery ground, water, mud, acid, hazards). It is a circle of half its skin's width, or
// with bRectangularArea the rectangle of its skin, placed by its transform.
#include "game/world/A99Object.h"

class DangerArea : public A99Object {
    U3_DECLARE_CLASS()
public:
    enum TypeEnum {
        AREA_NONE = 0,
        AREA_SLIPPERY = 1,
        AREA_WATER = 2,
        AREA_MUD = 3,
        AREA_ACID = 4,
        AREA_HAZARD = 5,
        TYPE_COUNT = 6
    };

    DangerArea();
    ~DangerArea() override;

    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;

    // Whether the world point lies in the area.
    bool containsPoint(V3 p);
    // Whether the object's collision circle (bounds radius times collisionSensitivity) lies in
    // the area.
    bool containsObject(A99Object* o);

    bool bRectangularArea = false;
    TypeEnum areaType = AREA_NONE;
};
