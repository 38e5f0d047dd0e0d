#pragma once
// A real mixer on SDL's dummy driver for a test's engine, paused so that the device thread never
// moves a channel while the test reads it, with a short tone registered under each of the given
// sound names: what a level plays stays readable on the mixer's channels.
//
// Make it after the engine object (ScopedQel) and the test's resource manager, and drop it
// before the resource manager is gone and after the level that plays on it: it takes the
// engine's audio slot and gives it back (empty), shuts SDL down and clears any audio fault a
// test left.
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"

class FileManager;
class MemoryIniFile;
class MixerChannel;
class QelAudio;
class ResourceManager;
class Sound;
class SoundStream;

namespace u3test {

class AudibleMixer {
public:
    // One-shot sounds of the tone under the names, each with the number of voices it may play at
    // once.
    AudibleMixer(ResourceManager& resources, const std::vector<std::string>& sounds, int voices);
    ~AudibleMixer();
    AudibleMixer(const AudibleMixer&) = delete;
    AudibleMixer& operator=(const AudibleMixer&) = delete;

    QelAudio* qelAudio() const { return audio.get(); }
    // One more one-shot sound of the tone under the name.
    Sound* addSound(const std::string& name, int voices);
    // A looping stream of the tone, registered under the name unless it is empty.
    SoundStream* addStream(const std::string& name = "");
    // The tone's Ogg file, for sounds a test makes itself.
    std::string toneFile() const;
    // The id the next channel gets.
    int nextChannelId() const;
    // The newest channel, or null.
    MixerChannel* newestChannel() const;
    // The channel a stream plays on, or null.
    MixerChannel* channelOf(const SoundStream* stream) const;
    // The channels opened since the id that play the sound registered under the name, oldest
    // first.
    std::vector<MixerChannel*> channelsOf(const std::string& name, int sinceId) const;
    // Where a channel's volume and pan (thousandths) end once their fades are done.
    static float volumeTarget(const MixerChannel* channel);
    static float panTarget(const MixerChannel* channel);

private:
    ResourceManager& resources;
    TempDir dir;
    std::unique_ptr<MemoryIniFile> config;
    std::unique_ptr<QelAudio> audio;
    std::unique_ptr<FileManager> files;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<SoundStream>> streams;
};

} // namespace u3test
