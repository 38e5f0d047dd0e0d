#pragma once
// The frame that the options, key-binding and high-score pages share: a screen that the stack
// deletes when it closes and that Escape closes, over the menu background, with its title in
// the large font at the top centre and, on most pages, a BACK button at the bottom left.
// Positions are world units of the page's view; the view's size is read when a page is built.
#include "language/Language.h"

class Context;
class MenuButtonQuit;

namespace OptionsPage {

// The view's width and height (800 and 600 by default).
int viewWidth();
int viewHeight();

// Switches on delete-when-closed, shows the menu background under the page and adds the
// title text at (0, H/2 - 50, 0).
void begin(Context* page, Language::StringsEnum title);

// Adds the closing button with the caption at (-W/2 + 100, -H/2 + 50, 0), 160 wide.
MenuButtonQuit* addCloseButton(Context* page, Language::StringsEnum caption);

} // namespace OptionsPage
