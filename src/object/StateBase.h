#pragma once
// A small state machine driven by game time, mixed into every object: the current state, the
// time spent in it, and an optional change to another state after a delay. State numbers mean
// whatever each class defines.
#include <cstdint>

class QelBase;

class StateBase {
public:
    StateBase() = default;
    virtual ~StateBase() = default;

    // Requests a change to state after delay seconds; a delay of 0 or less changes at once.
    // Asking for the state already requested is ignored unless forced.
    void setState(int32_t state, double delay, bool force);
    // The delay of one leg of a cycle between two states, whose legs take delay and otherDelay:
    // as given, except when neither leg takes any time (both 0 or less, from a level file, say),
    // which would change state back and forth for ever within one call. Each leg then lasts
    // until the next tick.
    static double cycleLeg(double delay, double otherDelay);
    // Advances the clocks by dt and performs a change that has come due. time is not used.
    virtual void tick(double time, double dt);
    // Called right after state has changed.
    virtual void onStateChange() {}
    // Adds "state", "timeInState", "stateLeft" and "stateGoto".
    virtual void addPropertiesTo(QelBase* list);

    int32_t state = 0;
    double timeInState = 0.0;
    double stateLeft = 0.0; // 0 or less: no change pending
    int32_t stateGoto = 0;
};
