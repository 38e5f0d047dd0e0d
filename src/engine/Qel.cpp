// The engine object's frame delta. The rest of its behaviour (start-up, frame, modes and
// shutdown) belongs to the hub library above every subsystem; the delta reads only the frame
// limiter, the debug lock and the input's held keys, and the screens, the replication roles
// and the hub all take their time from this one computation.
#include "engine/Qel.h"

#include "engine/QelInput.h"

double Qel::getFrameDelta() const {
    double delta = frameLimiter.lastFrameTime - frameLimiter.previousFrameTime;
    // A tick counter that wrapped makes the boundaries run backwards: no negative deltas.
    if (delta < 0.0)
        delta = 0.0;
    // The debug speed keys: F11 fast forward, else F10 slow motion.
    if (!bDebugLock && input) {
        if (input->keys[key::DIK_F11])
            delta *= 5.0;
        else if (input->keys[key::DIK_F10])
            delta /= 10.0;
    }
    return delta;
}
