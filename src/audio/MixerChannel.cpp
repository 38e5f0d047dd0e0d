/*
 * Resamples one channel and adds it to the mixer's interleaved stereo buffer, so that channels
 * sum. mixChannel refills from the source, steps through its frames without interpolation and
 * repeats until the block is full. The cursor and the ramp counters carry over from one call to
 * the next, and the mixer's setters change them under the audio lock. A channel that ends only
 * sets pendingDelete; Mixer::purge unlinks it later, so the list stays intact while mix walks it.
 */
#include "audio/MixerChannel.h"

#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/MixerOGG.h"

// Starting at the source's own rate gives natural pitch: a rate of 22050 on a 44100 device steps
// half a frame per output frame.
MixerChannel::MixerChannel(MixerOGG* source) : frequency(static_cast<float>(source->rate)), source(source) {
    source->rewind();
    source->refill(&playCursor, &playMax);
}

MixerChannel::~MixerChannel() {}

Mixer* MixerChannel::mixer() const { return static_cast<Mixer*>(static_cast<QelBase*>(parent)); }

// Pan runs from -1000 to 1000 and only lowers the far side: 500 gives left 0.5 and right 1, -250
// gives left 1 and right 0.75, and 0 leaves both at 1.
void MixerChannel::panFactors(float pan, float* left, float* right) {
    float p = pan / 1000.0f;
    p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    float r = (pan + 1000.0f) / 1000.0f;
    r = r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
    *left = 1.0f - p;
    *right = r;
}

// Volume counts in thousandths: 500 in a group at 0.8 gives 0.4.
static inline float blockGain(float group, float volume) {
    return static_cast<float>(static_cast<double>(group) * (static_cast<double>(volume) / 1000.0));
}

void MixerChannel::mixChannel(float* out, int numSamples) {
    // Samples are written in left and right pairs, so an odd count loses its last one.
    numSamples &= ~1;
    if (!bPlaying || numSamples <= 0)
        return;
    Mixer* mixer = this->mixer();
    int o = 0;
    for (;;) {
        if (!source->refill(&playCursor, &playMax)) {
            pendingDelete = 1;
            return;
        }
        const float outFrequency = static_cast<float>(mixer->spec.freq);
        AUDIO_CHECK(playCursor%2==0) {
            pendingDelete = 1;
            return;
        }
        AUDIO_CHECK(playMax%2==0) {
            pendingDelete = 1;
            return;
        }
        // Only a range inside the source's data is ever read.
        if (playCursor < 0 || playCursor >= playMax || playMax > source->bufferFill) {
            pendingDelete = 1;
            return;
        }
        // The cursor counts single samples, the position stereo frames: cursor 10 is frame 5.
        float position = static_cast<float>(playCursor / 2);
        const float end = static_cast<float>(playMax / 2);
        const float group = bMusic ? mixer->musicVolume : mixer->soundVolume;
        float left, right;
        panFactors(pan, &left, &right);
        float gain = blockGain(group, volume);
        float gL = left * gain, gR = right * gain;
        float step = frequency / outFrequency;
        const float* data = source->buffer;

        // The fast loop never tests the step, so a step of zero or below must take the other
        // branch.
        if (panFadeFrames <= 0 && volumeFadeFrames <= 0 && frequencyFadeFrames <= 0 && step > 0.0f) {
            // Nothing glides: constant gains and step for the whole block.
            for (;;) {
                int i = static_cast<int>(position);
                out[o] += gL * data[2 * i];
                out[o + 1] += gR * data[2 * i + 1];
                o += 2;
                position += step;
                if (position >= end || o >= numSamples)
                    break;
            }
        } else {
            for (;;) {
                if (panFadeFrames > 0) {
                    pan += panStep;
                    panFactors(pan, &left, &right);
                    gL = left * gain;
                    gR = right * gain;
                    panFadeFrames--;
                }
                if (volumeFadeFrames > 0) {
                    volume += volumeStep;
                    gain = blockGain(bMusic ? mixer->musicVolume : mixer->soundVolume, volume);
                    gL = left * gain;
                    gR = right * gain;
                    // A fade that ends below 1 of 1000 ends the channel too, whereas a volume set
                    // to 0 without a fade leaves it running silently.
                    if (--volumeFadeFrames == 0 && volume < 1.0f) {
                        pendingDelete = 1;
                        return;
                    }
                }
                if (frequencyFadeFrames > 0) {
                    frequency += frequencyStep;
                    step = frequency / outFrequency;
                    frequencyFadeFrames--;
                }
                // At a frequency of 0 or below (or none at all) the channel holds its place in
                // silence instead of running before the start of its data.
                if (step > 0.0f) {
                    int i = static_cast<int>(position);
                    out[o] += gL * data[2 * i];
                    out[o + 1] += gR * data[2 * i + 1];
                    position += step;
                }
                // The output moves on even when the channel holds its place, otherwise this loop
                // would never end.
                o += 2;
                if (position >= end || o >= numSamples)
                    break;
            }
        }
        // Any position at or past the end means the same to the next refill; holding it at the
        // end keeps a huge step from overflowing the cursor.
        if (position > end)
            position = end;
        // Doubling the whole frame number keeps the cursor even, as the check above demands:
        // position 7.5 becomes cursor 14.
        playCursor = static_cast<int32_t>(position) * 2;
        // With room left in the block the data ran out first, so the loop refills and goes on at
        // the same output place.
        if (o >= numSamples)
            return;
    }
}
