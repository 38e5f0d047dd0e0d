#pragma once
// Calls a function with every play of a Sound (the sound and its frequency ratio) while it
// lives.
#include <functional>
#include <utility>

#include "audio/SoundProbe.h"

namespace u3test {

class SoundPlays : public SoundProbe {
public:
    explicit SoundPlays(std::function<void(Sound* sound, float ratio)> heard) : heard(std::move(heard)) {}
    void played(Sound* sound, float ratio) override { heard(sound, ratio); }

private:
    std::function<void(Sound*, float)> heard;
};

} // namespace u3test
