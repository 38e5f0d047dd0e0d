#include "audio/Mixer.h"

#include <climits>
#include <cmath>

#include "audio/AudioFault.h"
#include "audio/MixerChannel.h"
#include "audio/MixerOGG.h"
#include "engine/Log.h"

namespace {
// Takes SDL's audio lock for a scope.
struct AudioLock {
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};
} // namespace

Mixer::Mixer(SDL_AudioSpec granted) : spec(granted) {
    uint32_t frameBytes = uint32_t(spec.channels) * spec.samples;
    // A device that reports no frames or channels would divide by zero: take the sample width
    // from the format code instead.
    bytesPerSample = frameBytes ? spec.size / frameBytes : (spec.format & 0xFF) / 8u;
    secondsPerFrame = spec.freq > 0 ? 1.0 / spec.freq : 0.0;
    mixBufferSize = spec.samples * 2;
    mixBuffer = new float[mixBufferSize > 0 ? mixBufferSize : 1]();
    qelLog("Mixer", "%s", formatString("Allocating mix buffer: %d samples", mixBufferSize).c_str());
}

Mixer::~Mixer() {
    delete[] mixBuffer;
    mixBuffer = nullptr;
}

MixerChannel* Mixer::getFirstChannel() const { return static_cast<MixerChannel*>(static_cast<QelBase*>(firstChild)); }

void Mixer::drop(MixerChannel* channel) {
    remove(channel);
    channel->deleteMe();
}

void Mixer::deleteChannels() { deleteChildren(); }

int Mixer::getChannelCount() const { return count(); }

MixerChannel* Mixer::findChannel(int id) {
    if (id < 0)
        return nullptr;
    for (MixerChannel* c = getFirstChannel(); c; c = c->nextChannel())
        if (c->isLive() && c->id == id)
            return c;
    return nullptr;
}

int Mixer::play(MixerOGG* source, bool bMusic) {
    {
        AudioLock lock;
        int count = 0;
        MixerChannel* oldest = nullptr;
        for (MixerChannel* c = getFirstChannel(); c; c = c->nextChannel()) {
            if (!c->isLive() || c->source != source)
                continue;
            if (!oldest)
                oldest = c;
            count++;
        }
        if (oldest && count >= source->maxPlaybacks) {
            drop(oldest);
        }
    }
    MixerChannel* channel = new MixerChannel(source);
    channel->id = nextId++;
    channel->bMusic = bMusic;
    AudioLock lock;
    addLast(channel);
    return channel->id;
}

void Mixer::start(int id) {
    AudioLock lock;
    if (MixerChannel* c = findChannel(id))
        c->bPlaying = true;
}

void Mixer::stop(int id) {
    AudioLock lock;
    if (MixerChannel* c = findChannel(id))
        drop(c);
}

bool Mixer::isPlaying(int id) {
    MixerChannel* c = findChannel(id);
    return c && c->bPlaying;
}

int32_t Mixer::fadeFrames(double fadeTime) const {
    if (!(secondsPerFrame > 0.0))
        return 0;
    double frames = fadeTime / secondsPerFrame;
    // A negative or unusable fade time applies the change at once; a huge one is cut to the
    // longest ramp a channel can count.
    if (!(frames >= 1.0))
        return 0;
    if (frames >= double(INT32_MAX))
        return INT32_MAX;
    return static_cast<int32_t>(frames);
}

// Sets a channel value now or starts a ramp of `frames` output frames towards the target.
static void glide(float* value, float* step, int32_t* rampFrames, float target, int32_t frames) {
    if (frames != 0) {
        *rampFrames = frames;
        *step = (target - *value) / static_cast<float>(frames);
    } else {
        *value = target;
        *rampFrames = 0;
    }
}

void Mixer::setVolume(int id, float volume, double fadeTime) {
    AudioLock lock;
    MixerChannel* c = findChannel(id);
    if (!c)
        return;
    float target = volume * 1000.0f;
    target = target < 0.0f ? 0.0f : (target > 1000.0f ? 1000.0f : target);
    glide(&c->volume, &c->volumeStep, &c->volumeFadeFrames, target, fadeFrames(fadeTime));
}

void Mixer::setPan(int id, float pan, double fadeTime) {
    AudioLock lock;
    MixerChannel* c = findChannel(id);
    if (!c)
        return;
    float target = pan * 1000.0f;
    target = target < -1000.0f ? -1000.0f : (target > 1000.0f ? 1000.0f : target);
    glide(&c->pan, &c->panStep, &c->panFadeFrames, target, fadeFrames(fadeTime));
}

void Mixer::setFrequency(int id, float frequency, double fadeTime) {
    AudioLock lock;
    MixerChannel* c = findChannel(id);
    if (!c)
        return;
    glide(&c->frequency, &c->frequencyStep, &c->frequencyFadeFrames, frequency, fadeFrames(fadeTime));
}

void Mixer::setPosition(int id, float fraction) {
    AudioLock lock;
    MixerChannel* c = findChannel(id);
    if (!c)
        return;
    // Bounded to the buffered range: a cursor before it would read before the data; one at its
    // end is simply the end.
    if (!(fraction > 0.0f))
        fraction = 0.0f;
    if (fraction > 1.0f)
        fraction = 1.0f;
    int32_t cursor = static_cast<int32_t>(fraction * static_cast<float>(c->playMax));
    cursor = cursor / 2 * 2;
    c->playCursor = cursor < 0 ? 0 : cursor;
}

void Mixer::purge() {
    AudioLock lock;
    for (MixerChannel* c = getFirstChannel(); c;) {
        MixerChannel* next = c->nextChannel();
        if (c->pendingDelete && !c->inactive)
            drop(c);
        c = next;
    }
}

void Mixer::stopSource(MixerOGG* source) {
    AudioLock lock;
    for (MixerChannel* c = getFirstChannel(); c;) {
        MixerChannel* next = c->nextChannel();
        if (c->isLive() && c->source == source)
            c->pendingDelete = 1;
        if (c->pendingDelete && !c->inactive)
            drop(c);
        c = next;
    }
}

void Mixer::mix(uint8_t* stream, int len) {
    AudioFault::CallbackScope onCallback;
    for (int32_t i = 0; i < mixBufferSize; i++)
        mixBuffer[i] = 0.0f;
    int numSamples = bytesPerSample ? len / static_cast<int>(bytesPerSample) : 0;
    AUDIO_CHECK(numSamples<=mixBufferSize) numSamples = 0;
    // After a failed check the device plays silence until the main thread ends the program.
    if (AudioFault::pending()) {
        for (int i = 0; i < len; i++)
            stream[i] = spec.silence;
        return;
    }
    for (MixerChannel* c = getFirstChannel(); c; c = c->nextChannel())
        if (c->isLive())
            c->mixChannel(mixBuffer, numSamples);
    convert(mixBuffer, numSamples, spec.format, stream);
}

namespace {
inline float clampSample(float* value) {
    float s = *value;
    if (s < -1.0f)
        s = -1.0f;
    if (s > 1.0f)
        s = 1.0f;
    *value = s;
    return s;
}

// One pass per format, the clamp folded in. 8-bit output uses the scale 125, 16-bit
// little-endian output 32760; the big-endian 16-bit formats carry the 8-bit value in their most
// significant byte.
template <uint16_t Format>
void convertAll(float* values, int count, uint8_t* out) {
    for (int i = 0; i < count; i++) {
        float s = clampSample(&values[i]);
        if constexpr (Format == AUDIO_U8) {
            out[i] = static_cast<uint8_t>(static_cast<int>(s * 125.0 + 128.0));
        } else if constexpr (Format == AUDIO_S8) {
            out[i] = static_cast<uint8_t>(static_cast<int>(s * 125.0));
        } else if constexpr (Format == AUDIO_U16LSB || Format == AUDIO_S16LSB) {
            int v = Format == AUDIO_U16LSB ? static_cast<int>(s * 32760.0 + 32768.0) : static_cast<int>(s * 32760.0);
            out[2 * i] = static_cast<uint8_t>(v);
            out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
        } else if constexpr (Format == AUDIO_U16MSB) {
            out[2 * i] = static_cast<uint8_t>(static_cast<int>(static_cast<double>(s * 125.0f) + 128.0));
            out[2 * i + 1] = 0;
        } else {
            int v = static_cast<int>(s * 125.0f);
            out[2 * i] = static_cast<uint8_t>(v);
            out[2 * i + 1] = v < 0 ? 0xFF : 0x00;
        }
    }
}
} // namespace

bool Mixer::convert(float* values, int count, uint16_t format, uint8_t* out) {
    switch (format) {
    case AUDIO_U8: convertAll<AUDIO_U8>(values, count, out); return true;
    case AUDIO_S8: convertAll<AUDIO_S8>(values, count, out); return true;
    case AUDIO_U16LSB: convertAll<AUDIO_U16LSB>(values, count, out); return true;
    case AUDIO_S16LSB: convertAll<AUDIO_S16LSB>(values, count, out); return true;
    case AUDIO_U16MSB: convertAll<AUDIO_U16MSB>(values, count, out); return true;
    case AUDIO_S16MSB: convertAll<AUDIO_S16MSB>(values, count, out); return true;
    default: return false;
    }
}
