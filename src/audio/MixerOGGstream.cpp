#include "audio/MixerOGGstream.h"

#include "audio/AudioFault.h"
#include "engine/MemoryFile.h"
#include "engine/Log.h"

MixerOGGstream::MixerOGGstream(MemoryFile* file, bool bLoop, int maxPlaybacks, const UString& name)
    : MixerOGGstream(file->data, file->size, name, bLoop, maxPlaybacks) {}

MixerOGGstream::MixerOGGstream(const void* data, int32_t size, const UString& name, bool bLoop, int maxPlaybacks)
    : MixerOGG(data, size, name, bLoop, maxPlaybacks) {
    QEL_ASSERT(maxPlaybacks==1);
    bufferSize = BUFFER_FLOATS;
    buffer = new float[bufferSize]();
}

// Runs on the audio thread (and on the main thread for a new channel's first block); a failed
// check there is handed to the main thread and the channel ends.
bool MixerOGGstream::refill(int32_t* playCursor, int32_t* playMax) {
    if (*playCursor < *playMax)
        return true;
    float** pcm = nullptr;
    int link = 0;
    // Never more frames than the buffer holds, whatever one call of the decoder may return.
    long result = ov_read_float(&vf, &pcm, bufferSize / 2, &link);
    if (result < 0) {
        AudioFault::check(__func__, __FILE__, __LINE__, "result>=0",
                          "Ogg Vorbis data of '%s' is corrupt (decode error %ld).", name.c_str(), result);
        return false;
    }
    if (result == 0) {
        if (!bLoop)
            return false;
        ov_raw_seek(&vf, 0);
        link = 0;
        result = ov_read_float(&vf, &pcm, bufferSize / 2, &link);
        AUDIO_CHECK(result>0) return false;
    }
    int32_t pcmChannels = linkChannels(link, __func__, __FILE__, __LINE__);
    if (!pcmChannels)
        return false;
    int32_t frames = store(pcm, static_cast<int32_t>(result), 0, pcmChannels);
    bufferFill = 2 * frames;
    *playCursor = 0;
    *playMax = bufferFill;
    return true;
}

void MixerOGGstream::rewind() { ov_raw_seek(&vf, 0); }
