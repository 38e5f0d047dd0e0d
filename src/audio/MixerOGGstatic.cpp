#include "audio/MixerOGGstatic.h"

#include "audio/AudioFault.h"
#include "engine/Log.h"
#include "engine/MemoryFile.h"

MixerOGGstatic::MixerOGGstatic(MemoryFile* file, bool bLoop, int maxPlaybacks, const UString& name)
    : MixerOGGstatic(file->data, file->size, name, bLoop, maxPlaybacks) {}

MixerOGGstatic::MixerOGGstatic(const void* data, int32_t size, const UString& name, bool bLoop, int maxPlaybacks)
    : MixerOGG(data, size, name, bLoop, maxPlaybacks) {
    if (totalSamples > MAX_STATIC_FRAMES)
        qelFatal(__func__, __FILE__, __LINE__,
                 formatString("Ogg Vorbis data of '%s' is too long to decode whole (%d frames, at most %d).",
                              name.c_str(), totalSamples, int32_t(MAX_STATIC_FRAMES)));
    bufferSize = bufferFill = 2 * totalSamples;
    // Zero-filled: a file that delivers fewer frames than it announced ends in silence.
    buffer = new float[bufferSize > 0 ? bufferSize : 1]();
    // Having measured the links of chained data, the decoder is left at the last one; the whole
    // decode begins with the first.
    ov_raw_seek(&vf, 0);
    int32_t frames = 0;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        long n = ov_read_float(&vf, &pcm, 65536, &link);
        if (n < 0) {
            AudioFault::check(__func__, __FILE__, __LINE__, "result>=0",
                              "Ogg Vorbis data of '%s' is corrupt (decode error %ld).", name.c_str(), n);
            break;
        }
        if (n == 0)
            break;
        int32_t pcmChannels = linkChannels(link, __func__, __FILE__, __LINE__);
        if (!pcmChannels)
            break;
        // Frames beyond the announced length (a damaged file) are dropped.
        frames += store(pcm, static_cast<int32_t>(n), frames, pcmChannels);
    }
    file = nullptr;
}

bool MixerOGGstatic::refill(int32_t* playCursor, int32_t* playMax) {
    if (*playMax < 0) {
        *playCursor = 0;
        *playMax = bufferFill;
    }
    if (*playCursor >= *playMax) {
        // A sound without frames has nothing to loop over.
        if (!bLoop || bufferFill <= 0)
            return false;
        *playCursor = 0;
    }
    return true;
}
