#pragma once
// Remote-call argument holding one float: a PropertyFloat with PROP_FAST as a property, the
// 16-bit float form on the wire.
#include "engine/UString.h"

class QelBase;
class Packet;

struct FloatFast {
    float value = 0.0f;
    void addPropertyTo(QelBase* list, const UString& name);
    void netSerialize(Packet* packet);
};
