// The engine object's operations that the network library reads; the rest belongs to the hub,
// which these tests do not link.
#include "engine/Qel.h"

Qel::Qel() {}
Qel::~Qel() {}
double Qel::getFrameDelta() const { return 0.0; }
