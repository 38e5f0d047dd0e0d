#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "menu/items/MessageViewer.h"
#include "render/FontQuad.h"
#include "scene/Context.h"

// The word-wrapped message log: its lines and limit, its fading, how it draws and what it logs.

namespace {

class MessageViewerTest : public u3test::MenuTest {
protected:
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        screen = pushScreen();
        screen->bShowPointer = false;
        viewer = new MessageViewer();
        screen->add(viewer);
    }
    std::vector<std::string> lines() const {
        return std::vector<std::string>(viewer->lines.begin(), viewer->lines.end());
    }
    // Whether the last draw has a pixel brighter than the level in each channel in a band of
    // the screen's world around y.
    bool brightAround(float y, int level) {
        for (int x = -200; x <= 200; ++x)
            for (int dy = -6; dy <= 6; ++dy) {
                UColor p = worldPixel((float)x, y + (float)dy);
                if (p.r > level && p.g > level && p.b > level)
                    return true;
            }
        return false;
    }
    Context* screen = nullptr;
    MessageViewer* viewer = nullptr;
};

TEST_F(MessageViewerTest, WrapsMessagesAndKeepsTheNewestLines) {
    EXPECT_EQ(viewer->maxWidth, 790);
    EXPECT_EQ(viewer->maxLines, 10);
    EXPECT_FLOAT_EQ(viewer->lineStep, -(float)viewer->font->maxHeight);

    // A message wider than the width becomes several lines, none wider than it.
    viewer->maxWidth = 120;
    viewer->addMessage("one two three four five six seven");
    std::vector<std::string> wrapped = lines();
    ASSERT_GT(wrapped.size(), 2u);
    std::string joined;
    for (const std::string& line : wrapped) {
        EXPECT_LE(viewer->font->getTextSize(line).width, 120) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, "one two three four five six seven");

    // Each wrapped line counts towards the limit; the eleventh line drops the oldest.
    viewer->maxWidth = 790;
    for (int i = 1; i <= 10; ++i)
        viewer->addMessage(formatString("m%d", i));
    std::vector<std::string> kept = lines();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front(), "m1");
    EXPECT_EQ(kept.back(), "m10");
    viewer->addMessage("m11");
    kept = lines();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front(), "m2");
    EXPECT_EQ(kept.back(), "m11");

    viewer->maxLines = 3;
    viewer->maxWidth = 120;
    viewer->addMessage("alpha beta gamma delta epsilon zeta");
    kept = lines();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.back().substr(kept.back().size() - 4), "zeta");
}

// With a lifetime of 4 s the block is fully visible for 3 s after the latest message, fades
// during the fourth and is then not drawn; a new message shows it fully again.
TEST_F(MessageViewerTest, FadesOutDuringTheLastSecondOfItsLifetime) {
    viewer->lifetime = 4.0;
    viewer->position = V3(0.0f, 100.0f, 0.0f);
    frame(0.02);
    viewer->addMessage("HELLO WORLD");
    struct Step {
        double advance; // seconds since the previous step
        float low, high; // expected visibility
        bool drawn;
    };
    const std::vector<Step> steps = {
        {1.0, 1.0f, 1.0f, true},   {1.9, 1.0f, 1.0f, true},  {0.6, 0.45f, 0.55f, true},
        {0.3, 0.15f, 0.25f, true}, {0.3, 0.0f, 0.0f, false}, {5.0, 0.0f, 0.0f, false},
    };
    double elapsed = 0.0;
    for (const Step& s : steps) {
        elapsed += s.advance;
        SCOPED_TRACE(elapsed);
        frame(s.advance);
        EXPECT_GE(viewer->visibility, s.low);
        EXPECT_LE(viewer->visibility, s.high);
        draw();
        EXPECT_EQ(brightAround(100.0f, 20), s.drawn);
    }
    viewer->addMessage("AGAIN");
    frame(0.02);
    EXPECT_EQ(viewer->visibility, 1.0f);

    // Without a lifetime the lines never fade.
    viewer->lifetime = 0.0;
    frame(100.0);
    EXPECT_EQ(viewer->visibility, 1.0f);
}

// Aligned at the bottom, the newest line stands at the anchor and the older ones above it, at
// half brightness when dimmed; hidden, nothing is drawn.
TEST_F(MessageViewerTest, DrawsNewestAtTheAnchorWithOlderLinesDimmed) {
    viewer->bAlignBottom = true;
    viewer->bDimOlder = true;
    viewer->position = V3(0.0f, -100.0f, 0.0f);
    const float step = -viewer->lineStep;
    viewer->addMessage("MMMM");
    frame(0.02);
    draw();
    EXPECT_TRUE(brightAround(-100.0f, 200));
    EXPECT_FALSE(brightAround(-100.0f + step, 20));

    viewer->addMessage("WWWW");
    viewer->addMessage("HHHH");
    frame(0.02);
    draw();
    EXPECT_TRUE(brightAround(-100.0f, 200)); // the newest, full white
    for (float y : {-100.0f + step, -100.0f + 2 * step}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(brightAround(y, 100)); // older lines at half brightness
        EXPECT_FALSE(brightAround(y, 140));
    }
    EXPECT_FALSE(brightAround(-100.0f + 3 * step, 20));

    viewer->bHidden = true;
    draw();
    EXPECT_FALSE(brightAround(-100.0f, 20));
}

// Every message gives exactly one log line, also an empty one, which adds no line to the block.
TEST_F(MessageViewerTest, LogsEveryMessageOnce) {
    viewer->addMessage("Connecting to 100% of the server");
    viewer->addMessage("");
    EXPECT_EQ(viewer->lines.size(), 1u);
    fflush(nullptr); // the log file is buffered
    std::vector<std::string> logged;
    for (const std::string& line : u3test::logLines(u3test::readFile(qel->logger->getPath())))
        if (line.rfind("addMessage(", 0) == 0)
            logged.push_back(line);
    EXPECT_EQ(logged,
              (std::vector<std::string>{"addMessage(): > Connecting to 100% of the server", "addMessage(): > "}));
}

} // namespace
