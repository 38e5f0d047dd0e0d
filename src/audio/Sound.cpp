/*
 * Loads one Ogg Vorbis effect into a fully decoded source and plays it through short-lived
 * SoundChannel handles. A play call settles the pitch, reports it to the probes, then makes a
 * handle, shapes it and starts it. The probes are told before the interval check, so they also
 * hear of playbacks that are then refused.
 */
#include "audio/Sound.h"

#include "audio/Mixer.h"
#include "audio/MixerOGGstatic.h"
#include "audio/QelAudio.h"
#include "audio/SoundChannel.h"
#include "audio/SoundProbe.h"
#include "engine/Log.h"
#include "engine/MemoryFile.h"
#include "engine/Random.h"

U3_IMPLEMENT_CLASS_NOFACTORY(Sound, QelBase)

Sound::Sound(const UString& file, bool loop, int maxPlaybacks) {
    if (QelAudio::isMuted())
        return;
    qelLog("Sound", "%s", formatString("Loading sound file '%s'.", file.c_str()).c_str());
    // The loaded file may go at the end of this constructor because MixerOGGstatic decodes all of
    // it while being made.
    MemoryFile data(file);
    source = new MixerOGGstatic(&data, loop, maxPlaybacks, file);
}

Sound::~Sound() {
    // Channels still playing the sound go with it: the device's thread must never mix from a
    // freed source.
    if (source)
        if (Mixer* mixer = QelAudio::getMixer())
            mixer->stopSource(source);
    delete source;
    source = nullptr;
}

// Multiplies the step once per semitone and inverts the product for negative n: 2 gives about
// 1.1225 and -2 about 0.891.
float Sound::noteRatio(int n) {
    const double step = 1.0595;
    if (n == 0)
        return 1.0f;
    double power = 1.0;
    for (int i = 0; i < (n > 0 ? n : -n); i++)
        power *= step;
    return static_cast<float>(n > 0 ? power : 1.0 / power);
}

// The range holds offsets from 1: pitchMin -0.1 and pitchMax 0.1 give ratios between 0.9 and 1.1.
float Sound::randomRatio() const { return pitchMin + randomFraction() * (pitchMax - pitchMin) + 1.0f; }

void Sound::play(float pitch) {
    SoundProbe::reportPlay(this, pitch);
    SoundChannel channel(this);
    channel.setFrequency(pitch, 0.0);
    channel.play();
}

void Sound::playRandomPitch() {
    const float ratio = randomRatio();
    SoundProbe::reportPlay(this, ratio);
    SoundChannel channel(this);
    channel.setFrequency(ratio, 0.0);
    channel.play();
}

void Sound::playNote(int n) { play(noteRatio(n)); }

void Sound::playAtX(float x) {
    const float ratio = randomRatio();
    SoundProbe::reportPlay(this, ratio);
    SoundChannel channel(this);
    channel.setPanFromX(x);
    channel.setFrequency(ratio, 0.0);
    channel.play();
}
