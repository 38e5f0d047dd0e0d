#include "audio/Mixer.h"

#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // A volume that is no number (worked out from a level object's position, which a level file
    // may make anything) is silence: every sample is scaled by it.
    float target = volume * 1000.0f;
    target = target > 0.0f ? (target > 1000.0f ? 1000.0f : target) : 0.0f;
    glide(&c->volume, &c->volumeStep, &c->volumeFadeFrames, target, fadeFrames(fadeTime));
}

void Mixer::setPan(int id, float pan, double fadeTime) {
    AudioLock lock;
    MixerChannel* c = findChannel(id);
    if (!c)
        return;
    // A pan that is no number sounds in the middle.
    float target = std::isnan(pan) ? 0.0f : pan * 1000.0f;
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
    int numSamples = bytesPerSample ? len / static_cast<int>(bytesPerSample) : 0;
    AUDIO_CHECK(numSamples<=mixBufferSize) numSamples = 0;
    // After a failed check the device plays silence until the main thread ends the program.
    if (AudioFault::pending()) {
        for (int i = 0; i < len; i++)
            stream[i] = spec.silence;
        return;
    }
    // Only the values this callback mixes into and converts need to start at zero.
    if (numSamples > 0)
        memset(mixBuffer, 0, sizeof(float) * static_cast<size_t>(numSamples));
    for (MixerChannel* c = getFirstChannel(); c; c = c->nextChannel())
        if (c->isLive())
            c->mixChannel(mixBuffer, numSamples);
    convert(mixBuffer, numSamples, spec.format, stream);
}

namespace {
#if defined(__SSE2__)
// trunc(s * 32760) of four clamped sums, equal to the product taken in double precision, but in
// single precision. A single-precision product that is not a whole number truncates the same as
// the exact one (rounding never passes a whole number, which is representable); one that is may
// have been rounded up to it, and the sign of the exact remainder s * 32760 - t tells. That
// remainder comes out exact enough for its sign: s splits into a high part of 12 significant bits
// and the rest, and each part times 32760 (12 significant bits) is exact, as is the high product
// minus t; the rounded sum of the two keeps the sign of the exact one.
inline __m128i truncScaled(__m128 s) {
    const __m128 scale = _mm_set1_ps(32760.0f);
    const __m128 product = _mm_mul_ps(s, scale);
    __m128i t = _mm_cvttps_epi32(product);
    const __m128 tf = _mm_cvtepi32_ps(t);
    const __m128 whole = _mm_and_ps(_mm_cmpeq_ps(product, tf), _mm_cmpneq_ps(product, _mm_setzero_ps()));
    if (_mm_movemask_ps(whole)) [[unlikely]] {
        const __m128 high = _mm_and_ps(s, _mm_castsi128_ps(_mm_set1_epi32(static_cast<int32_t>(0xFFFFF000))));
        const __m128 low = _mm_sub_ps(s, high);
        const __m128 rest = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(high, scale), tf), _mm_mul_ps(low, scale));
        const __m128i zero = _mm_setzero_si128();
        // A comparison gives -1 in the lanes where it holds.
        t = _mm_add_epi32(
            t, _mm_and_si128(_mm_castps_si128(_mm_cmplt_ps(rest, _mm_setzero_ps())), _mm_cmpgt_epi32(t, zero)));
        t = _mm_sub_epi32(
            t, _mm_and_si128(_mm_castps_si128(_mm_cmpgt_ps(rest, _mm_setzero_ps())), _mm_cmplt_epi32(t, zero)));
    }
    // A value that is not a number gives the low half of the scalar form's 0x80000000: zero.
    return _mm_and_si128(t, _mm_castps_si128(_mm_cmpord_ps(s, s)));
}

// The scalar clamp's order: a value that is not a number stays as it is.
inline __m128 clampSamples(__m128 s) { return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_set1_ps(-1.0f), s)); }

// Signed 16-bit little-endian output, eight values a step; returns how many were converted, the
// rest being left to the scalar form below.
inline int convertS16(float* values, int count, uint8_t* out) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128 a = clampSamples(_mm_loadu_ps(values + i));
        const __m128 b = clampSamples(_mm_loadu_ps(values + i + 4));
        _mm_storeu_ps(values + i, a);
        _mm_storeu_ps(values + i + 4, b);
        // Every value lies within -32760..32760 here, so the saturating pack only narrows.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_packs_epi32(truncScaled(a), truncScaled(b)));
    }
    return i;
}
#else
inline int convertS16(float*, int, uint8_t*) { return 0; }
#endif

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
    int i = 0;
    if constexpr (Format == AUDIO_S16LSB)
        i = convertS16(values, count, out);
    for (; i < count; i++) {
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
