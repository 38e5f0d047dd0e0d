#pragma once
// Paces frames to a period (seconds). Placeholder interface; completed with the game time.
class FrameLimiter {
public:
    void init(double period);
    void wait();
    double period = 0.015;
    double lastFrameTime = 0.0;
    double previousFrameTime = 0.0;
    double accuracy = 0.0;
};
