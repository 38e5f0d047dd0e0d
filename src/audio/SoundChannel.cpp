/*
 * Forwards the control of one playback to the mixer, knowing it only by a channel id. The
 * constructor gets the id from the mixer, the setters shape the playback, and play starts it or,
 * too soon after the last one, removes it. Calls go through activeMixer, so while muted they have
 * no effect and isPlaying answers false.
 */
#include "audio/SoundChannel.h"

#include "audio/Mixer.h"
#include "audio/MixerOGGstatic.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "engine/DisplayInfo.h"
#include "engine/Log.h"

namespace {
// The mixer while sound is on; null when muted.
Mixer* activeMixer() { return QelAudio::isMuted() ? nullptr : QelAudio::getMixer(); }
} // namespace

U3_IMPLEMENT_CLASS_NOFACTORY(SoundChannel, QelBase)

SoundChannel::SoundChannel(Sound* pSound) : sound(pSound) {
    if (!pSound)
        qelFatalAssert(__func__, __FILE__, __LINE__, "Assertion failed.", "pSound!=NULL");
    Mixer* mixer = activeMixer();
    // When muted, or when the sound was made without a source, channelId keeps its -1.
    if (!mixer || !sound->source)
        return;
    channelId = mixer->play(sound->source, false);
}

SoundChannel::~SoundChannel() {}

void SoundChannel::play() {
    Mixer* mixer = activeMixer();
    if (!mixer)
        return;
    double now = QelAudio::getTime();
    // With lastPlayTime 10.0 and minInterval 0.25, a play at 10.2 is refused and one at 10.25
    // starts. A refusal leaves lastPlayTime alone, so repeated attempts do not prolong the wait.
    if (now >= sound->lastPlayTime + sound->minInterval) {
        mixer->start(channelId);
        sound->lastPlayTime = QelAudio::getTime();
    } else {
        mixer->stop(channelId);
    }
}

void SoundChannel::stop() {
    if (Mixer* mixer = activeMixer())
        mixer->stop(channelId);
}

bool SoundChannel::isPlaying() {
    Mixer* mixer = activeMixer();
    return mixer && mixer->isPlaying(channelId);
}

void SoundChannel::setFrequency(float value, double fadeSeconds) {
    Mixer* mixer = activeMixer();
    if (!mixer || !sound->source)
        return;
    // For a source at 44100 Hz, 0.5 becomes 22050 Hz, while 22050 passes unchanged. Negative
    // values and NaN become 0.
    float frequency = value > 100.0f ? value : (value > 0.0f ? value : 0.0f) * static_cast<float>(sound->source->rate);
    mixer->setFrequency(channelId, frequency, fadeSeconds);
}

void SoundChannel::setVolume(float volume, double fadeSeconds) {
    if (Mixer* mixer = activeMixer())
        mixer->setVolume(channelId, volume, fadeSeconds);
}

void SoundChannel::setPan(float pan, double fadeSeconds) {
    if (Mixer* mixer = activeMixer())
        mixer->setPan(channelId, pan, fadeSeconds);
}

void SoundChannel::setPosition(float fraction) {
    if (Mixer* mixer = activeMixer())
        mixer->setPosition(channelId, fraction);
}

// The graphics device's view width, an integer number of world units.
int32_t SoundChannel::viewWidth() { return static_cast<int32_t>(getDisplayInfo().fovWidth); }

void SoundChannel::setPanFromX(float x) {
    int32_t w = viewWidth();
    float lo = static_cast<float>(-w / 2);
    float hi = static_cast<float>(w / 2);
    // In a view 640 wide, x = 160 gives c = 0.75 and a pan of 0.5; positions outside the view are
    // held at -1 or 1.
    float c = (x - lo) / (hi - lo);
    float pan = c < 0.0f ? -1.0f : (c > 1.0f ? 1.0f : 2.0f * c - 1.0f);
    if (Mixer* mixer = activeMixer())
        mixer->setPan(channelId, pan, 0.0);
}
