/*
 * Keeps the live probes in a doubly linked list ending at newest and tells each of them about a
 * play, latest first.
 */
#include "audio/SoundProbe.h"

SoundProbe::SoundProbe() : previous(newest) {
    if (previous)
        previous->next = this;
    newest = this;
}

SoundProbe::~SoundProbe() {
    // Probes may end in any order.
    if (previous)
        previous->next = next;
    if (next)
        next->previous = previous;
    else
        newest = previous;
}

// The link to the previous probe is read after played returns, so a probe must not delete itself
// inside that call.
void SoundProbe::reportPlay(Sound* sound, float ratio) {
    for (SoundProbe* probe = newest; probe; probe = probe->previous)
        probe->played(sound, ratio);
}

void SoundProbe::reportPlayAt(QelBase* source, Sound* sound, float volume, float pan, bool forced) {
    for (SoundProbe* probe = newest; probe; probe = probe->previous)
        probe->playedAt(source, sound, volume, pan, forced);
}
