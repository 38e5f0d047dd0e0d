#pragma once
// The engine's audio device: opens SDL's audio for signed 16-bit stereo at the configured rate,
// runs the software mixer on the device's callback, pauses and resumes with the engine's mode,
// offers the two master volumes and a stop-all, and keeps the one music stream that plays.
// Muted by configuration there is no device and no mixer, and every audio operation returns at
// once. Configuration section "QelAudio": bMute, frequency (written back at shutdown, so a rate
// chosen in the options is used from the next start), mixBufferDuration.
#include <cstdint>

#include <SDL_audio.h>

class Mixer;
class RuntimeClass;
class SoundStream;
class MemoryIniFile;

class QelAudio {
public:
    // Reads its keys from the given configuration, or the engine's when none is given.
    // Registered as "QelAudio", without parent or factory; the name is also its section of the
    // configuration.
    static RuntimeClass* classDescriptor();
    virtual RuntimeClass* getRuntimeClass() const;

    explicit QelAudio(MemoryIniFile* config = nullptr);
    virtual ~QelAudio();
    QelAudio(const QelAudio&) = delete;
    QelAudio& operator=(const QelAudio&) = delete;

    // The engine's mode steps: running to inactive pauses the device, the way back resumes it.
    virtual void onQELmodeChange(int fromMode, int toMode);

    // Once per frame on the main thread: reports a fault left by the callback thread, then
    // deletes the channels that ended.
    void update();
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    void stopAll();
    void stopMusic();
    // A fade to exactly 0 forgets the stream at once; its channel ends when the fade does.
    void fadeMusic(float volume, double fadeTime);
    void setMusic(SoundStream* stream);

    static void callback(void* userdata, Uint8* stream, int len);
    static void dumpInfo(const SDL_AudioSpec& spec);
    // Frames per device buffer for a rate and a duration: a multiple of 256, at least 256 and
    // small enough for SDL's 16-bit field.
    static uint16_t bufferFrames(int32_t frequency, double duration);

    // The time that spaces playbacks of a sound: the engine's game time in seconds (without an
    // engine, the process's clock).
    static double getTime();

    // The running device (the engine's one), or null.
    static QelAudio* get();
    static bool isMuted();
    static Mixer* getMixer();

    Mixer* mixer = nullptr;
    int32_t frequency = 0;
    bool bMute = false;
    SoundStream* currentMusic = nullptr;

private:
    MemoryIniFile* config = nullptr;
};

// Fades the engine object's music; without an engine object or its sound device (a level run
// headless) there is none.
void fadeMusic(float volume, double fadeTime);
