#pragma once
// The head of an object's referrer list: its children are the weak references that point at
// the object.
#include "BasicLink.h"

class ReferenceList : public BasicLink {
public:
    ReferenceList() = default;
    ~ReferenceList() override { clearAll(); }
    // Sets every reference in the list to null, first child first; each holder is told.
    void clearAll();
};
