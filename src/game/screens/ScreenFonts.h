#pragma once
// The small code-page font of the game screens: the titles of the overlays (statistics, hint
// panel) and the rows of the end-of-level table. It is the small font, to which the loader
// attaches a code page's own sheets from code 256 on; its glyphs carry a dark rim, so that its
// white texts read over any sky. Null before the application object exists.
#include "app/Global.h"

inline FontQuad* smallCodepageFont() { return global ? global->fontSmall : nullptr; }
