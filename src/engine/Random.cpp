/*
 * Keeps std::rand's low 16 bits; 0xFFFF gives 65535/65536, still below one.
 */
#include "engine/Random.h"

#include <cstdlib>

float randomFraction() { return static_cast<float>(std::rand() & 0xFFFF) / 65536.0f; }
