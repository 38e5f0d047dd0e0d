#pragma once
// Music decoded block by block while it plays: one block of at most 32768 frames in the buffer,
// the next decoded when the channel has played it. Serves one channel; the compressed bytes
// must live as long as the source.
#include "audio/MixerOGG.h"

class MixerOGGstream : public MixerOGG {
public:
    enum { BUFFER_FLOATS = 65536 };
    // Over a file loaded into memory; name only labels the data in messages.
    MixerOGGstream(MemoryFile* file, bool bLoop, int maxPlaybacks, const UString& name = UString());
    MixerOGGstream(const void* data, int32_t size, const UString& name, bool bLoop, int maxPlaybacks);
    bool refill(int32_t* playCursor, int32_t* playMax) override;
    void rewind() override;
};
