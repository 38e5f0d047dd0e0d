#pragma once
// What a level object asks of the areas in the level controller's dangerAreaList (the danger
// areas of the mechanisms): their kind, of which the highest wins where areas overlap, and
// whether they hold a point or an object's collision circle. A99Object::findDangerArea and
// findDangerAreaAt choose among them.
//
// A kind outside the named ones read from a level file stays as it came: it takes part in the
// choice of the highest kind but does nothing of its own, so callers compare the kind with the
// named values and never index a table by it.
#include <cstdint>

#include "engine/V3.h"

class A99Object;

class Hazard {
public:
    enum TypeEnum : int32_t {
        AREA_NONE = 0,
        AREA_SLIPPERY = 1,
        AREA_WATER = 2,
        AREA_MUD = 3,
        AREA_ACID = 4,
        AREA_HAZARD = 5,
        TYPE_COUNT = 6
    };

    // Acid and hazards: the pig faints in them and cargo lying in them goes back to its start.
    static bool isDeadlyType(int type) { return type == AREA_ACID || type == AREA_HAZARD; }
    // The kind of an area that may be none.
    static int typeOf(const Hazard* area) { return area ? area->hazardType() : AREA_NONE; }

    // The area's kind; a higher kind wins over a lower one.
    virtual int hazardType() const = 0;
    virtual bool containsPoint(V3 p) = 0;
    virtual bool containsObject(A99Object* o) = 0;
    // The level object that is the area, which a pig faints on and keeps a reference to.
    virtual A99Object* hazardObject() = 0;

protected:
    ~Hazard() = default;
};
