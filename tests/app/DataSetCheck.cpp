/*
 * Compares a load list with a set of archives and gathers a line of text for each mismatch, going
 * on to the next item rather than stopping at the first. It first opens the archives one at a time
 * to learn which names each holds, then mounts them together and goes through the items. Pictures
 * are judged by their header bytes and skin tables, sounds by decoding them completely. The
 * helpers share no state: each appends to the problems vector it is given.
 */
#include "DataSetCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "audio/MixerOGGstatic.h"
#include "engine/DataStream.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"

namespace dataset {

namespace {

// What the header of a picture tells. While ok is false, problem holds the end of a sentence that
// begins with the picture's name.
struct ImageInfo {
    bool ok = false;
    std::string format; // "tga" or "jpg"
    int width = 0, height = 0;
    int bits = 0; // TGA: bits per pixel; JPEG: 8 times the components
    std::string problem;
};

// Returns the file's bytes in a string, which may hold zeros; an empty file gives an empty string
// without a read. The stream is deleted on return.
std::string readAll(FileManager& files, const std::string& path) {
    int32_t size = 0;
    std::unique_ptr<DataStream> stream(files.open(path, &size));
    std::string bytes((size_t)size, '\0');
    if (size > 0)
        stream->read(bytes.data(), size);
    return bytes;
}

// A position past the end reads as 0, so header checks on a file cut short fail by value instead
// of reading outside the string. The cast keeps bytes above 127 from turning negative.
int u8(const std::string& s, size_t at) { return at < s.size() ? (unsigned char)s[at] : 0; }

// Reads just the header, never the pixels, so a picture that passes may still have damaged image
// data.
ImageInfo inspectImage(const std::string& bytes, bool jpeg) {
    ImageInfo info;
    if (!jpeg) {
        info.format = "tga";
        // A TGA header is 18 bytes long; its type byte is 2 for plain true colour and 10 for the
        // run-length coded kind.
        if (bytes.size() < 18 || (u8(bytes, 2) != 2 && u8(bytes, 2) != 10)) {
            info.problem = "is no true-colour TGA";
            return info;
        }
        // TGA stores sizes low byte first: the bytes 0 and 1 give 0 | 1 << 8 = 256.
        info.width = u8(bytes, 12) | u8(bytes, 13) << 8;
        info.height = u8(bytes, 14) | u8(bytes, 15) << 8;
        info.bits = u8(bytes, 16);
        if (info.bits != 32) {
            info.problem = "is a TGA of " + std::to_string(info.bits) + " bits, not 32";
            return info;
        }
        info.ok = true;
        return info;
    }
    info.format = "jpg";
    // FF D8 is the start-of-image marker that opens a JPEG.
    if (u8(bytes, 0) != 0xFF || u8(bytes, 1) != 0xD8) {
        info.problem = "is no JPEG";
        return info;
    }
    // Walk the markers to the frame header.
    size_t at = 2;
    // The component count at offset 9 is the last byte needed from a frame header, so the bound
    // makes sure that a whole one is there.
    while (at + 9 < bytes.size()) {
        if (u8(bytes, at) != 0xFF) {
            info.problem = "is a damaged JPEG";
            return info;
        }
        int marker = u8(bytes, at + 1);
        int length = u8(bytes, at + 2) << 8 | u8(bytes, at + 3);
        // C0 to CF are the frame headers of the different JPEG codings, except C4 (Huffman
        // tables), C8 (reserved) and CC (arithmetic coding conditions), which share the range and
        // must be skipped like other segments.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // After the two marker bytes, two length bytes and one precision byte come height and
            // then width, high byte first, unlike in a TGA.
            info.height = u8(bytes, at + 5) << 8 | u8(bytes, at + 6);
            info.width = u8(bytes, at + 7) << 8 | u8(bytes, at + 8);
            int components = u8(bytes, at + 9);
            info.bits = 8 * components;
            if (components != 3) {
                info.problem = "is a JPEG of " + std::to_string(components) + " components, not 3";
                return info;
            }
            info.ok = true;
            return info;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by the next marker at 20. Even a length of 0 moves on by 2, so the walk
        // ends.
        at += 2 + (size_t)length;
    }
    info.problem = "is a JPEG without a frame header";
    return info;
}

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Stops at the first problem that would make the later comparisons meaningless, but reports every
// bad skin of a table.
void checkPicture(FileManager& files, const manifest::Item& item, std::vector<std::string>& problems) {
    const std::string what = "'" + item.name + "' (" + item.file + ")";
    ImageInfo image = inspectImage(readAll(files, item.file), item.isJpeg());
    if (!image.ok) {
        problems.push_back(what + " " + image.problem);
        return;
    }
    // The search from position 0 only matches at the start, so this tests for the font folder's
    // prefix.
    if (item.file.rfind("./gfx/font/", 0) == 0 && (image.width > 256 || image.height > 256))
        problems.push_back(what + " is a glyph sheet of " + sizeText(image.width, image.height) +
                           ", more than 256x256");
    // A plain image has a single size and no skin table, so it is done here.
    if (item.kind == "image") {
        if (!item.sizes.empty() && (image.width != item.sizes[0].width || image.height != item.sizes[0].height))
            problems.push_back(what + " is " + sizeText(image.width, image.height) + ", the list says " +
                               sizeText(item.sizes[0].width, item.sizes[0].height));
        return;
    }
    const std::string tablePath = item.file + ".ini";
    if (!files.exists(tablePath)) {
        problems.push_back(what + " has no skin table " + tablePath);
        return;
    }
    MemoryIniFile table(tablePath);
    const int skins = table.getSectionCount();
    // Returning on a wrong count keeps the skin index below below the listed number of frames.
    if (skins != item.frames) {
        problems.push_back(what + " has a skin table of " + std::to_string(skins) + " skins, the list says " +
                           std::to_string(item.frames));
        return;
    }
    for (int i = 0; i < skins; ++i) {
        UString section = formatString("Skin %d", i);
        int left = table.getInt(section, "left"), top = table.getInt(section, "top");
        int w = table.getInt(section, "width"), h = table.getInt(section, "height");
        const std::string skin = what + " skin " + std::to_string(i);
        // A skin may touch the right and bottom edges: one 4 wide at left 6 fits an image 10 wide,
        // since 6 + 4 = 10.
        if (w <= 0 || h <= 0 || left < 0 || top < 0 || left + w > image.width || top + h > image.height)
            problems.push_back(skin + " (" + std::to_string(left) + "," + std::to_string(top) + " " + sizeText(w, h) +
                               ") is not inside the image of " + sizeText(image.width, image.height));
        if (!item.sizes.empty() && (w != item.sizes[(size_t)i].width || h != item.sizes[(size_t)i].height))
            problems.push_back(skin + " is " + sizeText(w, h) + ", the list says " +
                               sizeText(item.sizes[(size_t)i].width, item.sizes[(size_t)i].height));
    }
}

void checkSound(FileManager& files, const manifest::Item& item, std::vector<std::string>& problems) {
    const std::string what = "'" + item.name + "' (" + item.file + ")";
    std::string bytes = readAll(files, item.file);
    MixerOGGstatic ogg(bytes.data(), (int32_t)bytes.size(), item.file, item.loop, item.maxPlays);
    // Rate and length must be positive before the division below, and other channel counts are
    // refused as well.
    if (ogg.rate <= 0 || ogg.totalSamples <= 0 || (ogg.channels != 1 && ogg.channels != 2)) {
        problems.push_back(what + " does not decode as mono or stereo Ogg Vorbis");
        return;
    }
    const double seconds = (double)ogg.totalSamples / ogg.rate;
    // The small slack keeps a sound of exactly the longest allowed length from failing through
    // rounding.
    if (seconds < item.minSeconds || seconds > item.maxSeconds + 1e-9) {
        char text[160];
        snprintf(text, sizeof text, " lasts %.3f s, the list allows %.3f to %.3f s", seconds, item.minSeconds,
                 item.maxSeconds);
        problems.push_back(what + text);
    }
    // Sound effects only need to be audible; the test of the ends is for music.
    if (item.kind != "music") {
        float peak = 0.0f;
        for (int i = 0; i < ogg.bufferFill; ++i)
            peak = std::max(peak, std::fabs(ogg.buffer[i]));
        if (peak < 0.05f)
            problems.push_back(what + " is nearly silent");
        return;
    }
    // Music loops: the signal is near zero at its very first and last frames, so the jump from
    // the end back to the start is no click; a silent track is silent throughout.
    const int edge = 2 * 2; // two frames, two floats each
    float peak = 0.0f, edgePeak = 0.0f;
    for (int i = 0; i < ogg.bufferFill; ++i) {
        float v = std::fabs(ogg.buffer[i]);
        peak = std::max(peak, v);
        // With 1000 floats in the buffer the edges are the indices 0 to 3 and 996 to 999.
        if (i < edge || i >= ogg.bufferFill - edge)
            edgePeak = std::max(edgePeak, v);
    }
    // Tested first, because a track meant to be silent would otherwise be reported as nearly
    // silent.
    if (item.keys.count("silent")) {
        if (peak > 1e-4f)
            problems.push_back(what + " should be silent but peaks at " + std::to_string(peak));
    } else if (peak < 0.05f) {
        problems.push_back(what + " is nearly silent");
    } else if (edgePeak > 0.05f) {
        problems.push_back(what + " does not loop cleanly: its ends reach " + std::to_string(edgePeak));
    }
}

} // namespace

std::vector<std::string> check(const manifest::Manifest& list, const std::vector<Archive>& archives) {
    std::vector<std::string> problems;
    // Each archive's own directory: a name may be in one archive only.
    std::map<std::string, std::vector<std::string>> where; // file name -> archive keys
    for (const Archive& a : archives) {
        // A fresh manager for each archive, so its directory shows what that archive alone holds.
        FileManager files;
        files.useWad(a.path);
        for (const auto& [name, entry] : files.directory)
            if (name != entry.wadFile)
                where[name].push_back(a.key);
    }
    // The map is sorted by name, which keeps the order of the reports stable; the keys follow the
    // order of the archives passed in.
    for (const auto& [name, keys] : where)
        if (keys.size() > 1)
            problems.push_back("'" + name + "' is in more than one archive: " + keys[0] + " and " + keys[1]);

    // Every item through one file manager with all archives mounted.
    FileManager files;
    for (const Archive& a : archives)
        files.useWad(a.path);
    // Sound files already decoded: a file that several items share is checked once, against the
    // limits of the first item.
    std::set<std::string> checked;
    for (const manifest::Item& item : list.items) {
        if (!item.hasFile())
            continue;
        auto found = where.find(item.file);
        if (found == where.end()) {
            problems.push_back("'" + item.name + "': file " + item.file + " is in no archive");
            continue;
        }
        // A file in the wrong archive is reported and still checked below, since all archives are
        // mounted.
        if (std::find(found->second.begin(), found->second.end(), item.archive) == found->second.end())
            problems.push_back("'" + item.name + "': file " + item.file + " is in archive " + found->second[0] +
                               ", the list says " + item.archive);
        if (item.isPicture())
            checkPicture(files, item, problems);
        else if ((item.kind == "sound" || item.kind == "music") && checked.insert(item.file).second)
            checkSound(files, item, problems);
    }
    return problems;
}

} // namespace dataset
