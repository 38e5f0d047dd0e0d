#pragma once
// A source of sample data for mixer channels: one Ogg Vorbis file held in memory, opened through
// libvorbisfile with read, seek and tell callbacks over the bytes (no close callback: the bytes
// belong to whoever loaded them). Samples are handed out as 32-bit floats, always interleaved
// stereo at the stream's own rate; positions exchanged with a channel count floats, two per frame.
#include <cstdint>

#include <vorbis/vorbisfile.h>

#include "engine/UString.h"
#include "object/QelBase.h"

class MemoryFile;

// Not placed in the object tree: whoever makes a source owns and deletes it.
class MixerOGG : public QelBase {
public:
    // Most frames a byte of Ogg Vorbis data can decode to: a packet takes at least one byte and
    // a lacing byte and gives at most 4096 frames (half the largest block).
    enum { MAX_FRAMES_PER_BYTE = 2048 };

    ~MixerOGG() override;

    // A channel's request for data: [*playCursor, *playMax) is what it still has to play. True
    // when a range with at least one frame is ready in `buffer` (both positions may be rewritten),
    // false when the source has ended for this channel.
    virtual bool refill(int32_t* playCursor, int32_t* playMax) = 0;
    // Called once by every new channel before its first refill.
    virtual void rewind() {}

    static size_t readCallback(void* destination, size_t size, size_t count, void* source);
    static int seekCallback(void* source, ogg_int64_t offset, int whence);
    static long tellCallback(void* source);

    int32_t rate = 0;
    int32_t maxPlaybacks = 0;
    const unsigned char* file = nullptr; // compressed bytes, not owned; null once fully decoded
    int32_t fileSize = 0;
    UString name; // names the data in error messages
    OggVorbis_File vf;
    bool bLoop = false;
    int32_t totalSamples = 0; // frames per channel of the whole stream
    int32_t channels = 0; // of the first link
    float* buffer = nullptr; // interleaved stereo, owned
    int32_t bufferFill = 0; // valid floats in buffer
    int32_t bufferSize = 0; // capacity in floats
    int32_t filePosition = 0;

protected:
    // Opens the decoder over size bytes at data; data that cannot be opened is fatal, naming
    // the file.
    MixerOGG(const void* data, int32_t size, const UString& name, bool bLoop, int maxPlaybacks);

    // The channel count of a link of the data (chained data has several, each with its own
    // stream information), or 0 when the mixer cannot play it: more than two channels, or a
    // rate other than the source's. A link that cannot be played is reported as a failed check
    // in the given function (fatal on the main thread, recorded on the audio thread).
    int32_t linkChannels(int link, const char* function, const char* sourceFile, int line);

    // Writes n decoded frames from the decoder's arrays of pcmChannels channels (1 or 2) into
    // buffer at frame `at`, stopping at the end of buffer; returns the frames written.
    int32_t store(float** pcm, int32_t n, int32_t at, int32_t pcmChannels);
};
