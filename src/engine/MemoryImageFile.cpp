#include "MemoryImageFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "Log.h"

namespace {

inline uint8_t* channels(uint32_t* pixel) { return reinterpret_cast<uint8_t*>(pixel); }

// libjpeg's errors end in the fatal path with libjpeg's own text.
[[noreturn]] void my_error_exit(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    QEL_ERROR("%s", text);
}

// The whole file is in memory from the start, so the source never refills.
void kb_init_source(j_decompress_ptr) {}
void kb_term_source(j_decompress_ptr) {}

boolean kb_fill_input_buffer(j_decompress_ptr) { QEL_ERROR("Should not ever be called."); }

void kb_skip_input_data(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0)
        return;
    // A skip past the end is a truncated file: the next request for data stops.
    if (static_cast<size_t>(count) > src->bytes_in_buffer)
        count = static_cast<long>(src->bytes_in_buffer);
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

// Bounds on a JPEG file's declared size: the largest side of any image the engine uses, and
// pixels per byte of file. Huffman coding spends at least one bit on each 8x8 block it codes,
// so a baseline or progressive colour file holds fewer than 500 pixels per byte.
constexpr int JPEG_MAX_SIDE = 16384;
constexpr int64_t JPEG_MAX_PIXELS_PER_BYTE = 1024;

const uint8_t bayer444[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
const uint8_t bayer555[16] = {0, 4, 1, 5, 6, 2, 7, 3, 1, 5, 0, 4, 7, 3, 6, 2};

} // namespace

MemoryImageFile::MemoryImageFile(int32_t width_, int32_t height_) : MemoryFile(UString()) {
    width = width_ > 0 ? width_ : 0;
    height = height_ > 0 ? height_ : 0;
    allocatePixels();
}

MemoryImageFile::MemoryImageFile(const UString& path, bool headerOnly_) : MemoryFile(path), headerOnly(headerOnly_) {
    UString lower = path;
    toLower(lower);
    // A damaged file stops the load through the fatal path, which may unwind instead of ending
    // the program (the fuzz harnesses and tests make it throw): the destructor does not run for
    // an object whose constructor did not finish, so the pixels are given back here.
    try {
        if (lower.find(".tga") != std::string::npos)
            loadTGA(path);
        else if (lower.find(".bmp") != std::string::npos)
            qelFatal("loadBMP", __FILE__, __LINE__, "Unimplemented.");
        else if (lower.find(".jpg") != std::string::npos)
            loadJPG(path);
        else
            qelFatal("MemoryImageFile", __FILE__, __LINE__, formatString("Unknown image format (%s).", path.c_str()));
    } catch (...) {
        delete[] pixels;
        pixels = nullptr;
        throw;
    }
    // Only the pixels are kept; the size still tells how long the file was.
    delete[] data;
    data = nullptr;
}

MemoryImageFile::~MemoryImageFile() { delete[] pixels; }

void MemoryImageFile::allocatePixels() {
    delete[] pixels;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    pixels = new uint32_t[count > 0 ? count : 1];
}

void MemoryImageFile::loadTGA(const UString& path) {
    enum { TGA_HEADER = 18 };
    if (size < TGA_HEADER)
        QEL_ERROR("TGA file '%s' is too short for its header (%d bytes).", path.c_str(), size);
    if (data[2] != 2)
        QEL_ERROR("TGA is compressed.");
    if (data[16] != 32)
        QEL_ERROR("TGA depth is not 32 bits");
    if (data[17] & 32)
        QEL_ERROR("TGA is flipped vertically.");
    width = static_cast<int16_t>(data[12] | data[13] << 8);
    height = static_cast<int16_t>(data[14] | data[15] << 8);
    // The sizes come from the file: they must be sane and the pixels must all be there before
    // any of them is read.
    if (width < 0 || height < 0)
        QEL_ERROR("TGA file '%s' has a negative size (%dx%d).", path.c_str(), width, height);
    int64_t needed = TGA_HEADER + int64_t(width) * height * 4;
    if (!headerOnly && needed > size)
        QEL_ERROR("TGA file '%s' is too short for %dx%d pixels (%d of %lld bytes).", path.c_str(), width, height, size,
                  static_cast<long long>(needed));
    hasAlpha = true;
    if (headerOnly)
        return;
    allocatePixels();
    const uint8_t* src = data + TGA_HEADER;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* dst = channels(pixelRow(height - 1 - y));
        for (int32_t x = 0; x < width; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
        }
    }
}

namespace {

// The decompressor's memory, given back however the load ends, a refusal that unwinds it
// included.
struct Decompressor {
    jpeg_decompress_struct info;
    Decompressor(jpeg_error_mgr* errors) {
        info.err = errors;
        jpeg_create_decompress(&info);
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

} // namespace

void MemoryImageFile::loadJPG(const UString& path) {
    jpeg_error_mgr jerr;
    jpeg_std_error(&jerr);
    jerr.error_exit = my_error_exit;
    Decompressor decompressor(&jerr);
    jpeg_decompress_struct& cinfo = decompressor.info;

    jpeg_source_mgr source;
    source.next_input_byte = data;
    source.bytes_in_buffer = static_cast<size_t>(size > 0 ? size : 0);
    source.init_source = kb_init_source;
    source.fill_input_buffer = kb_fill_input_buffer;
    source.skip_input_data = kb_skip_input_data;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = kb_term_source;
    cinfo.src = &source;

    jpeg_read_header(&cinfo, TRUE);
    // The size comes from the file and decides what is allocated before any scanline is read,
    // so it must be sane and within what the compressed data can describe.
    int64_t pixels = int64_t(cinfo.image_width) * cinfo.image_height;
    if (cinfo.image_width > JDIMENSION(JPEG_MAX_SIDE) || cinfo.image_height > JDIMENSION(JPEG_MAX_SIDE) ||
        pixels > int64_t(size) * JPEG_MAX_PIXELS_PER_BYTE)
        QEL_ERROR("JPEG file '%s' is damaged: %ux%u pixels do not fit in %d bytes (or exceed %dx%d).", path.c_str(),
                  cinfo.image_width, cinfo.image_height, size, JPEG_MAX_SIDE, JPEG_MAX_SIDE);
    width = static_cast<int32_t>(cinfo.image_width);
    height = static_cast<int32_t>(cinfo.image_height);
    hasAlpha = false;
    if (headerOnly)
        return;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3)
        QEL_ERROR("Not implemented.");
    width = static_cast<int32_t>(cinfo.output_width);
    height = static_cast<int32_t>(cinfo.output_height);
    allocatePixels();
    JSAMPARRAY line = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                 cinfo.output_width * cinfo.output_components, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        jpeg_read_scanlines(&cinfo, line, 1);
        uint8_t* dst = channels(pixelRow(static_cast<int32_t>(cinfo.output_scanline) - 1));
        const JSAMPLE* src = line[0];
        for (int32_t x = 0; x < width; ++x, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
}

bool MemoryImageFile::saveJPG(const UString& path, int quality) {
    // Written beside the target and moved into place, so a failed write never leaves a
    // broken picture under the real name.
    UString temporary = path + ".tmp";
    FILE* f = fopen(temporary.c_str(), "wb");
    if (!f) {
        qelLog("saveJPG", "WARNING: Could not create '%s'.", path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jerr.error_exit = my_error_exit;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = channels(pixelRow(static_cast<int32_t>(cinfo.next_scanline)));
        for (int32_t x = 0; x < width; ++x, src += 4) {
            row[3 * x] = src[0];
            row[3 * x + 1] = src[1];
            row[3 * x + 2] = src[2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    bool ok = fflush(f) == 0 && !ferror(f);
    ok = fsync(fileno(f)) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    jpeg_destroy_compress(&cinfo);
    if (!ok || rename(temporary.c_str(), path.c_str()) != 0) {
        remove(temporary.c_str());
        qelLog("saveJPG", "WARNING: Could not write '%s'.", path.c_str());
        return false;
    }
    return true;
}

void MemoryImageFile::saveTGA(const UString& path) { QEL_ERROR("Unimplemented"); }

void MemoryImageFile::saveBMP(const UString& path) { QEL_ERROR("Unimplemented."); }

void MemoryImageFile::halveSize() {
    qelLog("halveSize", "Halving texture size (original size: %dx%d)", width, height);
    int32_t newWidth = width / 2, newHeight = height / 2;
    size_t count = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    uint32_t* halved = new uint32_t[count > 0 ? count : 1];
    for (int32_t y = 0; y < newHeight; ++y) {
        const uint8_t* top = channels(pixelRow(2 * y));
        const uint8_t* bottom = channels(pixelRow(2 * y + 1));
        uint8_t* dst = channels(halved + static_cast<size_t>(y) * newWidth);
        for (int32_t x = 0; x < newWidth; ++x)
            for (int c = 0; c < 4; ++c) {
                int i = 8 * x + c;
                dst[4 * x + c] = static_cast<uint8_t>(top[i] / 4 + top[i + 4] / 4 + bottom[i] / 4 + bottom[i + 4] / 4);
            }
    }
    delete[] pixels;
    pixels = halved;
    width = newWidth;
    height = newHeight;
}

void MemoryImageFile::blit(const MemoryImageFile* source, const ImageRect* sourceRect, const ImagePoint* destPoint) {
    ImageRect whole(0, 0, source->height, source->width);
    ImagePoint origin;
    if (!sourceRect)
        sourceRect = &whole;
    if (!destPoint)
        destPoint = &origin;
    QEL_ASSERT(destPoint->x+sourceRect->width()<=width && destPoint->y+sourceRect->height()<=height);
    int32_t rowWidth = sourceRect->width();
    if (rowWidth <= 0)
        return;
    for (int32_t i = 0; i < sourceRect->height(); ++i) {
        const uint32_t* src =
            source->pixels + static_cast<size_t>(sourceRect->top + i) * source->width + sourceRect->left;
        memcpy(pixelRow(destPoint->y + i) + destPoint->x, src, static_cast<size_t>(rowWidth) * 4);
    }
}

void MemoryImageFile::fillRect(const ImageRect* rect, bool white) {
    ImageRect whole(0, 0, height, width);
    if (!rect)
        rect = &whole;
    uint8_t level = white ? 255 : 0;
    for (int32_t y = rect->top; y < rect->bottom; ++y) {
        uint8_t* px = channels(pixelRow(y) + rect->left);
        for (int32_t x = rect->left; x < rect->right; ++x, px += 4) {
            px[0] = px[1] = px[2] = level;
            px[3] = 0;
        }
    }
}

void MemoryImageFile::ditherDiffuse(int mask, int remainderMask) {
    // Errors in sixteenths, one cell per pixel plus a border cell on each side.
    std::vector<int> current(static_cast<size_t>(width + 2) * 3, 0), next(current.size(), 0);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* px = channels(pixelRow(y));
        for (int32_t x = 0; x < width; ++x, px += 4) {
            int j = x + 1;
            for (int c = 0; c < 3; ++c) {
                int v = px[c] + current[3 * j + c] / 16;
                int e;
                if (v > 255) {
                    px[c] = static_cast<uint8_t>(mask);
                    e = remainderMask;
                } else {
                    px[c] = static_cast<uint8_t>(v & mask);
                    e = v & remainderMask;
                }
                current[3 * (j + 1) + c] += 7 * e;
                next[3 * (j - 1) + c] += 3 * e;
                next[3 * j + c] += 5 * e;
                next[3 * (j + 1) + c] += e;
            }
        }
        for (int c = 0; c < 3; ++c)
            next[3 + c] += next[c];
        std::fill(current.begin(), current.end(), 0);
        current.swap(next);
    }
}

void MemoryImageFile::ditherTo444() { ditherDiffuse(240, 15); }
void MemoryImageFile::ditherTo555() { ditherDiffuse(248, 7); }

void MemoryImageFile::ditherOrdered(const uint8_t thresholds[16], int limit, int mask) {
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* px = channels(pixelRow(y));
        for (int32_t x = 0; x < width; ++x, px += 4) {
            int t = thresholds[(x % 4) * 4 + (y % 4)];
            for (int c = 0; c < 3; ++c) {
                int v = px[c];
                if (v < limit)
                    v += t;
                px[c] = static_cast<uint8_t>(v & mask);
            }
        }
    }
}

void MemoryImageFile::ditherOrdered444() { ditherOrdered(bayer444, 240, 240); }
void MemoryImageFile::ditherOrdered555() { ditherOrdered(bayer555, 248, 248); }
