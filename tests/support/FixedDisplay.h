#pragma once
// A display of fixed values as the process's DisplayInfoSource for the life of the object; the
// source before it comes back afterwards.
#include "engine/DisplayInfoSource.h"

namespace u3test {

class FixedDisplay : public DisplayInfoSource {
public:
    explicit FixedDisplay(const DisplayInfo& info) : info(info), previous(set(this)) {}
    ~FixedDisplay() { set(previous); }
    FixedDisplay(const FixedDisplay&) = delete;
    FixedDisplay& operator=(const FixedDisplay&) = delete;

    DisplayInfo displayInfo() override { return info; }

private:
    DisplayInfo info;
    DisplayInfoSource* previous;
};

} // namespace u3test
