#pragma once
// The random generator a server and its clients share (MT19937). Every peer seeds it alike
// through the root object's seed call and draws only inside calls that run on every peer, so
// all draw the same numbers in the same order.
#include <cstdint>

class NetRandom {
public:
    NetRandom() = default;
    void seed(uint32_t value);
    uint32_t next();
    // 0 to n - 1; 0 for n = 0 without drawing. Only inside a call that runs on server and clients.
    uint32_t getI(uint32_t n);
    // From 0 towards x; 0 for x = 0 without drawing. The same rule as getI.
    float getF(float x);

private:
    enum { N = 624, M = 397 };
    uint32_t state[N] = {};
    int index = N + 1; // never seeded
};
