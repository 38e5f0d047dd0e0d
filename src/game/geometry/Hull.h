#pragma once
// A collision hull owned by a level object; its frame is the owner's local frame. A solid hull
// (type 0) stops what hits it; a walk-through hull (type 1) is reported only to movers that ask
// for it.
#include "object/QelBase.h"
#include "object/ReferenceBase.h"

class A99Object;

class Hull : public QelBase {
    U3_DECLARE_CLASS()
public:
    enum TypeEnum { HULL_SOLID = 0, HULL_WALKTHROUGH = 1, TYPE_COUNT = 2 };

    Hull();
    ~Hull() override;

    void addPropertiesTo(QelBase* list) override;

    // The replicated form of local_construct.
    static void sendConstruct(Hull* hull, A99Object* owner);
    void local_construct(A99Object* owner);

    Reference<A99Object> pRef{this};
    TypeEnum hullType = HULL_SOLID;
    // The largest distance of a vertex from the owner's local origin.
    float boundingRadius = 0.0f;
    bool bEvenlySpaced = false;
    bool bPigOnly = false;
};
