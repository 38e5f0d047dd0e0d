#include <gtest/gtest.h>

#include <string>

#include "ScreenTest.h"
#include "menu/ContextManager.h"
#include "menu/Percentage.h"
#include "render/Texture.h"

// The progress bar drawn on a screen: a red frame of 100 x 10 units with a green fill of the
// same size over it, both centred at the origin.

namespace {

// A 128 x 32 picture: the frame (red) in rows 0 to 9 and the fill (green) in rows 16 to 25,
// both in columns 0 to 99, with their skin table.
std::string writeBarTexture(const std::string& folder) {
    const int width = 128, height = 32;
    std::string bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    bytes[12] = (char)width;
    bytes[14] = (char)height;
    bytes[16] = 32;
    bytes[17] = 8;
    for (int row = height - 1; row >= 0; --row) // stored bottom up
        for (int x = 0; x < width; ++x) {
            bool frame = x < 100 && row < 10, fill = x < 100 && row >= 16 && row < 26;
            const char bgra[4] = {0, (char)(fill ? 255 : 0), (char)(frame ? 255 : 0), (char)(frame || fill ? 255 : 0)};
            bytes.append(bgra, 4);
        }
    std::string path = folder + "/bar.tga";
    u3test::writeFile(path, bytes);
    u3test::writeFile(
        path + ".ini",
        "[Skin 0]\nleft=0\ntop=0\nwidth=100\nheight=10\n\n[Skin 1]\nleft=0\ntop=16\nwidth=100\nheight=10\n");
    return path;
}

class BarTest : public u3test::ScreenTest {
protected:
    Percentage* showBar(int frameIndex) {
        Texture* texture = addTexture(writeBarTexture(app.workPath()), 0, "bar");
        Context* screen = new Context();
        screen->bDeleteWhenClosed = true;
        screen->bShowPointer = false;
        Percentage* bar = new Percentage(texture, frameIndex, 1);
        screen->add(bar);
        stack->push(screen);
        frame();
        return bar;
    }
    // Along the bar's middle row, from its left end to its right end, one letter per tenth:
    // 'g' fill, 'r' frame, '.' neither.
    std::string row() {
        draw();
        std::string seen;
        for (int x = -45; x < 50; x += 10) {
            UColor c = worldPixel((float)x, 0.0f);
            seen += c.g > 250 && c.r < 5 ? 'g' : c.r > 250 && c.g < 5 ? 'r' : c.r < 5 && c.g < 5 ? '.' : '?';
        }
        return seen;
    }
};

} // namespace

TEST_F(BarTest, FillShowsTheValueTakenIntoZeroToOne) {
    Percentage* bar = showBar(0);
    EXPECT_EQ(bar->value, 0.0f);
    EXPECT_EQ(row(), "rrrrrrrrrr");
    struct {
        float value;
        const char* row;
    } cases[] = {
        {-0.5f, "rrrrrrrrrr"}, {0.3f, "gggrrrrrrr"}, {0.5f, "gggggrrrrr"}, {1.0f, "gggggggggg"}, {2.0f, "gggggggggg"}};
    for (const auto& c : cases) {
        bar->setValue(c.value);
        EXPECT_EQ(bar->value, c.value); // kept as given
        EXPECT_EQ(row(), c.row) << c.value;
    }
}

TEST_F(BarTest, WithoutAFrameOnlyTheFillDraws) {
    Percentage* bar = showBar(-1);
    EXPECT_EQ(bar->pSkin, nullptr);
    bar->setValue(0.5f);
    EXPECT_EQ(row(), "ggggg.....");
}

TEST_F(BarTest, FillFollowsTheBarAndHidesWithIt) {
    Percentage* bar = showBar(0);
    bar->setValue(1.0f);
    V3 moved(0.0f, 100.0f, 0.0f);
    bar->set(nullptr, &moved, nullptr, nullptr);
    EXPECT_EQ(row(), "..........");
    moved = V3(0.0f, 0.0f, 0.0f);
    bar->set(nullptr, &moved, nullptr, nullptr);
    EXPECT_EQ(row(), "gggggggggg");
    bar->bHidden = true;
    EXPECT_EQ(row(), "..........");
}
