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
    UString name;                        // names the data in error messages
    OggVorbis_File vf;
    bool bLoop = false;
    int32_t totalSamples = 0;            // frames per channel of the whole stream
    int32_t channels = 0;
    float* buffer = nullptr;             // interleaved stereo, owned
    int32_t bufferFill = 0;              // valid floats in buffer
    int32_t bufferSize = 0;              // capacity in floats
    int32_t filePosition = 0;

protected:
    // Opens the decoder over size bytes at data; data that cannot be opened is fatal, naming
    // the file.
    MixerOGG(const void* data, int32_t size, const UString& name, bool bLoop, int maxPlaybacks);

    // Writes n decoded frames from the decoder's channel arrays into buffer at frame `at`,
    // stopping at the end of buffer; returns the frames written.
    int32_t store(float** pcm, int32_t n, int32_t at);
};
