#pragma once
// An area of the level that changes what happens to the pig, apples and carried things inside
// it (slippery ground, water, mud, acid, hazards). It is a circle of half its skin's width, or
// with bRectangularArea the rectangle of its skin, placed by its transform. In play it is never
// drawn; it throws water and mud splashes when something passes through its walk-through hull,
// and a circular hazard pushes loose apples out of itself.
//
// Its kinds (Hazard::TypeEnum) are the hazard's.
#include "engine/UColor.h"
#include "engine/V3.h"
#include "game/world/A99Object.h"
#include "game/world/Hazard.h"

class DangerArea : public A99Object, public Hazard {
    U3_DECLARE_CLASS()
public:
    // The speed with which a circular hazard pushes a loose apple out.
    static constexpr float HAZARD_PUSH_SPEED = 192.0f;
    // A mover whose collision radius is above this makes the large splash.
    static constexpr float LARGE_MOVER_RADIUS = 30.0f;

    DangerArea();
    ~DangerArea() override;

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    void renderObject() override;
    void onEdited() override;
    // The picture is the area's shape, set as it is edited.
    UString whyNotPictured() const override;
    void onWalkthrough(A99Object* mover, Xsect* hit) override;

    // Whether the world point lies in the area. A circle is measured in world units against
    // half the skin's width, whatever the area's scale.
    bool containsPoint(V3 p) override;
    // Whether the object's collision circle (bounds radius times collisionSensitivity) lies in
    // the area, measured in the area's local units.
    bool containsObject(A99Object* o) override;
    int hazardType() const override { return getAreaType(); }
    A99Object* hazardObject() override { return this; }

    int getAreaType() const { return static_cast<int>(areaType); }
    bool isRectangularArea() const { return bRectangularArea; }
    bool isDeadly() const { return isDeadlyType(areaType); }
    // The colour the editor shows an area of this type in; white for a type without one.
    static UColor editorColour(int type);

    bool bRectangularArea = false;
    TypeEnum areaType = AREA_NONE;

private:
    void pushLooseApples();

    // The scale as the last edit left it, by which a circle sees which of its sizes was given.
    V3 editedScale{1.0f, 1.0f, 1.0f};
};
