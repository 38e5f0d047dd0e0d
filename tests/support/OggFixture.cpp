/*
 * Makes Ogg Vorbis data from sine tones, alters page headers in place, and decodes data from
 * memory for comparison. The with... functions go through editPages, which walks the pages and
 * renews each checksum. reference() gives libvorbisfile a Reader over the caller's string and
 * collects the samples as left and right pairs.
 */
#include "OggFixture.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "OggEncoder.h"
#include "engine/Angles.h"
#include <vorbis/vorbisfile.h>

namespace oggfixture {

// At 1000 Hz and a rate of 8000 a period is 8 frames, so channel 0 peaks at frame 2, while channel
// 1, a quarter period ahead, peaks at frame 0.
std::vector<float> tone(int channels, int rate, int frames, double hz, float amplitude) {
    std::vector<float> v(size_t(frames) * channels);
    for (int i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++)
            v[size_t(i) * channels + c] =
                amplitude * static_cast<float>(std::sin(2.0 * PI_D * (hz * i / rate + c * 0.25)));
    return v;
}

std::string encode(int channels, int rate, const std::vector<float>& interleaved, float quality) {
    return encodeOgg(channels, rate, interleaved, quality);
}

std::string toneFile(int channels, int rate, int frames, double hz) {
    return encode(channels, rate, tone(channels, rate, frames, hz));
}

// A page is 27 fixed bytes, a table with as many entries as byte 26 says, and a body as long as
// the entries' sum. Entries 255 and 10 give a header of 29 and a body of 265, so the next page
// starts 294 bytes on.
std::string editPages(const std::string& bytes, const std::function<void(unsigned char* header, bool last)>& edit) {
    std::string out = bytes;
    size_t at = 0;
    while (at < out.size()) {
        if (out.compare(at, 4, "OggS") != 0 || at + 27 > out.size())
            throw std::runtime_error("editPages: not an Ogg page");
        unsigned char* header = reinterpret_cast<unsigned char*>(&out[at]);
        long headerLength = 27 + header[26];
        long bodyLength = 0;
        for (int i = 0; i < header[26]; i++)
            bodyLength += header[27 + i];
        if (at + size_t(headerLength + bodyLength) > out.size())
            throw std::runtime_error("editPages: page cut short");
        // The lengths are already taken, so edit must leave byte 26 and the table alone. "Last"
        // means the end of the whole data, so in chained data only the final link has such a page.
        edit(header, at + size_t(headerLength + bodyLength) == out.size());
        ogg_page page;
        page.header = header;
        page.header_len = headerLength;
        page.body = header + headerLength;
        page.body_len = bodyLength;
        ogg_page_checksum_set(&page);
        at += size_t(headerLength + bodyLength);
    }
    return out;
}

std::string withSerial(const std::string& bytes, uint32_t serial) {
    return editPages(bytes, [serial](unsigned char* header, bool) {
        for (int i = 0; i < 4; i++)
            header[14 + i] = static_cast<unsigned char>(serial >> (8 * i));
    });
}

// The unsigned cast lets a negative position be written too: -1 becomes eight bytes of 255. The
// audio packets stay as they were.
std::string withLastGranule(const std::string& bytes, int64_t granule) {
    return editPages(bytes, [granule](unsigned char* header, bool last) {
        if (last)
            for (int i = 0; i < 8; i++)
                header[6 + i] = static_cast<unsigned char>(uint64_t(granule) >> (8 * i));
    });
}

namespace {
struct Reader {
    const std::string* bytes;
    size_t position = 0;
};
// Works like fread: the count is cut to what remains and whole items are returned, so 10 bytes
// left with size 1 and count 4096 give 10. At the end it returns 0.
size_t readBytes(void* destination, size_t size, size_t count, void* source) {
    Reader* r = static_cast<Reader*>(source);
    size_t n = std::min(size * count, r->bytes->size() - std::min(r->position, r->bytes->size()));
    memcpy(destination, r->bytes->data() + r->position, n);
    r->position += n;
    return size ? n / size : 0;
}
int seekBytes(void* source, ogg_int64_t offset, int whence) {
    Reader* r = static_cast<Reader*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(r->position)
                                            : ogg_int64_t(r->bytes->size());
    r->position = size_t(base + offset);
    return 0;
}
long tellBytes(void* source) { return long(static_cast<Reader*>(source)->position); }
} // namespace

Decoded reference(const std::string& bytes) {
    Reader reader{&bytes};
    // There is no close callback because the bytes belong to the caller; the Reader must last
    // until ov_clear.
    ov_callbacks cb = {readBytes, seekBytes, nullptr, tellBytes};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0)
        throw std::runtime_error("reference decode: cannot open");
    Decoded d;
    d.channels = ov_info(&vf, 0)->channels;
    d.rate = ov_info(&vf, 0)->rate;
    // Opening chained data leaves the decoder at its last link.
    ov_raw_seek(&vf, 0);
    for (;;) {
        float** pcm;
        int link = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &link);
        // Zero is the end of the data and a negative value an error; either one ends the decode
        // with the frames gathered so far.
        if (n <= 0)
            break;
        // Each link of chained data has its own channel count.
        int channels = ov_info(&vf, link)->channels;
        for (long i = 0; i < n; i++) {
            d.stereo.push_back(pcm[0][i]);
            // Mono repeats channel 0; of more than two channels only the first two are kept.
            d.stereo.push_back(pcm[channels > 1 ? 1 : 0][i]);
        }
    }
    ov_clear(&vf);
    return d;
}

} // namespace oggfixture
