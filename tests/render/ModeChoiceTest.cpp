/*
 * Runs a table of video mode requests through the static QelGraphics::chooseMode and compares what
 * comes back. Each row gives the kind and list of full-screen modes, the desktop size, the request
 * and the expected answer. The loop copies the request into local variables, which chooseMode
 * overwrites through pointers.
 */
#include <gtest/gtest.h>

#include "render/QelGraphics.h"

// The video mode choice, free of the platform: windowed requests snap to the standard sizes
// that fit strictly inside the desktop; full-screen requests take the largest listed mode
// that fits the request.

namespace {

// Rows are filled by position, so a field moved or added here shifts the values in the table
// below. The list is filled just in the full-screen rows of kind LIST.
struct ModeCase {
    const char* name;
    FullScreenModes::Kind kind;
    std::vector<FullScreenModes::Size> list;
    int desktopW, desktopH;
    bool fullScreen;
    int width, height;
    // May differ from the request: with kind NONE, full screen at 1024 x 768 on a desktop of that
    // size comes back as an 800 x 600 window.
    bool expectFullScreen;
    int expectW, expectH;
};

const std::vector<FullScreenModes::Size> STANDARD_LIST = {{1280, 1024}, {1024, 768}, {800, 600}, {640, 480}};

} // namespace

TEST(ModeChoice, Table) {
    // For a window, the width picks the starting size and the choice then steps down until it is
    // smaller than the desktop: 800 x 600 on a 640 x 480 desktop ends at 512 x 384, since 640 x
    // 480 itself is not strictly inside.
    const ModeCase cases[] = {
        {"desktop size is not strictly inside",
         FullScreenModes::LIST,
         {},
         1024,
         768,
         false,
         1024,
         768,
         false,
         800,
         600},
        {"below the smallest size", FullScreenModes::LIST, {}, 1920, 1080, false, 300, 200, false, 320, 240},
        {"below the smallest on a tiny desktop", FullScreenModes::LIST, {}, 100, 100, false, 300, 200, false, 320, 240},
        {"walks down to a size that fits", FullScreenModes::LIST, {}, 640, 480, false, 800, 600, false, 512, 384},
        {"width alone decides the start", FullScreenModes::LIST, {}, 1920, 1080, false, 1024, 100, false, 1024, 768},
        {"nothing fits: the smallest unchecked",
         FullScreenModes::LIST,
         {},
         300,
         200,
         false,
         1024,
         768,
         false,
         320,
         240},
        {"full screen, largest fitting", FullScreenModes::LIST, STANDARD_LIST, 1280, 1024, true, 1000, 700, true, 800,
         600},
        {"full screen, exact", FullScreenModes::LIST, STANDARD_LIST, 1280, 1024, true, 1024, 768, true, 1024, 768},
        {"full screen, none fits: narrowest", FullScreenModes::LIST, STANDARD_LIST, 1280, 1024, true, 600, 400, true,
         640, 480},
        {"full screen, narrowest is the first among equals",
         FullScreenModes::LIST,
         {{1024, 768}, {640, 480}, {640, 400}},
         1280,
         1024,
         true,
         600,
         300,
         true,
         640,
         480},
        {"no full-screen modes: largest window",
         FullScreenModes::NONE,
         {},
         1024,
         768,
         true,
         1024,
         768,
         false,
         800,
         600},
        {"any size: the requested size", FullScreenModes::ANY_SIZE, {}, 1024, 768, true, 1024, 768, true, 1024, 768},
    };
    for (const ModeCase& c : cases) {
        FullScreenModes modes;
        modes.kind = c.kind;
        modes.sizes = c.list;
        bool fs = c.fullScreen;
        int w = c.width, h = c.height;
        QelGraphics::chooseMode(modes, c.desktopW, c.desktopH, &fs, &w, &h);
        EXPECT_EQ(fs, c.expectFullScreen) << c.name;
        EXPECT_EQ(w, c.expectW) << c.name;
        EXPECT_EQ(h, c.expectH) << c.name;
    }
}
