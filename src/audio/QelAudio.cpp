/*
 * Opens SDL's audio device, whose thread pulls blocks from the mixer through callback, and steers
 * that mixer from the main thread. The constructor publishes the object as the current device,
 * through which the static queries isMuted and getMixer answer. Muted, mixer stays null, so
 * update, the volume setters and stopAll test bMute before they touch it. update has to run
 * regularly, because it brings the audio thread's faults and ended channels to the main thread.
 * currentMusic is a borrowed pointer: streams are started, faded and stopped here but not deleted.
 */
#include "audio/QelAudio.h"

#include <SDL.h>

#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/SoundStream.h"
#include "engine/Log.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "object/RuntimeClass.h"

namespace {
// Set by the constructor and cleared by the destructor only while it still names the object being
// destroyed, so the end of an older instance leaves a newer device in place.
QelAudio* device = nullptr;
const char* const section = "QelAudio";
// A parent equal to the descriptor itself means none.
RuntimeClass qelAudioClass(RuntimeClass::hashName("QelAudio"), "QelAudio", &qelAudioClass, nullptr);
} // namespace

RuntimeClass* QelAudio::classDescriptor() { return &qelAudioClass; }
RuntimeClass* QelAudio::getRuntimeClass() const { return &qelAudioClass; }

double QelAudio::getTime() { return TimeKeeper::currentGameTime(); }

QelAudio* QelAudio::get() { return device; }
// No device counts as muted, so sound code takes its silent path before startup and after shutdown
// too.
bool QelAudio::isMuted() { return !device || device->bMute; }
Mixer* QelAudio::getMixer() { return device ? device->mixer : nullptr; }

// Clearing the low eight bits rounds down to a multiple of 256: 22050 Hz for 0.1 seconds is 2205
// frames, which becomes 2048. The negated comparison also sends a NaN product to the minimum of
// 256.
uint16_t QelAudio::bufferFrames(int32_t frequency, double duration) {
    double product = static_cast<double>(static_cast<float>(frequency)) * duration;
    // Below one block of 256 frames the request would be for no frames at all; above 65280 it
    // would not fit the 16-bit field.
    if (!(product >= 256.0))
        return 256;
    if (product >= 65280.0)
        return 65280;
    return static_cast<uint16_t>(static_cast<int32_t>(product) & ~0xFF);
}

QelAudio::QelAudio(MemoryIniFile* configFile) : config(configFile ? configFile : (qel ? qel->config : nullptr)) {
    qelLog("QelAudio", "Starting...");
    device = this;
    bMute = false;
    frequency = 22050;
    double mixBufferDuration = 0.1;
    // Without any configuration the device runs unmuted at 22050 Hz with a buffer of 0.1 seconds.
    if (config) {
        config->configBool(section, "bMute", bMute);
        config->configInt(section, "frequency", frequency, 8000, 192000);
        config->configDouble(section, "mixBufferDuration", mixBufferDuration, 0.001, 1.0);
    }
    if (bMute) {
        qelLog("QelAudio", "Sound has been muted.");
    } else {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            qelFatalAssert(__func__, __FILE__, __LINE__, SDL_GetError(), "SDL_InitSubSystem(SDL_INIT_AUDIO)==0");
        SDL_AudioSpec desired = {};
        SDL_AudioSpec obtained = {};
        desired.freq = frequency;
        desired.format = AUDIO_S16LSB;
        desired.channels = 2;
        desired.samples = bufferFrames(frequency, mixBufferDuration);
        desired.callback = QelAudio::callback;
        desired.userdata = this;
        qelLog("QelAudio", "Desired audio spec:");
        dumpInfo(desired);
        QEL_ASSERT(SDL_OpenAudio(&desired,&obtained)==0);
        qelLog("QelAudio", "Obtained audio spec:");
        dumpInfo(obtained);
        // Given an obtained spec, SDL may grant something other than the request, so the mixer is
        // built from what the device really uses.
        mixer = new Mixer(obtained);
    }
    // SDL opens a device paused. Resuming it as the last step means the first callback finds the
    // mixer complete.
    SDL_PauseAudio(0);
    qelLog("QelAudio", "Started.");
}

QelAudio::~QelAudio() {
    if (config)
        config->setInt(section, "frequency", frequency);
    SDL_PauseAudio(1);
    // SDL's audio thread reads the pause flag before it takes the audio lock, so a callback that
    // already passed the pause check may still be on its way in, holding this object. Closing the
    // device waits for that thread to end; only then can the mixer go.
    SDL_CloseAudio();
    delete mixer;
    mixer = nullptr;
    if (device == this)
        device = nullptr;
}

void QelAudio::dumpInfo(const SDL_AudioSpec& spec) {
    qelLog("dumpInfo", "\tfreq: %d", spec.freq);
    switch (spec.format) {
    case AUDIO_U16LSB: qelLog("dumpInfo", "\tformat: AUDIO_U16LSB"); break;
    case AUDIO_S16LSB: qelLog("dumpInfo", "\tformat: AUDIO_S16LSB"); break;
    case AUDIO_U16MSB: qelLog("dumpInfo", "\tformat: AUDIO_U16MSB"); break;
    case AUDIO_S16MSB: qelLog("dumpInfo", "\tformat: AUDIO_S16MSB"); break;
    // A format outside these four, such as 32-bit float, gets no format line in the log.
    default: break;
    }
    qelLog("dumpInfo", "\tchannels %d", spec.channels);
    qelLog("dumpInfo", "\tsilence %d", spec.silence);
    qelLog("dumpInfo", "\tsamples %d", spec.samples);
    qelLog("dumpInfo", "\tpadding %d", spec.padding);
    qelLog("dumpInfo", "\tsize %d", static_cast<int>(spec.size));
}

// Runs on SDL's audio thread with the audio lock held, which is what lets SDL_LockAudio on the
// main thread keep it out. len counts bytes, not frames.
void QelAudio::callback(void* userdata, Uint8* stream, int len) {
    QelAudio* self = static_cast<QelAudio*>(userdata);
    if (self->mixer)
        self->mixer->mix(stream, len);
}

// Steps between other modes leave the pause state as it was.
void QelAudio::onQELmodeChange(int fromMode, int toMode) {
    if (fromMode == MODE_OK && toMode == MODE_INACTIVE)
        SDL_PauseAudio(1);
    else if (fromMode == MODE_INACTIVE && toMode == MODE_OK)
        SDL_PauseAudio(0);
}

void QelAudio::update() {
    if (bMute)
        return;
    if (AudioFault::pending()) {
        // Silence the device and let a running callback finish before the program goes down.
        SDL_PauseAudio(1);
        SDL_LockAudio();
        SDL_UnlockAudio();
        AudioFault::reportPending();
    }
    mixer->purge();
}

void QelAudio::setSoundVolume(float volume) {
    if (!bMute)
        mixer->soundVolume = volume;
}

void QelAudio::setMusicVolume(float volume) {
    if (!bMute)
        mixer->musicVolume = volume;
}

void QelAudio::stopAll() {
    if (bMute)
        return;
    // The lock keeps the callback from walking channels while they are deleted. The music's
    // channel goes with the rest, so currentMusic is forgotten as well.
    SDL_LockAudio();
    mixer->deleteChannels();
    SDL_UnlockAudio();
    currentMusic = nullptr;
}

void QelAudio::stopMusic() {
    if (currentMusic)
        currentMusic->stop();
    currentMusic = nullptr;
}

// Once a fade to 0 has cleared currentMusic, setMusic has nothing to stop: new music can start
// while the old is still fading out, and even the same stream is started afresh.
void QelAudio::fadeMusic(float volume, double fadeTime) {
    if (!currentMusic)
        return;
    currentMusic->setVolume(volume, fadeTime);
    if (volume == 0.0f)
        currentMusic = nullptr;
}

void fadeMusic(float volume, double fadeTime) {
    if (qel && qel->audio)
        qel->audio->fadeMusic(volume, fadeTime);
}

// Setting the stream that is already current lets it play on without a restart; null only stops
// the music.
void QelAudio::setMusic(SoundStream* stream) {
    if (stream == currentMusic)
        return;
    if (currentMusic)
        currentMusic->stop();
    currentMusic = stream;
    if (stream)
        stream->start();
}
