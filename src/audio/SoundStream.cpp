/*
 * Plays a music track through one mixer channel. The constructor loads the file and, unless muted,
 * builds the source that decodes it; start gets a channel from the mixer, and stop, setVolume and
 * isPlaying act on that channel. They look the mixer up anew each time and do nothing when muted
 * or without one.
 */
#include "audio/SoundStream.h"

#include "audio/Mixer.h"
#include "audio/MixerOGGstream.h"
#include "audio/QelAudio.h"
#include "engine/Log.h"

SoundStream::SoundStream(const UString& name, bool loop) : file(name) {
    if (QelAudio::isMuted())
        return;
    qelLog("SoundStream", "%s", formatString("Creating stream for '%s'.", name.c_str()).c_str());
    source = new MixerOGGstream(&file, loop, 1, name);
}

SoundStream::~SoundStream() {
    if (source) {
        // The mixer must let go of the source before it is deleted.
        if (Mixer* mixer = QelAudio::getMixer())
            mixer->stopSource(source);
        delete source;
        source = nullptr;
    }
}

void SoundStream::start() {
    Mixer* mixer = QelAudio::getMixer();
    if (QelAudio::isMuted() || !mixer || !source || mixer->isPlaying(channelId))
        return;
    channelId = mixer->play(source, true);
    mixer->start(channelId);
}

void SoundStream::stop() {
    if (Mixer* mixer = QelAudio::isMuted() ? nullptr : QelAudio::getMixer())
        mixer->stop(channelId);
}

void SoundStream::setVolume(float volume, double fadeSeconds) {
    if (Mixer* mixer = QelAudio::isMuted() ? nullptr : QelAudio::getMixer())
        mixer->setVolume(channelId, volume, fadeSeconds);
}

bool SoundStream::isPlaying() {
    Mixer* mixer = QelAudio::isMuted() ? nullptr : QelAudio::getMixer();
    return mixer && mixer->isPlaying(channelId);
}
