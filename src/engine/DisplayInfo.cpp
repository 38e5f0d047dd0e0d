/*
 * Asks the set source on each call, so nothing is cached.
 */
#include "engine/DisplayInfo.h"

#include "engine/DisplayInfoSource.h"

DisplayInfo getDisplayInfo() {
    DisplayInfoSource* source = DisplayInfoSource::get();
    return source ? source->displayInfo() : DisplayInfo();
}
