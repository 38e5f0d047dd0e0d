#pragma once
// The hint panel: an overlay over the frozen level with an optional title, an optional icon and
// a paragraph of text with colour marks, closed with either binding of the use key.
#include "engine/UString.h"
#include "game/world/ContextOverlay.h"

class Skin;

class OverlayHint : public ContextOverlay {
    U3_DECLARE_CLASS()
public:
    // The longest title or text that travels to the peers, in bytes.
    static constexpr size_t TEXT_MAX = 4096;
    // The panel is never narrower than this (before its margin).
    static constexpr int MIN_WIDTH = 192;
    // Added to both sides of the panel around its contents.
    static constexpr int MARGIN = 100;

    OverlayHint();
    ~OverlayHint() override;

    // The panel is built only from what its opener gives.
    using ContextOverlay::construct;
    // Builds the panel on every peer; title and text are first cut to TEXT_MAX bytes.
    void construct(const UString& title, const UString& text, Skin* icon);
    // The panel: the frame, the title, the icon, the text line by line in its colours (white
    // outside a colour mark), and the prompt to press the use key.
    void local_construct(const UString& title, const UString& text, Skin* icon);

    // The text cut to at most `limit` bytes, never inside a colour mark.
    static UString cutText(const UString& text, size_t limit = TEXT_MAX);

    // The size of the panel's contents, after local_construct (without the margin).
    int panelWidth = 0;
    int panelHeight = 0;
};
