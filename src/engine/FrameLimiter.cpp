#include "FrameLimiter.h"

void FrameLimiter::init(double p) { period = p; }
void FrameLimiter::wait() {}
