#pragma once
// The pig's headless level (a real pig standing on a floor at y 0) with a paused mixer on SDL's
// dummy driver, so that the sounds a mechanism opens stay readable on their channels, and with
// the pictures the springboard, geyser and flowers need.
#include <memory>
#include <string>
#include <vector>

#include "AudibleMixer.h"
#include "PigFixture.h"
#include "render/Quad.h"

class Texture;

namespace gametest {

class MechanismLevel : public PigLevel {
protected:
    // Sounds heard on the mixer; every other sound is a silent stand-in.
    MechanismLevel();
    ~MechanismLevel() override;
    void SetUp() override;
    void TearDown() override;

    // Registers, constructs, places and replicates a level object in the object list.
    void place(class A99Object* object, V3 at);

    std::unique_ptr<u3test::AudibleMixer> mixer;
    // A 100 x 100 picture for plants.
    std::unique_ptr<Texture> plantTexture;
    Quad plantImage;
};

} // namespace gametest
