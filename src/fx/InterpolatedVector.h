#pragma once
// A V3 gliding from where it stands to a target along one of the easing curves of
// InterpolatedValue, component by component. With clamping the value rests at the end of the
// curve while t keeps growing. Like InterpolatedValue it is ticked by its owner and never
// serialised.
#include <cstdint>

#include "engine/V3.h"
#include "object/QelBase.h"

class InterpolatedVector : public QelBase {
public:
    InterpolatedVector(int type, float rate, bool bClamp);
    ~InterpolatedVector() override;

    // Starts a move from the current value at the current rate.
    void setTarget(V3 to);
    // Replaces the target without restarting the move.
    void changeTarget(V3 to);
    // Jumps to v and stands still there.
    void set(V3 v);
    // time is not used.
    void tick(double time, double dt) override;
    // Interpolators have no properties: listing them is fatal.
    void addPropertiesTo(QelBase* list) override;

    V3 value = V3(0.0f, 0.0f, 0.0f);
    float rate;
    int32_t type;
    bool bClamp;
    V3 from = V3(0.0f, 0.0f, 0.0f);
    V3 to = V3(0.0f, 0.0f, 0.0f);
    float t = 0.0f;
};
