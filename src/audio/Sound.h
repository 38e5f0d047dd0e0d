#pragma once
// One sound effect: an Ogg Vorbis file decoded whole at load time, played with fire-and-forget
// calls at a pitch, a random pitch within its range or a note. Playbacks closer together than
// minInterval are refused; how many copies sound at once is the source's maxPlaybacks, which
// the mixer enforces by cutting the oldest. Muted, nothing is loaded and every play is silent.
#include <cstdint>

#include "engine/UString.h"
#include "object/QelBase.h"

class MixerOGGstatic;

class Sound : public QelBase {
    U3_DECLARE_CLASS()
public:
    Sound(const UString& file, bool loop, int maxPlaybacks);
    ~Sound() override;

    // pitch above 100 is a frequency in Hz; 100 or less a ratio of the file's rate.
    void play(float pitch);
    void playRandomPitch();
    // n semitone steps of 1.0595 above (or below) the file's pitch.
    void playNote(int n);
    // A random pitch, panned by a horizontal view position.
    void playAtX(float x);

    static float noteRatio(int n);
    // 1 + a random offset within [pitchMin, pitchMax), from the cosmetic source (randomFraction).
    float randomRatio() const;

    double lastPlayTime = 0.0;
    double minInterval = 0.0;
    float pitchMin = 0.0f;
    float pitchMax = 0.0f;
    MixerOGGstatic* source = nullptr;
};
