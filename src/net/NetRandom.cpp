/*
 * Produces the shared sequence of 32-bit numbers. seed fills the state table; next hands out one
 * mixed word per call and rebuilds the whole table once its words are used up; getI and getF scale
 * a draw after checking that the current role executes on both sides.
 */
#include "NetRandom.h"

#include <cmath>

#include "NetRole.h"
#include "engine/Log.h"

void NetRandom::seed(uint32_t value) {
    state[0] = value;
    for (int i = 1; i < N; ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // Makes the next draw rebuild the table first, so no raw seed word is handed out.
    index = N;
}

uint32_t NetRandom::next() {
    if (index >= N) {
        if (index == N + 1)
            seed(5489u);
        static const uint32_t mag01[2] = {0u, 0x9908b0dfu};
        int k = 0;
        for (; k < N - M; ++k) {
            uint32_t y = (state[k] & 0x80000000u) | (state[k + 1] & 0x7fffffffu);
            state[k] = state[k + M] ^ (y >> 1) ^ mag01[y & 1u];
        }
        // From k = 227 on, the partner word wraps round to one already rebuilt: k = 227 reads
        // state[0].
        for (; k < N - 1; ++k) {
            uint32_t y = (state[k] & 0x80000000u) | (state[k + 1] & 0x7fffffffu);
            state[k] = state[k + (M - N)] ^ (y >> 1) ^ mag01[y & 1u];
        }
        uint32_t y = (state[N - 1] & 0x80000000u) | (state[0] & 0x7fffffffu);
        state[N - 1] = state[M - 1] ^ (y >> 1) ^ mag01[y & 1u];
        index = 0;
    }
    uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

// Drawing is only allowed inside a call that every peer runs.
static bool drawingAllowed() {
    NetRole* role = NetRole::current();
    return role && role->bExecutesOnServer && role->bExecutesOnClient;
}

uint32_t NetRandom::getI(uint32_t n) {
    if (!drawingAllowed())
        qelFatalAssert("getI", __FILE__, __LINE__, "Assertion failed.",
                       "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient");
    if (n == 0)
        return 0;
    return next() % n;
}

float NetRandom::getF(float x) {
    if (!drawingAllowed())
        qelFatalAssert("getF", __FILE__, __LINE__, "Assertion failed.",
                       "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient");
    if (x == 0.0f)
        return 0.0f;
    const double u = next();
    // For x = 1 the largest draw gives the quotient 1, which fmod turns into 0.
    return static_cast<float>(std::fmod(static_cast<double>(x) * u / 4294967295.0, static_cast<double>(x)));
}
