#pragma once
// The pig's headless level (a real pig standing on a floor at y 0) with a paused mixer on SDL's
// dummy driver, so that the sounds a mechanism opens stay readable on their channels, and with
// the pictures the springboard, geyser and flowers need.
#include <memory>
#include <string>
#include <vector>

#include "PigFixture.h"
#include "TestSupport.h"
#include "render/Quad.h"

class FileManager;
class MemoryIniFile;
class MixerChannel;
class QelAudio;
class Sound;
class Texture;

namespace gametest {

class MechanismLevel : public PigLevel {
protected:
    // Sounds heard on the mixer; every other sound is a silent stand-in.
    MechanismLevel();
    ~MechanismLevel() override;
    void SetUp() override;
    void TearDown() override;

    // The channels opened since the id that play the named sound, oldest first.
    std::vector<MixerChannel*> channelsOf(const char* name, int sinceId);
    // The id the next channel gets.
    int nextChannelId();
    // Where a channel's volume (thousandths) ends once its fade is done.
    static float volumeTarget(const MixerChannel* channel);
    static float panTarget(const MixerChannel* channel);
    // Registers, constructs, places and replicates a level object in the object list.
    void place(class A99Object* object, V3 at);

    u3test::TempDir dir;
    std::unique_ptr<MemoryIniFile> config;
    std::unique_ptr<QelAudio> audio;
    std::unique_ptr<FileManager> files;
    std::vector<std::unique_ptr<Sound>> heard;
    // A 100 x 100 picture for plants.
    std::unique_ptr<Texture> plantTexture;
    Quad plantImage;
};

} // namespace gametest
