// The apple pictures as the archive ships them, over the ground of every season: every frame has
// a rim that sets its body off, and by the rim or by the body the apple stands out from each
// ground (a green apple on green grass is seen by its dark rim, on a darker ground by its light
// body).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Contrast.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"

namespace {

struct Rgba {
    double r, g, b, a;
};

Rgba pixelAt(MemoryImageFile& image, int x, int y) {
    const uint32_t p = image.pixelRow(y)[x];
    return {double(p & 255), double((p >> 8) & 255), double((p >> 16) & 255), double(p >> 24) / 255.0};
}

double luminanceOf(const Rgba& c) {
    return u3test::luminance(uint8_t(c.r + 0.5), uint8_t(c.g + 0.5), uint8_t(c.b + 0.5));
}

// A pixel laid over an opaque colour.
Rgba over(const Rgba& top, const Rgba& below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1.0};
}

TEST(ApplePicture, EveryAppleStandsOutFromTheGroundOfEverySeason) {
    FileManager files;
    files.useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat");
    ASSERT_TRUE(files.exists("./gfx/apple.tga"));
    MemoryImageFile apples("./gfx/apple.tga", false);
    MemoryIniFile frames("./gfx/apple.tga.ini");

    const char* grounds[] = {"ground-grass", "ground-grass-summer", "ground-grass-autumn", "ground-snow"};
    for (const char* ground : grounds) {
        SCOPED_TRACE(ground);
        const std::string path = std::string("./gfx/") + ground + ".tga";
        ASSERT_TRUE(files.exists(path.c_str()));
        MemoryImageFile picture(path.c_str(), false);
        // The ground as an apple lying on it sees it: its solid pixels, their median colour.
        std::vector<double> red, green, blue;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Rgba p = pixelAt(picture, x, y);
                if (p.a > 0.98) {
                    red.push_back(p.r);
                    green.push_back(p.g);
                    blue.push_back(p.b);
                }
            }
        ASSERT_FALSE(red.empty());
        const Rgba soil{u3test::median(red), u3test::median(green), u3test::median(blue), 1.0};
        const double soilLight = luminanceOf(soil);

        for (int frame = 0; frame < 8; ++frame) {
            SCOPED_TRACE(testing::Message() << "apple frame " << frame);
            const UString skin = formatString("Skin %d", frame);
            const int left = frames.getInt(skin, "left"), top = frames.getInt(skin, "top");
            const int width = frames.getInt(skin, "width"), height = frames.getInt(skin, "height");
            ASSERT_GT(width, 0);
            // The rim: the apple's pixels next to a clear one; the body: all the others.
            auto solid = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < width && y < height && pixelAt(apples, left + x, top + y).a >= 0.5;
            };
            std::vector<double> rim, body;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    if (!solid(x, y))
                        continue;
                    const double light = luminanceOf(over(pixelAt(apples, left + x, top + y), soil));
                    const bool edge = !solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) || !solid(x, y + 1);
                    (edge ? rim : body).push_back(light);
                }
            ASSERT_FALSE(rim.empty());
            ASSERT_FALSE(body.empty());
            const double rimLight = u3test::median(rim), bodyLight = u3test::median(body);
            EXPECT_GE(u3test::contrastRatio(rimLight, bodyLight), 3.0) << "the rim does not set the body off";
            EXPECT_GE(std::max(u3test::contrastRatio(rimLight, soilLight), u3test::contrastRatio(bodyLight, soilLight)),
                      3.0)
                << "the apple sinks into the ground";
        }
    }
}

} // namespace
