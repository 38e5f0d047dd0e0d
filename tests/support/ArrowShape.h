#pragma once
// Which way an arrow drawn in a box of pixels points: the glyph checks of the key names read it
// from a font's sheet and from a drawn screen alike.
#include <functional>

namespace u3test {

enum class Arrow { NONE, LEFT, RIGHT, UP, DOWN };

const char* arrowName(Arrow arrow);

// The arrow in a box of width x height pixels, covered(x, y) telling which pixels the glyph
// covers (y from the top). An arrow is longer than it is thick, and its head, the widest part
// across its length, stands at the end it points to. NONE when nothing is covered.
Arrow arrowIn(const std::function<bool(int x, int y)>& covered, int width, int height);

} // namespace u3test
