/*
 * Tests loading, saving and editing of images with pictures generated in the code, so that the
 * expected pixels are known. For the loading tests, makeTga and makeJpeg produce file bytes,
 * ImageTest::put stores them in a temporary folder, and the MemoryImageFile constructor reads them
 * from that path. Refused files are expected to stop the program, with the message matched as a
 * regular expression. The tests of halving, blitting and dithering start from blank images and use
 * setPixel and at to write and read single pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "FatalPath.h"
#include "TestSupport.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"

namespace {

// Four bytes in the order a decoded pixel has in memory, with no padding, so the helpers below can
// copy and compare it as a block of 4.
struct Rgba {
    uint8_t r, g, b, a;
};

// An uncompressed 32-bit TGA with the given header fields; pixels are given top row first and
// stored bottom row first, BGRA, as the format wants.
std::string makeTga(int w, int h, const std::vector<Rgba>& topDown, uint8_t type = 2, uint8_t depth = 32,
                    uint8_t descriptor = 8) {
    // The 18 header bytes start at zero, which means no image ID, no colour map and an origin of
    // 0; only the fields set below differ.
    std::string f(18, '\0');
    f[2] = static_cast<char>(type);
    // Width and height are 16-bit, low byte first: 4098 is stored as 2 and then 16, since 16 * 256
    // + 2 = 4098.
    f[12] = static_cast<char>(w & 255);
    f[13] = static_cast<char>(w >> 8);
    f[14] = static_cast<char>(h & 255);
    f[15] = static_cast<char>(h >> 8);
    f[16] = static_cast<char>(depth);
    // The low four bits give the number of alpha bits, 8 by default; bit 5 (value 32) says that
    // the rows are stored from the top, which one of the bad files uses.
    f[17] = static_cast<char>(descriptor);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Rgba& p = topDown[size_t(y) * w + x];
            f += static_cast<char>(p.b);
            f += static_cast<char>(p.g);
            f += static_cast<char>(p.r);
            f += static_cast<char>(p.a);
        }
    return f;
}

// A JPEG written with libjpeg directly: `components` is 3 (RGB) or 1 (greyscale).
std::string makeJpeg(int w, int h, int components, uint8_t (*sample)(int x, int y, int c)) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // With a null buffer and a size of 0, libjpeg allocates the output itself and enlarges it as
    // needed; the caller then has to free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // Needs in_color_space to be set already, and has to come before jpeg_set_quality because it
    // resets the quantisation tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 98, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * components);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and supplies y for the
    // sample function.
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < components; ++c)
                row[size_t(x) * components + c] = sample(x, cinfo.next_scanline, c);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress, so the copy is made here.
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_destroy_compress does not release the memory of jpeg_mem_dest.
    free(buffer);
    return out;
}

// Four flat quadrants: red, green, blue, white (top-left, top-right, bottom-left, bottom-right).
uint8_t quadrants(int x, int y, int c) {
    static const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // The borders are fixed at 16, whatever the size of the picture: (20, 5) gives index 0 + 1,
    // green, and (20, 20) gives 2 + 1, white.
    return colours[(y >= 16 ? 2 : 0) + (x >= 16 ? 1 : 0)][c];
}

Rgba at(MemoryImageFile& img, int x, int y) {
    Rgba p;
    // pixelRow(y) + x has to step by whole four-byte pixels. Nothing here checks the bounds, so x
    // and y must lie inside the image.
    memcpy(&p, img.pixelRow(y) + x, 4);
    return p;
}

void setPixel(MemoryImageFile& img, int x, int y, Rgba p) { memcpy(img.pixelRow(y) + x, &p, 4); }

bool operator==(const Rgba& a, const Rgba& b) { return memcmp(&a, &b, 4) == 0; }

// Gives each test its own folder and file manager. The folder is declared first and so is
// destroyed last, after the manager.
class ImageTest : public testing::Test {
protected:
    u3test::TempDir dir;
    FileManager fm{false};
    // Writes the bytes under the given name and returns the full path, ready for the image
    // constructor.
    std::string put(const std::string& name, const std::string& bytes) {
        u3test::writeFile(dir.file(name), bytes);
        return dir.file(name);
    }
};

} // namespace

TEST_F(ImageTest, TgaDecodesTopRowFirstAsRgba) {
    // Pixel i holds the bytes 4i+1 to 4i+4, so no value repeats and a swapped channel, column or
    // row shows up in the comparison.
    std::vector<Rgba> px = {{1, 2, 3, 4},     {5, 6, 7, 8},     {9, 10, 11, 12},
                            {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}};
    std::string tga = makeTga(3, 2, px);
    // Capital extensions count, and ".tga" wins over ".jpg" wherever both occur.
    for (const char* name : {"a.tga", "B.TGA", "c.jpg.tga", "d.tga.jpg"}) {
        SCOPED_TRACE(name);
        // The bytes are the same TGA under all four names; a name that led to the JPEG loader
        // would stop the program here.
        MemoryImageFile img(put(name, tga), false);
        ASSERT_EQ(img.width, 3);
        ASSERT_EQ(img.height, 2);
        EXPECT_TRUE(img.hasAlpha);
        EXPECT_EQ(img.data, nullptr); // the file bytes are gone once decoded
        // The size still tells the length of the file, 18 + 6 * 4 = 42 bytes, although the data
        // pointer is null by now.
        EXPECT_EQ(img.size, static_cast<int32_t>(tga.size()));
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(at(img, i % 3, i / 3) == px[i]) << i;
    }
    // With true as the second argument, the constructor takes the dimensions from the header and
    // leaves the pixels unallocated.
    MemoryImageFile header(put("h.tga", tga), true);
    EXPECT_EQ(header.width, 3);
    EXPECT_EQ(header.height, 2);
    EXPECT_EQ(header.pixels, nullptr);
}

TEST_F(ImageTest, BadTgaFilesStop) {
    std::vector<Rgba> px(4, Rgba{1, 2, 3, 4});
    std::string good = makeTga(2, 2, px);
    std::string huge = good;
    huge[13] = 0x10; // 4098 pixels wide, with the bytes of a 2x2 image
    std::string negative = good;
    // Sets the top bit of the height: the bytes 0x02 0x80 read as a signed 16-bit number give
    // -32766.
    negative[15] = static_cast<char>(0x80);
    // A good 2x2 file has 18 + 16 = 34 bytes. "cut.tga" lacks just the last one, and "head.tga"
    // ends inside the header. "x.png" and "x.bmp" hold good TGA bytes, so their names alone lead
    // to the stop. In the patterns, (.|\n)* spans the line feeds between the error text and the
    // function name.
    struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"rle.tga", makeTga(2, 2, px, 10), "Error: TGA is compressed.(.|\n)*Function: loadTGA"},
        {"rgb.tga", makeTga(2, 2, px, 2, 24), "Error: TGA depth is not 32 bits"},
        {"flip.tga", makeTga(2, 2, px, 2, 32, 8 | 32), "Error: TGA is flipped vertically."},
        {"cut.tga", good.substr(0, good.size() - 1), "TGA file '.*cut.tga' is too short for 2x2 pixels"},
        {"wide.tga", huge, "TGA file '.*wide.tga' is too short for 4098x2 pixels"},
        {"neg.tga", negative, "TGA file '.*neg.tga' has a negative size"},
        {"head.tga", good.substr(0, 10), "TGA file '.*head.tga' is too short for its header"},
        {"x.png", good, "Unknown image format \\(.*x.png\\).(.|\n)*Function: MemoryImageFile"},
        {"x.bmp", good, "Error: Unimplemented.(.|\n)*Function: loadBMP"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = put(c.name, c.bytes);
        // The constructor itself stops, so the whole declaration goes into the macro.
        EXPECT_FATAL(MemoryImageFile img(path, false), c.message);
    }
}

TEST_F(ImageTest, JpegDecodesToTheExpectedPixels) {
    MemoryImageFile img(put("q.jpg", makeJpeg(32, 32, 3, quadrants)), false);
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 32);
    EXPECT_FALSE(img.hasAlpha);
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 32; x += 5) {
            if (x == 15 || y == 15)
                continue; // the edge between quadrants may blur
            Rgba p = at(img, x, y);
            // JPEG is lossy, even at quality 98, so the colours are compared with a tolerance.
            // Alpha does not come from the file and must be exactly 255.
            EXPECT_NEAR(p.r, quadrants(x, y, 0), 12) << x << "," << y;
            EXPECT_NEAR(p.g, quadrants(x, y, 1), 12) << x << "," << y;
            EXPECT_NEAR(p.b, quadrants(x, y, 2), 12) << x << "," << y;
            EXPECT_EQ(p.a, 255);
        }
    // Width and height differ here, so a mix-up of the two would be noticed, which the square
    // picture above cannot show.
    MemoryImageFile header(put("h.jpg", makeJpeg(40, 24, 3, quadrants)), true);
    EXPECT_EQ(header.width, 40);
    EXPECT_EQ(header.height, 24);
    EXPECT_EQ(header.pixels, nullptr);
}

TEST_F(ImageTest, BadJpegFilesStop) {
    // A valid file with one component: it is refused for being greyscale, not for being damaged.
    std::string grey = put("g.jpg", makeJpeg(8, 8, 1, [](int x, int y, int) { return uint8_t(x * 30); }));
    EXPECT_FATAL(MemoryImageFile img(grey, false), "Error: Not implemented.(.|\n)*Function: loadJPG");
    std::string full = makeJpeg(32, 32, 3, quadrants);
    // Half of the file ends before the end-of-image marker, so the decoder runs out of bytes and
    // asks for more, which is where the loader stops.
    std::string cut = put("cut.jpg", full.substr(0, full.size() / 2));
    EXPECT_FATAL(MemoryImageFile img(cut, false), "Error: Should not ever be called.(.|\n)*kb_fill_input_buffer");
    std::string junk = put("junk.jpg", "this is not a jpeg file at all");
    EXPECT_FATAL(MemoryImageFile img(junk, false), "Function: my_error_exit");
}

// The declared size decides what is allocated before the first scanline: a small file that
// declares a huge picture stops, naming the file, before anything is allocated for it.
TEST_F(ImageTest, JpegSizeIsBoundedByItsData) {
    // A plain 16x16 picture whose frame header then declares another size.
    auto declaring = [](int w, int h) {
        std::string bytes = makeJpeg(16, 16, 3, quadrants);
        // Finds the marker of the baseline frame header. After its two bytes come a two-byte
        // length and one byte of precision, so the height starts at offset 5 and the width at 7.
        size_t sof = bytes.find("\xFF\xC0");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // string.
        EXPECT_NE(sof, std::string::npos);
        // JPEG stores these numbers high byte first, unlike TGA: 18710 is 73 * 256 + 22, written
        // as 73 and then 22.
        bytes[sof + 5] = char(h >> 8);
        bytes[sof + 6] = char(h & 0xFF);
        bytes[sof + 7] = char(w >> 8);
        bytes[sof + 8] = char(w & 0xFF);
        return bytes;
    };
    // At four bytes a pixel, 28960x18710 needs 2167366400 bytes, more than a signed 32-bit number
    // can hold. 4000x4000 needs just 64000000 and is still refused, as are the two shapes that are
    // long in one direction.
    struct Case {
        int w, h;
    } cases[] = {{28960, 18710}, {20000, 1}, {1, 20000}, {4000, 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::string path = put("big.jpg", declaring(c.w, c.h));
        EXPECT_FATAL(MemoryImageFile img(path, false),
                     "JPEG file '" + path + "' is damaged: " + std::to_string(c.w) + "x" + std::to_string(c.h));
        // Reading the header alone has to refuse the file too, although it would not allocate
        // pixels.
        EXPECT_FATAL(MemoryImageFile img(path, true), "JPEG file '" + path + "' is damaged");
    }
    // A large flat picture, about as compressible as real ones get, still loads.
    MemoryImageFile flat(put("flat.jpg", makeJpeg(2048, 1024, 3, [](int, int, int) { return uint8_t(255); })), false);
    EXPECT_EQ(flat.width, 2048);
    EXPECT_EQ(flat.height, 1024);
}

TEST_F(ImageTest, JpegWritingIsReadBackByLibjpeg) {
    MemoryImageFile img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            setPixel(img, x, y, Rgba{quadrants(x, y, 0), quadrants(x, y, 1), quadrants(x, y, 2), 7});
    // The alpha of 7 has no place in a JPEG; the file read back below must have three components.
    std::string path = dir.file("shot.jpg");
    ASSERT_TRUE(img.saveJPG(path, 90));
    // No temporary file may stay beside the finished picture.
    EXPECT_FALSE(u3test::fileExists(path + ".tmp"));

    // Read back with plain libjpeg and not with the engine's own loader, so that a mistake made in
    // both directions, such as swapped channels, cannot cancel out.
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&cinfo);
    EXPECT_EQ(cinfo.output_width, 32u);
    EXPECT_EQ(cinfo.output_height, 32u);
    ASSERT_EQ(cinfo.output_components, 3);
    std::vector<uint8_t> row(32 * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        // output_scanline already counts the row just read, hence the minus one.
        int y = cinfo.output_scanline - 1;
        // Columns 2 and 29 with rows 2, 12 and 22 touch all four quadrants and stay clear of the
        // blurred borders at 16.
        for (int x : {2, 29})
            if (y % 10 == 2) {
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(row[x * 3 + c], quadrants(x, y, c), 16) << x << "," << y;
            }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    fclose(f);

    // Into a folder that does not exist: nothing written, no stop.
    EXPECT_FALSE(img.saveJPG(dir.file("none/shot.jpg"), 60));
    // The failed save must not have created the folder either.
    EXPECT_FALSE(u3test::fileExists(dir.file("none")));
}

TEST(MemoryImage, Halving) {
    MemoryImageFile img(3, 3);
    for (int i = 0; i < 9; ++i)
        setPixel(img, i % 3, i / 3, Rgba{0, 0, 0, 255});
    // The one coloured pixel in the 2x2 block that survives: red becomes 63 + 0 + 0 + 0 = 63.
    setPixel(img, 0, 0, Rgba{255, 255, 255, 255});
    setPixel(img, 2, 2, Rgba{99, 99, 99, 99}); // dropped with the odd column and row
    img.halveSize();
    ASSERT_EQ(img.width, 1);
    ASSERT_EQ(img.height, 1);
    // Each quarter rounds down before adding: 255/4 = 63, four of them 252.
    EXPECT_TRUE(at(img, 0, 0) == (Rgba{63, 63, 63, 252}));
    // Halving a 1x1 image rounds down to 0x0 and has to work without a stop.
    img.halveSize();
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
}

TEST(MemoryImage, BlitAndFill) {
    // Source pixel i has red i, so the red value in the target tells which pixel was copied: 1 is
    // (1, 0) and 5 is (2, 1).
    MemoryImageFile src(3, 2), dst(5, 4);
    for (int i = 0; i < 6; ++i)
        setPixel(src, i % 3, i / 3, Rgba{uint8_t(i), 0, 0, 1});
    dst.fillRect(nullptr, true);
    EXPECT_TRUE(at(dst, 4, 3) == (Rgba{255, 255, 255, 0}));
    // The arguments run left, top, bottom, right, with bottom and right exclusive, which makes
    // this 2 wide and 2 high.
    ImageRect inner(1, 0, 2, 3); // columns 1 and 2 of both rows
    ImagePoint corner{3, 2}; // exactly up to the right and bottom edges
    dst.blit(&src, &inner, &corner);
    EXPECT_TRUE(at(dst, 3, 2) == (Rgba{1, 0, 0, 1}));
    EXPECT_TRUE(at(dst, 4, 3) == (Rgba{5, 0, 0, 1}));
    EXPECT_TRUE(at(dst, 2, 2) == (Rgba{255, 255, 255, 0}));
    // Without a rectangle and a point, the whole source goes to the top left corner.
    dst.blit(&src);
    EXPECT_TRUE(at(dst, 2, 1) == (Rgba{5, 0, 0, 1}));
    // Column 3, rows 1 to 3. The pixel at (2, 1), just left of it, must keep its value.
    ImageRect part(3, 1, 4, 4);
    dst.fillRect(&part, false);
    EXPECT_TRUE(at(dst, 3, 1) == (Rgba{0, 0, 0, 0}));
    EXPECT_TRUE(at(dst, 2, 1) == (Rgba{5, 0, 0, 1}));

    // One column too far: 4 + 2 = 6 exceeds the width of 5, while the height still fits with 2 + 2
    // = 4.
    ImagePoint tooFar{4, 2};
    EXPECT_FATAL(dst.blit(&src, &inner, &tooFar),
                 "Statement: destPoint->x\\+sourceRect->width\\(\\)<=width && "
                 "destPoint->y\\+sourceRect->height\\(\\)<=height(.|\n)*Function: blit");
}

TEST(MemoryImage, Dithering) {
    // Ordered: thresholds by (x mod 4, y mod 4); values from 240 (or 248) up are not raised.
    MemoryImageFile o(4, 1);
    for (int x = 0; x < 4; ++x)
        setPixel(o, x, 0, Rgba{100, 245, 7, 33});
    o.ditherOrdered444();
    // Thresholds of (x, 0) are entries 0, 4, 8, 12: 0, 12, 3, 15.
    const uint8_t red444[4] = {96, 112, 96, 112};
    // Red 100 plus the thresholds gives 100, 112, 103 and 115; keeping the upper four bits leaves
    // 96, 112, 96 and 112. Green 245 is cut to 240 without a threshold, since 245 + 12 would no
    // longer fit in a byte.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(at(o, x, 0).r, red444[x]) << x;
        EXPECT_EQ(at(o, x, 0).g, 240);
        EXPECT_EQ(at(o, x, 0).a, 33);
    }
    MemoryImageFile o5(4, 1);
    for (int x = 0; x < 4; ++x)
        setPixel(o5, x, 0, Rgba{101, 250, 7, 33});
    o5.ditherOrdered555(); // thresholds 0, 6, 1, 7
    // Red 101 becomes 101, 107, 102 and 108, and keeping five bits leaves 96, 104, 96 and 104.
    const uint8_t red555[4] = {96, 104, 96, 104};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(at(o5, x, 0).r, red555[x]) << x;
        EXPECT_EQ(at(o5, x, 0).g, 248);
    }

    // Error diffusion keeps the average of a flat area while using only representable
    // values; alpha is untouched.
    for (int bits : {4, 5}) {
        SCOPED_TRACE(bits);
        MemoryImageFile d(16, 16);
        for (int i = 0; i < 256; ++i)
            setPixel(d, i % 16, i / 16, Rgba{100, 255, 3, 77});
        if (bits == 4)
            d.ditherTo444();
        else
            d.ditherTo555();
        // The upper four or five bits: the levels are 16 or 8 apart.
        int mask = bits == 4 ? 240 : 248;
        double sum = 0;
        for (int i = 0; i < 256; ++i) {
            Rgba p = at(d, i % 16, i / 16);
            EXPECT_EQ(p.r & ~mask, 0);
            EXPECT_EQ(p.g, mask); // overflowing values clamp to the top level
            EXPECT_EQ(p.a, 77);
            sum += p.r;
        }
        // 100 is not a level itself, so pixels have to mix neighbouring ones, such as 96 and 112.
        // The tolerance is a quarter of the distance between levels.
        EXPECT_NEAR(sum / 256, 100.0, bits == 4 ? 4.0 : 2.0);
    }
}
