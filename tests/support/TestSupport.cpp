/*
 * Gives tests temporary folders, a private application-data setting, file access, log trimming, a
 * JPEG decoder and a PNG writer. ScopedAppData changes an environment variable and the working
 * directory for the whole process, so overlapping instances must end in reverse order. Pictures
 * pass from keepPicture through writePng to writeFile, and only when U3_SCREENSHOT_DIR is set.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include <cstdio>

#include <jpeglib.h>
#include <zlib.h>

#include "engine/MemoryImageFile.h"

namespace u3test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "u3test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir, ec);
}

ScopedAppData::ScopedAppData() {
    oldCwd = std::filesystem::current_path().string();
    if (const char* e = getenv("U3_APP_DATA_PATH")) {
        hadEnv = true;
        oldEnv = e;
    }
    setenv("U3_APP_DATA_PATH", data.path().c_str(), 1);
    std::filesystem::current_path(work.path());
}

ScopedAppData::~ScopedAppData() {
    // The process leaves the working folder here, before the data and work members are destroyed,
    // which happens after this body.
    std::filesystem::current_path(oldCwd);
    if (hadEnv)
        setenv("U3_APP_DATA_PATH", oldEnv.c_str(), 1);
    else
        unsetenv("U3_APP_DATA_PATH");
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeStaticConfig(const std::string& folder) {
    writeFile(folder + "/BramboXmasdemo.cfg.static",
              "[Language]\nbMultilanguage=No\nsingleLanguage=0\n\n[Edition]\nbHoliday=No\n\n"
              "[Graphics]\nditherDepth=0\n\n[Input]\nhardwareMouseScaling=1.0\n");
}

bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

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
    // The output format must be set after the header is read, which fills in defaults, and before
    // decompression starts. RGB gives the three bytes per pixel that the buffer below is sized
    // for.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = (int)info.output_width;
    *height = (int)info.output_height;
    rgb->assign((size_t)*width * (size_t)*height * 3, '\0');
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&(*rgb)[(size_t)info.output_scanline * (size_t)*width * 3]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    fclose(f);
    return true;
}

std::vector<std::string> logLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        // Only the text up to the first tab is dropped: "12<tab>a<tab>b" gives "a<tab>b", and a
        // line without a tab stays whole.
        size_t tab = l.find('\t');
        out.push_back(tab == std::string::npos ? l : l.substr(tab + 1));
    }
    return out;
}

bool keepingPictures() { return getenv("U3_SCREENSHOT_DIR") != nullptr; }

void keepPicture(const std::string& name, const MemoryImageFile& image) {
    if (const char* folder = getenv("U3_SCREENSHOT_DIR"))
        writePng(std::string(folder) + "/" + name, image);
}

void writePng(const std::string& path, const MemoryImageFile& image) {
    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        raw += '\0'; // no filter
        const unsigned char* row = reinterpret_cast<const unsigned char*>(image.pixels + (size_t)y * image.width);
        // Three of each pixel's four bytes are kept, so alpha is dropped.
        for (int x = 0; x < image.width; ++x)
            raw.append(reinterpret_cast<const char*>(row + 4 * x), 3);
    }
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    // packedSize goes in as the buffer's capacity and comes back as the compressed length, to
    // which the string is then cut.
    compress((Bytef*)packed.data(), &packedSize, (const Bytef*)raw.data(), raw.size());
    packed.resize(packedSize);
    // PNG numbers are big-endian: 800 becomes the bytes 0, 0, 3, 32.
    auto word = [](uint32_t v) { return std::string{(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v}; };
    auto chunk = [&word](const std::string& type, const std::string& data) {
        std::string body = type + data;
        // The length counts the data alone, while the checksum covers the type as well, so the
        // empty IEND chunk has length 0 but still a checksum.
        return word((uint32_t)data.size()) + body + word((uint32_t)crc32(0, (const Bytef*)body.data(), body.size()));
    };
    // The explicit length 5 is needed because the literal contains zero bytes, which would
    // otherwise end the string early. It declares 8 bits per channel and RGB colour, matching the
    // rows above.
    std::string header = word((uint32_t)image.width) + word((uint32_t)image.height) + std::string("\x08\x02\0\0\0", 5);
    writeFile(path,
              std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", ""));
}

} // namespace u3test
