#pragma once
// Remote-call argument holding one int: a PropertyInt as a property, a signed variable-length
// integer on the wire.
#include <cstdint>

#include "engine/UString.h"

class QelBase;
class Packet;

struct Int {
    int32_t value = 0;
    void addPropertyTo(QelBase* list, const UString& name);
    void netSerialize(Packet* packet);
};
