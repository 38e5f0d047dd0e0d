/*
 * Finds the box around the covered pixels, takes its longer side as the arrow's length, then
 * counts covered pixels across each step along it; the half holding the widest step gives the
 * direction.
 */
#include "ArrowShape.h"

#include <algorithm>

namespace u3test {

const char* arrowName(Arrow arrow) {
    switch (arrow) {
    case Arrow::LEFT: return "left";
    case Arrow::RIGHT: return "right";
    case Arrow::UP: return "up";
    case Arrow::DOWN: return "down";
    default: return "none";
    }
}

Arrow arrowIn(const std::function<bool(int x, int y)>& covered, int width, int height) {
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (covered(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // x1 keeps its starting -1 only if no pixel was covered.
    if (x1 < 0)
        return Arrow::NONE;
    // A box as wide as it is tall counts as vertical.
    const bool horizontal = x1 - x0 > y1 - y0;
    // The thickness across the length at each step along it, and where it is greatest.
    const int length = horizontal ? x1 - x0 + 1 : y1 - y0 + 1;
    int widest = 0, at = 0;
    for (int i = 0; i < length; ++i) {
        int across = 0;
        if (horizontal) {
            for (int y = y0; y <= y1; ++y)
                across += covered(x0 + i, y) ? 1 : 0;
        } else {
            for (int x = x0; x <= x1; ++x)
                across += covered(x, y0 + i) ? 1 : 0;
        }
        // On a tie the first step wins, so an even bar reads as LEFT or UP.
        if (across > widest) {
            widest = across;
            at = i;
        }
    }
    // With length 7, length / 2 is 3: steps 0 to 2 are the near end, and the middle step 3 already
    // counts as the far one.
    const bool nearStart = at < length / 2;
    if (horizontal)
        return nearStart ? Arrow::LEFT : Arrow::RIGHT;
    return nearStart ? Arrow::UP : Arrow::DOWN;
}

} // namespace u3test
