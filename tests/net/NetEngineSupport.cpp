// The engine object's operations that the network library's tests need; the rest belongs to
// the hub, which these tests do not link.
#include "NetEngineSupport.h"

Qel::Qel() {}
Qel::~Qel() {}
double Qel::getFrameDelta() const { return 0.0; }
