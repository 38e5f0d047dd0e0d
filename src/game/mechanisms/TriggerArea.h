#pragma once
// A level object that notices the pig coming within a circle around its position and leaving it
// again. Subclasses (the house, switches, hints, secrets, springboards, telescopes) read
// bPigInside or fill in onPigEnter and onPigLeave. In the editor, holding T drags the radius to
// the mouse, and the circle is drawn while the editor shows trigger areas.
#include "game/world/A99Object.h"

class TriggerArea : public A99Object {
    U3_DECLARE_CLASS()
public:
    // The collision radius of a pig (and of a stand-in that is not a Pig), added to
    // triggerRadius in the pig test.
    static constexpr float PIG_RADIUS = 40.0f;

    TriggerArea();
    ~TriggerArea() override;

    // The pig test; nothing while the world is paused for editing.
    void tick(double time, double dt) override;
    // T held without a modifier (repeated key events) sets triggerRadius to the distance to the
    // mouse; every other event goes to A99Object.
    bool onEvent(Event* event) override;
    void addPropertiesTo(QelBase* list) override;
    void renderObject() override;

    // The pig came into the circle / left it; bPigInside already holds the new value.
    virtual void onPigEnter() {}
    virtual void onPigLeave() {}

    // Whether a pig of the radius at the point lies strictly within triggerRadius + its radius,
    // in three dimensions.
    bool isPigAt(V3 pigPosition, float pigRadius = PIG_RADIUS) const;

    float triggerRadius = 50.0f;
    // The result of the last pig test; not a property.
    bool bPigInside = false;
};
