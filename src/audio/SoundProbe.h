#pragma once
// Sees the sounds the program plays, for tests: every play of a Sound at a frequency ratio, and
// every sound an object plays at its own place in the world, with the volume and pan it is heard
// at from there and whether it was forced to be heard from afar. The program has none. A probe
// sees the plays while it lives; probes made while another lives see them too, each in turn,
// the newest first.
class QelBase;
class Sound;

class SoundProbe {
public:
    SoundProbe();
    virtual ~SoundProbe();
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    virtual void played(Sound* sound, float ratio) {}
    virtual void playedAt(QelBase* source, Sound* sound, float volume, float pan, bool forced) {}

    // Tell every living probe.
    static void reportPlay(Sound* sound, float ratio);
    static void reportPlayAt(QelBase* source, Sound* sound, float volume, float pan, bool forced);

private:
    SoundProbe* previous;
    SoundProbe* next = nullptr;
    static inline SoundProbe* newest = nullptr;
};
