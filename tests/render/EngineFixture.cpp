#include "EngineFixture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <jpeglib.h>

#include "engine/Qel.h"
#include "render/QelGraphics.h"

void writeEngineFiles(const std::string& workPath, const std::string& dataPath, const std::string& graphicsKeys) {
    u3test::writeFile(workPath + "/BramboXmasdemo.cfg.static",
                      "[Language]\nbMultilanguage=No\nsingleLanguage=0\n[Edition]\nbHoliday=No\n"
                      "[Graphics]\nditherDepth=0\n[Input]\nhardwareMouseScaling=1.0\n");
    std::filesystem::create_directories(dataPath + "/1.11");
    u3test::writeFile(dataPath + "/1.11/BramboXmasdemo.cfg", "[QelGraphics]\n" + graphicsKeys);
}

void EngineTest::SetUp() {
    writeEngineFiles(appData.workPath(), appData.dataPath(), graphicsKeys());
    engine = new Qel();
}

Pixel EngineTest::worldPixel(float x, float y) {
    QelGraphics* g = qel->graphics;
    float px = (float)g->screenWidth / 2 + x * (float)g->screenWidth / (float)g->fovWidth;
    float py = (float)g->screenHeight / 2 + y * (float)g->screenHeight / (float)g->fovHeight;
    return readPixel((int)floorf(px), g->screenHeight - 1 - (int)floorf(py));
}

bool decodeJpeg(const std::string& path, int* width, int* height, std::string* rgb) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = (int)info.output_width;
    *height = (int)info.output_height;
    rgb->assign((size_t)*width * (size_t)*height * 3, '\0');
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = (JSAMPROW)&(*rgb)[(size_t)info.output_scanline * (size_t)*width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    fclose(f);
    return true;
}

void EngineTest::TearDown() {
    delete engine;
    engine = nullptr;
}

Pixel EngineTest::readPixel(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, qel->graphics->screenHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult pixelNear(Pixel a, Pixel e, int tolerance) {
    if (abs(a.r - e.r) <= tolerance && abs(a.g - e.g) <= tolerance && abs(a.b - e.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << a.r << "," << a.g << "," << a.b << ") expected (" << e.r
                                         << "," << e.g << "," << e.b << ")";
}
