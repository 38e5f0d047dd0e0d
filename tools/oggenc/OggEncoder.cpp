/*
 * Encodes interleaved float samples into an in-memory Ogg Vorbis stream. Three header packets go
 * out first, then the samples pass in chunks through analysis, bitrate management and Ogg paging,
 * each finished page being appended to the result. Setup runs from info to block, and the clearing
 * at the end runs the other way.
 */
#include "OggEncoder.h"

#include <algorithm>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace {
// Copies at once, because the page points into memory of the stream state that later calls reuse.
void writePage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}
} // namespace

std::string encodeOgg(int channels, int rate, const std::vector<float>& interleaved, float quality) {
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
    ogg_stream_init(&os, 1234);

    std::string out;
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // Flushing ends the header pages here, as Vorbis requires audio to start on a fresh page.
    while (ogg_stream_flush(&os, &page))
        writePage(out, page);

    const int frames = static_cast<int>(interleaved.size()) / channels;
    const int chunk = 1024;
    // The <= gives one extra pass with n = 0 to mark the end: 2500 frames go as 1024, 1024, 452,
    // then 0. Empty input goes straight to that pass.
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
        // A chunk may complete no block or several, so this drains all that are ready.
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
    while (ogg_stream_flush(&os, &page))
        writePage(out, page);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
