#pragma once
// The seven key bindings of the two controls pages, in the same places on both: the movement
// controls in a left column with their captions on the left, the others in a right column with
// their captions on the right.
class Context;

namespace ControlsLayout {

// Adds one key item per control, bound to the primary (column 0) or the alternative
// (column 1) key of the settings block.
void addKeyItems(Context* page, int column);

} // namespace ControlsLayout
