/*
 * Makes Ogg Vorbis data in memory and decodes it again, so tests need no audio files on disk.
 * Synthesized or supplied samples go through the Vorbis encoder, whose packets are gathered into
 * Ogg pages and appended to a string. For decoding, file-style callbacks let libvorbisfile read
 * such a string as if it were a file, and the result is always stored as stereo pairs.
 */
#include "OggFixture.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace oggfixture {

namespace {
// The page only points into buffers of the stream state, which later calls on that stream may
// reuse, so its bytes are copied out at once.
void writePage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}
} // namespace

std::string encode(int channels, int rate, const std::vector<float>& interleaved, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0)
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number keeps the output repeatable for equal input.
    ogg_stream_init(&os, 1234);

    std::string out;
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // Flushing forces the three header packets out now, because Vorbis audio must begin on a fresh
    // page.
    while (ogg_stream_flush(&os, &page))
        writePage(out, page);

    // An incomplete last frame is dropped: 7 samples in stereo give 3 frames.
    const int frames = static_cast<int>(interleaved.size()) / channels;
    const int chunk = 1024;
    // The <= allows one extra round that marks the end of the stream. 2500 frames go in as 1024,
    // 1024 and 452; then n is 0 and done becomes 2501. Empty input goes straight to that round.
    for (int done = 0; done <= frames;) {
        int n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    buffer[c][i] = interleaved[size_t(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0); // end of stream
            done++;
        }
        // Chunks and blocks do not match one to one, so everything ready is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page))
                    writePage(out, page);
            }
        }
    }
    // pageout holds back pages that are not yet full; flush hands out the remainder.
    while (ogg_stream_flush(&os, &page))
        writePage(out, page);

    // Torn down in reverse order of setup, since the block and the analysis state refer to what
    // was set up before them.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// The shift makes channels distinguishable: at frame 0 channel 0 is 0 while channel 1 is at its
// peak, the full amplitude.
std::vector<float> tone(int channels, int rate, int frames, double hz, float amplitude) {
    std::vector<float> v(size_t(frames) * channels);
    for (int i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++)
            v[size_t(i) * channels + c] =
                amplitude * static_cast<float>(std::sin(2.0 * M_PI * (hz * i / rate + c * 0.25)));
    return v;
}

std::string toneFile(int channels, int rate, int frames, double hz) {
    return encode(channels, rate, tone(channels, rate, frames, hz));
}

namespace {
// Borrows the string, which must outlive the decoder using it.
struct Reader {
    const std::string* bytes;
    size_t position = 0;
};
// Follows fread: the result counts whole items, and 0 tells the library that the data has ended.
size_t readBytes(void* destination, size_t size, size_t count, void* source) {
    Reader* r = static_cast<Reader*>(source);
    size_t n = std::min(size * count, r->bytes->size() - std::min(r->position, r->bytes->size()));
    memcpy(destination, r->bytes->data() + r->position, n);
    r->position += n;
    return size ? n / size : 0;
}
int seekBytes(void* source, ogg_int64_t offset, int whence) {
    Reader* r = static_cast<Reader*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(r->position) : ogg_int64_t(r->bytes->size());
    r->position = size_t(base + offset);
    return 0;
}
long tellBytes(void* source) { return long(static_cast<Reader*>(source)->position); }
} // namespace

Decoded reference(const std::string& bytes) {
    Reader reader{&bytes};
    // There is no close callback because the string belongs to the caller.
    ov_callbacks cb = {readBytes, seekBytes, nullptr, tellBytes};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0)
        throw std::runtime_error("reference decode: cannot open");
    Decoded d;
    d.channels = ov_info(&vf, -1)->channels;
    d.rate = ov_info(&vf, -1)->rate;
    for (;;) {
        float** pcm;
        int link = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &link);
        if (n <= 0)
            break;
        // pcm holds one array per channel. Mono repeats channel 0 on the right; channels beyond
        // the second are ignored.
        for (long i = 0; i < n; i++) {
            d.stereo.push_back(pcm[0][i]);
            d.stereo.push_back(pcm[d.channels > 1 ? 1 : 0][i]);
        }
    }
    ov_clear(&vf);
    return d;
}

} // namespace oggfixture
