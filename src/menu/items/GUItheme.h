#pragma once
// The look of the GUI items: the sizes every item copies at construction, the caption font, and
// a table of numbered styles, each naming the texture whose frames 0, 1 and 2 become an item's
// disabled, normal and focused skins. A theme keeps no per-item state; items point at it and
// must not outlive it.
#include <cstdint>

class FontQuad;
class GUIitem;

class GUItheme {
public:
    virtual ~GUItheme();

    // Applies a style to an item while it is built or restyled; the item has already copied
    // the theme's frame width and borders, so a style that changes borders does so first.
    // A style outside the theme's table is fatal.
    virtual void setStyle(GUIitem* item, int style) = 0;

    int32_t itemHeight = 0;
    int32_t captionSpacing = 0;
    int32_t frameWidth = 0;
    int32_t borderLeft = 0;
    int32_t borderTop = 0;
    int32_t borderRight = 0;
    int32_t borderBottom = 0;
    FontQuad* font = nullptr; // not owned

protected:
    // Gives the item the skins of the texture registered under the name; a missing texture is
    // fatal in the lookup.
    static void giveTexture(GUIitem* item, const char* name);
    [[noreturn]] static void unhandledStyle(const char* file, int line);
};
