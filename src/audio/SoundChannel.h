#pragma once
// A handle to one playback of a Sound in the mixer, to shape it before and while it sounds:
// frequency, volume, pan and start position, each change optionally faded. Dropping the handle
// leaves the sound playing; once the playback is gone every call through the handle does nothing.
#include <cstdint>

#include "object/QelBase.h"

class Sound;

class SoundChannel : public QelBase {
    U3_DECLARE_CLASS()
public:
    explicit SoundChannel(Sound* pSound);
    ~SoundChannel() override;

    // Starts the playback unless the sound started another less than its minInterval ago; a
    // refused playback is removed.
    void play();
    void stop();
    bool isPlaying();
    // value above 100 is a frequency in Hz; 100 or less a ratio of the sound's rate.
    void setFrequency(float value, double fadeSeconds);
    void setVolume(float volume, double fadeSeconds);
    void setPan(float pan, double fadeSeconds);
    void setPosition(float fraction);
    // Pan from a horizontal position in the view: its left edge -1, centre 0, right edge 1.
    void setPanFromX(float x);

    // The width of the view in world units that setPanFromX spreads over.
    static int32_t viewWidth();

    Sound* sound = nullptr;
    int32_t channelId = -1;
};
