/*
 * Feeds libvorbisfile from a block of memory and turns what it decodes into interleaved stereo
 * floats. The constructor opens the decoder through the read, seek and tell callbacks, which share
 * filePosition as their cursor, and takes the rate, channel count and total length from it.
 * Derived sources ask linkChannels about the link a block came from and pass the count to store,
 * which fills the buffer they allocated. The decoder keeps a pointer to this object as its data
 * source, so the object must stay at one address while vf is open.
 */
#include "audio/MixerOGG.h"

#include <cstring>

#include "audio/AudioFault.h"
#include "engine/Log.h"

namespace {
ov_callbacks makeCallbacks() {
    ov_callbacks cb;
    cb.read_func = MixerOGG::readCallback;
    cb.seek_func = MixerOGG::seekCallback;
    cb.close_func = nullptr;
    cb.tell_func = MixerOGG::tellCallback;
    return cb;
}
} // namespace

MixerOGG::MixerOGG(const void* data, int32_t size, const UString& name, bool bLoop, int maxPlaybacks)
    : maxPlaybacks(maxPlaybacks), file(static_cast<const unsigned char*>(data)), fileSize(data && size > 0 ? size : 0),
      name(name), bLoop(bLoop) {
    memset(&vf, 0, sizeof vf);
    static const ov_callbacks cb = makeCallbacks();
    // The null pointer and the 0 say that no bytes were read ahead, so the decoder fetches
    // everything through the callbacks, starting at filePosition 0.
    if (ov_open_callbacks(this, &vf, nullptr, 0, cb) != 0) {
        // ov_open_callbacks clears what it built when it fails.
        memset(&vf, 0, sizeof vf);
        qelFatalAssert(__func__, __FILE__, __LINE__,
                       formatString("Ogg Vorbis data of '%s' cannot be decoded.", name.c_str()).c_str(),
                       "ov_open_callbacks(this, &vf, NULL, 0, cb)==0");
    }
    vorbis_info* info = ov_info(&vf, -1);
    channels = info->channels;
    rate = static_cast<int32_t>(info->rate);
    qelLog("MixerOGG", "%s", formatString("\t%d Hz, %s.", rate, channels == 1 ? "mono" : "stereo").c_str());
    // Link -1 asks for the frames of all links together. The limit of INT32_MAX / 2 below keeps 2
    // * totalSamples, the float count of a stereo buffer, within int32_t; data of 1000 bytes may
    // claim at most 2048000 frames.
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The length is the last page's claim: a damaged file can announce a negative length, one
    // that does not fit a buffer, or far more frames than its bytes can hold.
    if (total < 0 || total > INT32_MAX / 2 || total > int64_t(fileSize) * MAX_FRAMES_PER_BYTE)
        qelFatal(__func__, __FILE__, __LINE__,
                 formatString("Ogg Vorbis data of '%s' has an invalid length (%lld frames in %d bytes).", name.c_str(),
                              static_cast<long long>(total), fileSize));
    totalSamples = static_cast<int32_t>(total);
}

int32_t MixerOGG::linkChannels(int link, const char* function, const char* sourceFile, int line) {
    // Every link of chained data carries its own stream information.
    vorbis_info* info = ov_info(&vf, link);
    if (!info) {
        AudioFault::error(function, sourceFile, line, "Ogg Vorbis data of '%s' has no stream information for link %d.",
                          name.c_str(), link);
        return 0;
    }
    if (info->channels != 1 && info->channels != 2) {
        AudioFault::error(function, sourceFile, line, "Unhandled number of channels: %d", info->channels);
        return 0;
    }
    // A channel plays the whole source at the rate it read when it started.
    if (info->rate != rate) {
        AudioFault::error(function, sourceFile, line,
                          "Ogg Vorbis data of '%s' changes its rate from %d Hz to %ld Hz in link %d.", name.c_str(),
                          rate, info->rate, link);
        return 0;
    }
    return info->channels;
}

MixerOGG::~MixerOGG() {
    ov_clear(&vf);
    delete[] buffer;
    buffer = nullptr;
}

// Positions count frames while bufferSize counts floats: with bufferSize 65536 and at 32000 the
// room is 768 frames, so a block of 1000 is cut to 768. At or past the end nothing is written and
// 0 is returned. Mono goes to both sides, so readers of buffer meet a single layout.
int32_t MixerOGG::store(float** pcm, int32_t n, int32_t at, int32_t pcmChannels) {
    int32_t room = bufferSize / 2 - at;
    if (n > room)
        n = room > 0 ? room : 0;
    float* out = buffer + 2 * at;
    if (pcmChannels == 1) {
        for (int32_t i = 0; i < n; i++) {
            out[2 * i] = pcm[0][i];
            out[2 * i + 1] = pcm[0][i];
        }
    } else {
        for (int32_t i = 0; i < n; i++) {
            out[2 * i] = pcm[0][i];
            out[2 * i + 1] = pcm[1][i];
        }
    }
    return n;
}

// Follows fread: the result counts whole items, yet the position moves by the bytes copied. With
// items of 4 bytes, 4 requested and 10 bytes left, 10 bytes are copied and 2 is returned.
size_t MixerOGG::readCallback(void* destination, size_t size, size_t count, void* source) {
    MixerOGG* self = static_cast<MixerOGG*>(source);
    if (size == 0)
        return 0;
    int64_t left =
        self->filePosition >= 0 && self->filePosition < self->fileSize ? self->fileSize - self->filePosition : 0;
    size_t bytes = size * count;
    if (static_cast<int64_t>(bytes) > left)
        bytes = static_cast<size_t>(left);
    // Null data gives fileSize 0 and so no bytes here, which keeps memcpy from being called with a
    // null source.
    if (bytes)
        memcpy(destination, self->file + self->filePosition, bytes);
    self->filePosition += static_cast<int32_t>(bytes);
    return bytes / size;
}

// The target is summed in 64 bits so that it cannot wrap before the range check. From position 100
// a SEEK_CUR of -150 gives -50, which returns -1 and leaves the position at 100.
int MixerOGG::seekCallback(void* source, ogg_int64_t offset, int whence) {
    MixerOGG* self = static_cast<MixerOGG*>(source);
    int32_t off = static_cast<int32_t>(offset);
    int64_t target;
    switch (whence) {
    case SEEK_SET: target = off; break;
    case SEEK_CUR: target = int64_t(self->filePosition) + off; break;
    case SEEK_END: target = int64_t(self->fileSize) + off; break;
    default: return -1;
    }
    // A position before the start is refused, as a file seek would; past the end reads nothing.
    if (target < 0 || target > INT32_MAX)
        return -1;
    self->filePosition = static_cast<int32_t>(target);
    return 0;
}

// libvorbisfile learns the size of the data by seeking to its end and asking here, so this has to
// report the very position that seekCallback stored.
long MixerOGG::tellCallback(void* source) { return static_cast<MixerOGG*>(source)->filePosition; }
