#pragma once
// A sound decoded whole when it is made; any number of channels (up to maxPlaybacks) play the
// one buffer, each at its own position. The compressed bytes may go once the constructor returns.
#include "audio/MixerOGG.h"

class MixerOGGstatic : public MixerOGG {
public:
    // The longest sound decoded whole: about twelve minutes at 44100 Hz, 256 MB of samples.
    enum { MAX_STATIC_FRAMES = 1 << 25 };
    // Over a file loaded into memory; name only labels the data in messages.
    MixerOGGstatic(MemoryFile* file, bool bLoop, int maxPlaybacks, const UString& name = UString());
    MixerOGGstatic(const void* data, int32_t size, const UString& name, bool bLoop, int maxPlaybacks);
    bool refill(int32_t* playCursor, int32_t* playMax) override;
};
