#pragma once
// One music track: the whole compressed file in memory and a stream source that decodes it
// block by block, played by one channel in the music volume group. Muted, the file is still
// loaded but nothing reaches the mixer.
#include <cstdint>

#include "engine/MemoryFile.h"
#include "object/QelBase.h"

class MixerOGGstream;

class SoundStream : public QelBase {
public:
    SoundStream(const UString& name, bool loop);
    ~SoundStream() override;

    // Plays the track from its beginning unless its channel still plays (also while it fades).
    void start();
    void stop();
    void setVolume(float volume, double fadeSeconds);
    bool isPlaying();

    MemoryFile file;
    MixerOGGstream* source = nullptr;
    int32_t channelId = -1;
};
