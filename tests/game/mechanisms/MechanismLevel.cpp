/*
 * Sets up the level that mechanism tests run in: skins, frames, sounds and a way to put objects
 * into it. The constructor names the audible sounds before any SetUp runs, and TearDown ends the
 * level before it frees the mixer and the texture the level's resources point to.
 */
#include "MechanismLevel.h"

#include "engine/MemoryImageFile.h"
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
    mixer = std::make_unique<u3test::AudibleMixer>(*resources,
                                                   std::vector<std::string>(std::begin(HEARD), std::end(HEARD)), 4);
    addSkin("springboard:0", 64.0f, 32.0f);
    addSkin("springboard:1", 64.0f, 16.0f);
    addSkin("geyser:0", 48.0f, 96.0f);
    for (const char* name : {"smoke", "splash", "splashCircular"})
        addFrames(name, 4);

    MemoryImageFile pixels(128, 128);
    plantTexture = std::make_unique<Texture>(&pixels);
    plantImage.pTexture = plantTexture.get();
    plantImage.pixelRect = ImageRect(0, 0, 100, 100);
    // Needs the pixel rectangle set above, from which it takes the UVs.
    plantImage.setUVFromPixelRect(plantTexture.get());
    plantImage.updateSize();
    resources->addResource("plant:0", &plantImage);
}

void MechanismLevel::TearDown() {
    PigLevel::TearDown();
    mixer.reset();
    plantTexture.reset();
}

// The position is set before netPostReplicate, so that step already finds the object in its place,
// along with any fields the caller filled in beforehand.
void MechanismLevel::place(A99Object* object, V3 at) {
    server->registerObject(object, 0);
    controller->objectList->netAdd(object);
    object->local_construct();
    object->setPosition(at);
    object->netPostReplicate();
}

} // namespace gametest
