#pragma once
// What code below the graphics device needs to know of the display: the field of view in world
// units, the window in pixels, the view offset and whether the program runs in full screen.
// getDisplayInfo reads the set DisplayInfoSource (the graphics device's current values); without
// one, the defaults of an 800 x 600 window apply.
#include <cstdint>

struct DisplayInfo {
    float fovWidth = 800.0f;
    float fovHeight = 600.0f;
    float viewOffsetX = 0.0f;
    float viewOffsetY = 0.0f;
    int32_t screenWidth = 800;
    int32_t screenHeight = 600;
    bool bFullScreen = false;
};

DisplayInfo getDisplayInfo();
