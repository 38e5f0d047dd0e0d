#include "engine/DisplayInfo.h"

static DisplayInfoSource displayInfoSource = nullptr;

void setDisplayInfoSource(DisplayInfoSource source) { displayInfoSource = source; }

DisplayInfo getDisplayInfo() { return displayInfoSource ? displayInfoSource() : DisplayInfo(); }
