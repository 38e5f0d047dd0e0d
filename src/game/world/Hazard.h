#pragma once
// What a level object asks of the areas in the level controller's dangerAreaList (the danger
// areas of the mechanisms): their type, of which the highest wins where areas overlap, and
// whether they hold a point or an object's collision circle. A99Object::findDangerArea and
// findDangerAreaAt choose among them.
#include "engine/V3.h"

class A99Object;

class Hazard {
public:
    // The area's type; a higher type wins over a lower one.
    virtual int hazardType() const = 0;
    virtual bool containsPoint(V3 p) = 0;
    virtual bool containsObject(A99Object* o) = 0;

protected:
    ~Hazard() = default;
};
