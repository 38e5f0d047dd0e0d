#include "MechanismLevel.h"

#include <SDL.h>

#include "OggFixture.h"
#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/MixerChannel.h"
#include "audio/MixerOGGstatic.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "render/Texture.h"

namespace gametest {

namespace {
const char* const HEARD[] = {"geyserRumble", "geyserErupt", "saveProgress"};
}

MechanismLevel::MechanismLevel() {
    for (const char* name : HEARD)
        ownSounds.insert(name);
}

MechanismLevel::~MechanismLevel() = default;

void MechanismLevel::SetUp() {
    PigLevel::SetUp();
    // A silent stand-in, made before the mixer is there.
    addSound("springboardSound");
    config = std::make_unique<MemoryIniFile>(dir.file("test.cfg"));
    config->setBool("QelAudio", "bMute", false);
    audio = std::make_unique<QelAudio>(config.get());
    audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    engine->audio = audio.get();
    files = std::make_unique<FileManager>(false);
    u3test::writeFile(dir.file("tone.ogg"), oggfixture::toneFile(1, 22050, 4410));
    for (const char* name : HEARD) {
        heard.push_back(std::make_unique<Sound>(dir.file("tone.ogg"), false, 4));
        resources->addResource(name, heard.back().get());
    }
    addSkin("springboard:0", 64.0f, 32.0f);
    addSkin("springboard:1", 64.0f, 16.0f);
    addSkin("geyser:0", 48.0f, 96.0f);
    for (const char* name : {"smoke", "splash", "splashCircular"})
        addFrames(name, 4);

    MemoryImageFile pixels(128, 128);
    plantTexture = std::make_unique<Texture>(&pixels);
    plantImage.pTexture = plantTexture.get();
    plantImage.pixelRect = ImageRect(0, 0, 100, 100);
    plantImage.setUVFromPixelRect(plantTexture.get());
    plantImage.updateSize();
    resources->addResource("plant:0", &plantImage);
}

void MechanismLevel::TearDown() {
    PigLevel::TearDown();
    engine->audio = nullptr;
    heard.clear();
    files.reset();
    audio.reset();
    plantTexture.reset();
    SDL_Quit();
    AudioFault::clear();
}

int MechanismLevel::nextChannelId() { return audio->mixer->nextId; }

std::vector<MixerChannel*> MechanismLevel::channelsOf(const char* name, int sinceId) {
    std::vector<MixerChannel*> out;
    Sound* sound = static_cast<Sound*>(resources->find(name, true));
    for (int id = sinceId; id < audio->mixer->nextId; ++id)
        if (MixerChannel* c = audio->mixer->findChannel(id))
            if (c->source == sound->source)
                out.push_back(c);
    return out;
}

float MechanismLevel::volumeTarget(const MixerChannel* c) {
    return c->volume + c->volumeStep * static_cast<float>(c->volumeFadeFrames);
}

float MechanismLevel::panTarget(const MixerChannel* c) {
    return c->pan + c->panStep * static_cast<float>(c->panFadeFrames);
}

void MechanismLevel::place(A99Object* object, V3 at) {
    server->registerObject(object, 0);
    controller->objectList->netAdd(object);
    object->local_construct();
    object->setPosition(at);
    object->netPostReplicate();
}

} // namespace gametest
