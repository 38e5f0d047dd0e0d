/*
 * Runs state changes that may be delayed: setState records the wanted state and its delay, then
 * either switches at once or leaves tick to count the delay down. Both ways restart timeInState
 * before calling onStateChange.
 */
#include "StateBase.h"

#include <limits>

#include "PropertyDouble.h"
#include "PropertyInt.h"
#include "QelBase.h"

void StateBase::setState(int32_t s, double delay, bool force) {
    if (s == stateGoto && !force)
        return;
    stateGoto = s;
    stateLeft = delay;
    // A delay that is not a number also stays pending.
    if (!(delay <= 0.0))
        return;
    state = s;
    timeInState = 0.0;
    onStateChange();
}

double StateBase::cycleLeg(double delay, double otherDelay) {
    // The smallest positive double is not <= 0.0, so setState leaves the change pending, and the
    // next tick with a positive dt uses it up.
    if (delay <= 0.0 && otherDelay <= 0.0)
        return std::numeric_limits<double>::denorm_min();
    return delay;
}

void StateBase::tick(double, double dt) {
    timeInState += dt;
    if (stateLeft > 0.0) {
        stateLeft -= dt;
        if (stateLeft <= 0.0) {
            state = stateGoto;
            timeInState = 0.0;
            onStateChange();
        }
    }
}

void StateBase::addPropertiesTo(QelBase* list) {
    list->add(new PropertyInt("state", 0, &state));
    list->add(new PropertyDouble("timeInState", PROP_FAST, &timeInState));
    list->add(new PropertyDouble("stateLeft", PROP_NOTNET, &stateLeft));
    list->add(new PropertyInt("stateGoto", PROP_NOTNET, &stateGoto));
}
