/*
 * Builds an audio object from a small config, puts it in the engine's slot and registers sounds
 * and streams that all share one generated tone file. The lookups then read the mixer's channels
 * directly, by the ids it hands out in rising order.
 */
#include "AudibleMixer.h"

#include <SDL.h>

#include "OggFixture.h"
#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/MixerChannel.h"
#include "audio/MixerOGGstatic.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"

namespace u3test {

AudibleMixer::AudibleMixer(ResourceManager& resources, const std::vector<std::string>& names, int voices)
    : resources(resources) {
    config = std::make_unique<MemoryIniFile>(dir.file("test.cfg"));
    config->setBool("QelAudio", "bMute", false);
    audio = std::make_unique<QelAudio>(config.get());
    // Paused: the device thread never moves a channel while a test reads it.
    audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    qel->audio = audio.get();
    files = std::make_unique<FileManager>(false);
    writeFile(toneFile(), oggfixture::toneFile(1, 22050, 4410));
    for (const std::string& name : names)
        addSound(name, voices);
}

AudibleMixer::~AudibleMixer() {
    // The slot is emptied first, so qel never points at a destroyed object; sounds and streams go
    // while the audio object still exists.
    qel->audio = nullptr;
    sounds.clear();
    streams.clear();
    files.reset();
    audio.reset();
    SDL_Quit();
    AudioFault::clear();
}

Sound* AudibleMixer::addSound(const std::string& name, int voices) {
    // The sound stays owned here; the resource manager is handed a plain pointer.
    sounds.push_back(std::make_unique<Sound>(toneFile(), false, voices));
    resources.addResource(name.c_str(), sounds.back().get());
    return sounds.back().get();
}

std::string AudibleMixer::toneFile() const { return dir.file("tone.ogg"); }

SoundStream* AudibleMixer::addStream(const std::string& name) {
    streams.push_back(std::make_unique<SoundStream>(toneFile(), true));
    if (!name.empty())
        resources.addResource(name.c_str(), streams.back().get());
    return streams.back().get();
}

int AudibleMixer::nextChannelId() const { return audio->mixer->nextId; }

MixerChannel* AudibleMixer::newestChannel() const { return audio->mixer->findChannel(audio->mixer->nextId - 1); }

MixerChannel* AudibleMixer::channelOf(const SoundStream* stream) const {
    return audio->mixer->findChannel(stream->channelId);
}

// Matches channels by the source they share with the sound. The name must be registered to a
// Sound, since the cast checks nothing. Ids that no longer have a channel are skipped.
std::vector<MixerChannel*> AudibleMixer::channelsOf(const std::string& name, int sinceId) const {
    std::vector<MixerChannel*> out;
    const Sound* sound = static_cast<Sound*>(resources.find(name.c_str(), true));
    for (int id = sinceId; id < audio->mixer->nextId; ++id)
        if (MixerChannel* c = audio->mixer->findChannel(id))
            if (c->source == sound->source)
                out.push_back(c);
    return out;
}

// Adds the fade still to come to the present value: volume 200 with step 2 and 150 frames left
// gives 500. With no frames left it is the present volume.
float AudibleMixer::volumeTarget(const MixerChannel* c) {
    return c->volume + c->volumeStep * static_cast<float>(c->volumeFadeFrames);
}

float AudibleMixer::panTarget(const MixerChannel* c) {
    return c->pan + c->panStep * static_cast<float>(c->panFadeFrames);
}

} // namespace u3test
