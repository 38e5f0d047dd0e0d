// The console open over the game's main menu and over the first level, drawn with the shipped
// archives at 800 x 600 and 1024 x 768 as a frame draws it (the screens, then the console over
// them), and kept as "console-<screen>-<width>x<height>.png" in U3_SCREENSHOT_DIR for a person to
// look at. Its white letters must stand out from what lies right around them on any screen: over
// the snowy menu they once stood out by about 1.2:1 and could hardly be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Contrast.h"
#include "GameScreenTest.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/MyContextMain.h"
#include "menu/ContextManager.h"
#include "qel/Console.h"
#include "render/QelGraphics.h"

namespace {

// The luminance of a pixel of a picture, counted from its top-left corner.
double consolePixelLuminance(const MemoryImageFile& picture, int x, int y) {
    const unsigned char* p =
        reinterpret_cast<const unsigned char*>(picture.pixels + (size_t)y * (size_t)picture.width + (size_t)x);
    return u3test::luminance(p[0], p[1], p[2]);
}

// How one row of the console's text stands out: the window rows it spans and the contrast of its
// letters to the pixels right around them.
struct ConsoleRow {
    int top, bottom;
    double contrast;
};

class ConsoleOverScreens : public u3test::GameScreenTest, public testing::WithParamInterface<u3test::WindowSize> {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", width(), height());
        if (!openGameScreenAtDetail(1, true))
            return;
        makeMenuLayers();
        ASSERT_GE(global->profileData.addProfile("Zoe"), 0);
        console = qel->console;
        ASSERT_NE(console, nullptr);
    }
    void TearDown() override {
        deleteLevelScreen(level);
        GameScreenTest::TearDown();
    }

    int width() const { return GetParam().width; }
    int height() const { return GetParam().height; }

    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / STEP); i < n; ++i)
            frame(STEP);
    }
    // Left Shift with the grave-accent key, as a designer opens the console.
    void openConsole() {
        qel->input->keys[key::DIK_LSHIFT] = 1;
        qel->input->keys[key::DIK_GRAVE] = 1;
        frame(STEP);
        qel->input->keys[key::DIK_LSHIFT] = 0;
        qel->input->keys[key::DIK_GRAVE] = 0;
        frame(STEP);
        ASSERT_TRUE(console->bOpen);
    }
    // Characters typed in one frame; '\r' is Return.
    void type(const std::string& text) {
        qel->input->typedText = text.c_str();
        frame(STEP);
        qel->input->typedText.clear();
    }

    // The picture a frame shows: the screens, and the console over them.
    std::unique_ptr<MemoryImageFile> drawFrame() {
        qel->graphics->clear(UColor(0, 0, 0, 255));
        stack->doRender();
        console->render();
        bool ok = false;
        std::unique_ptr<MemoryImageFile> picture(qel->graphics->grabFrame(&ok));
        EXPECT_TRUE(ok);
        return picture;
    }
    // Which pixels are the console's letters: the light ones of the console drawn alone on black.
    std::vector<bool> letters() {
        qel->graphics->clear(UColor(0, 0, 0, 255));
        console->render();
        bool ok = false;
        std::unique_ptr<MemoryImageFile> alone(qel->graphics->grabFrame(&ok));
        EXPECT_TRUE(ok);
        std::vector<bool> lit(size_t(width()) * size_t(height()));
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                lit[size_t(y) * size_t(width()) + size_t(x)] = consolePixelLuminance(*alone, x, y) > 0.5;
        return lit;
    }

    // The console's rows of text in the picture, top to bottom (a row ends at a window row without
    // letters), each with the contrast between its letters and the pixels around them (the
    // letters' eight neighbours that are no letters themselves), each side taken as a median.
    std::vector<ConsoleRow> rowsOfText(const MemoryImageFile& picture, const std::vector<bool>& lit) const {
        const int W = width(), H = height();
        auto isLetter = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < W && y < H && lit[size_t(y) * size_t(W) + size_t(x)];
        };
        std::vector<ConsoleRow> rows;
        int y = 0;
        while (y < H) {
            auto rowHasLetters = [&](int row) {
                for (int x = 0; x < W; ++x)
                    if (isLetter(x, row))
                        return true;
                return false;
            };
            if (!rowHasLetters(y)) {
                ++y;
                continue;
            }
            ConsoleRow row{y, y, 0.0};
            while (row.bottom + 1 < H && rowHasLetters(row.bottom + 1))
                ++row.bottom;
            std::vector<double> text, around;
            for (int py = row.top - 1; py <= row.bottom + 1; ++py)
                for (int px = 0; px < W; ++px) {
                    if (py < 0 || py >= H)
                        continue;
                    if (isLetter(px, py)) {
                        text.push_back(consolePixelLuminance(picture, px, py));
                        continue;
                    }
                    bool beside = false;
                    for (int dy = -1; dy <= 1 && !beside; ++dy)
                        for (int dx = -1; dx <= 1 && !beside; ++dx)
                            beside = isLetter(px + dx, py + dy);
                    if (beside)
                        around.push_back(consolePixelLuminance(picture, px, py));
                }
            row.contrast = u3test::contrastRatio(u3test::median(text), u3test::median(around));
            rows.push_back(row);
            y = row.bottom + 1;
        }
        return rows;
    }

    // Draws the frame, keeps it under the name and expects every row of the console's text
    // readable; returns the rows.
    std::vector<ConsoleRow> expectReadable(const std::string& name) {
        const std::vector<bool> lit = letters();
        std::unique_ptr<MemoryImageFile> picture = drawFrame();
        u3test::keepPicture(formatString("console-%s-%dx%d.png", name.c_str(), width(), height()), *picture);
        const std::vector<ConsoleRow> rows = rowsOfText(*picture, lit);
        for (const ConsoleRow& row : rows)
            EXPECT_GE(row.contrast, 3.0) << name << ": the text in window rows " << row.top << " to " << row.bottom
                                         << " hardly stands out: " << row.contrast;
        return rows;
    }

    static constexpr double STEP = 0.04;
    Console* console = nullptr;
    ContextLevelManager* level = nullptr;
    u3test::ScreenLog log;
};

// A designer opens the console over the main menu, opens the debug lock, asks for something the
// console does not know and starts typing the next command: the answer and the typed line are
// readable over the snow. So is a console full of lines, up over the menu's buttons, and over the
// sky, the hills and the ground of the first level in play.
TEST_P(ConsoleOverScreens, ItsTextStandsOutOverTheMainMenuAndOverALevel) {
    if (IsSkipped() || HasFatalFailure())
        return;
    MyContextMain* menu = new MyContextMain();
    stack->push(menu);
    qel->input->mousePos = V3(1.0f, 1.0f, 0.0f); // on no button
    run(2.0);
    ASSERT_NO_FATAL_FAILURE(openConsole());
    type("rel 0\r");
    EXPECT_FALSE(qel->bDebugLock);
    type("help\r");
    ASSERT_FALSE(console->lines.empty());
    EXPECT_EQ(console->lines.back(), "Unknown command: help");
    type("edit a1");
    EXPECT_EQ(expectReadable("main-menu").size(), 2u) << "the answer and the typed line";

    // The view full of lines (and the input line below them) reaches some 420 pixels up the
    // window; every one of its rows is measured.
    for (int i = 0; console->lines.size() < size_t(console->visibleLines) + 10; ++i)
        console->print("%d: a line that reaches across the main menu's buttons", i);
    const size_t fullView = size_t(console->visibleLines) + 2;
    EXPECT_EQ(expectReadable("main-menu-full").size(), fullView);

    ASSERT_NO_FATAL_FAILURE(playFirstLevel(level, log, STEP));
    run(1.0);
    ASSERT_TRUE(console->bOpen);
    EXPECT_EQ(expectReadable("level").size(), fullView);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConsoleOverScreens,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
