#pragma once
// One line per child of a menu page, in child order: the widget's kind, its position in world
// units and its caption (or text), with its width and caption place where a page sets them,
// so that a test compares a whole page against a table.
#include <string>
#include <vector>

class Context;

namespace u3test {

// "MenuEnum 280,110 w160 @4 Video mode", "Text 0,250 Graphics", "MenuGroup 200,0 384x384
// Advanced Options", "MenuItem 104,-50 w192 @6 disabled In-game menu": an item's width shows
// when it is not the default 256, its caption place always.
std::vector<std::string> describeLayout(Context* page);

} // namespace u3test
