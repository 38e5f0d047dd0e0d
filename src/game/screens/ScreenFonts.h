#pragma once
// The small code-page font of the game screens: the titles of the overlays (statistics, hint
// panel) and the rows of the end-of-level table. The loader attaches a code page's own sheets
// to every font from code 256 on; of the fonts, the large one has glyphs that still read at the
// half size to which the end-of-level table shrinks its rows, and an outline that keeps them
// readable over the sky. Null before the application object exists.
#include "app/Global.h"

inline FontQuad* smallCodepageFont() { return global ? global->fontLarge : nullptr; }
