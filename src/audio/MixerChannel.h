#pragma once
// One playing instance of a source inside the mixer: its position in the source's data, its
// volume, pan and playback frequency (each able to glide over a number of output frames) and its
// group (music or sound). Made, started and deleted only by the mixer, on the main thread; mixed
// on the audio thread, where a channel that ends is only marked (`pendingDelete`).
#include <cstdint>

#include "object/QelBase.h"

class Mixer;
class MixerOGG;

class MixerChannel : public QelBase {
public:
    explicit MixerChannel(MixerOGG* source);
    ~MixerChannel() override;

    // Adds the channel into out, numSamples interleaved values (left, right), reading the group
    // gains and the output rate of the mixer that holds it.
    void mixChannel(float* out, int numSamples);

    // Left and right factors of a pan in thousandths (-1000 left .. 1000 right).
    static void panFactors(float pan, float* left, float* right);

    int32_t id = -1;
    bool bMusic = false;
    bool bPlaying = false;
    int32_t playCursor = -1; // floats into the source's data, always even
    int32_t playMax = -1;
    int32_t frequencyFadeFrames = 0;
    int32_t volumeFadeFrames = 0;
    int32_t panFadeFrames = 0;
    float pan = 0.0f; // thousandths
    float frequency = 0.0f; // Hz
    float volume = 1000.0f; // thousandths
    float panStep = 0.0f;
    float frequencyStep = 0.0f;
    float volumeStep = 0.0f;
    MixerOGG* source = nullptr;

    // The mixer whose child the channel is.
    Mixer* mixer() const;
    MixerChannel* nextChannel() const { return static_cast<MixerChannel*>(static_cast<QelBase*>(next)); }
    // A channel marked pendingDelete has ended and waits for the main thread to delete it; an
    // inactive one is skipped by every walk.
    bool isLive() const { return !pendingDelete && !inactive; }
};
