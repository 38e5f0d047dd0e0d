#pragma once
// The software mixer of the audio device. Keeps the playing channels (oldest first), hands out
// channel ids, lets the main thread start, stop and shape each channel by id under the audio
// lock, and on the device's callback adds every playing channel into a float buffer and converts
// the sum into the device's sample format. Ids rise from 0 and are never reused; -1 is no channel.
#include <cstdint>

#include <SDL_audio.h>

#include "object/QelBase.h"

class MixerChannel;
class MixerOGG;

// The channels are the mixer's children, oldest first.
class Mixer : public QelBase {
public:
    explicit Mixer(SDL_AudioSpec spec);
    ~Mixer() override;

    int play(MixerOGG* source, bool bMusic);
    void start(int id);
    void stop(int id);
    bool isPlaying(int id);
    void setVolume(int id, float volume, double fadeTime);
    void setPan(int id, float pan, double fadeTime);
    void setFrequency(int id, float frequency, double fadeTime);
    void setPosition(int id, float fraction);
    void stopSource(MixerOGG* source);
    void purge();
    // Deletes every channel (the device's stop-all); the caller holds the audio lock.
    void deleteChannels();
    MixerChannel* findChannel(int id);
    // Fills len bytes of the device buffer; runs on the audio thread.
    void mix(uint8_t* stream, int len);

    // Writes count mixed values, clamped to -1..1 in place, as samples of the given format.
    // Returns false (writing nothing) for a format the mixer does not produce.
    static bool convert(float* values, int count, uint16_t format, uint8_t* out);

    // All channels in the list, ended ones included (frame statistics).
    int getChannelCount() const;
    MixerChannel* getFirstChannel() const;

    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    SDL_AudioSpec spec;
    int32_t nextId = 0;
    float* mixBuffer = nullptr;
    int32_t mixBufferSize = 0;
    uint32_t bytesPerSample = 0;
    double secondsPerFrame = 0.0;

private:
    // Turns a fade time into whole output frames; 0 means at once.
    int32_t fadeFrames(double fadeTime) const;
    // Unlinks a channel and deletes it.
    void drop(MixerChannel* channel);
};
