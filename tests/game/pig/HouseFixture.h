#pragma once
// A headless level with a goal house at the origin, a flat floor 40 below it that the piglets
// stand on, a stand-in pig, the application object (for the detail setting) and the house's
// skins, sounds and smoke texture.
#include <memory>
#include <vector>

#include "HeadlessLevel.h"
#include "app/Global.h"
#include "render/Texture.h"

class House;
class Piglet;

namespace pigtest {

class HouseLevel : public u3test::HeadlessLevel {
protected:
    void SetUp() override;
    void TearDown() override;

    // A piglet of the look type with its collision point at the point, standing still (state 0
    // until the test starts it).
    Piglet* addPiglet(int type, V3 pointAt);
    // Puts the piglet's collision point (and the piglet above it) at the point, in the air.
    static void place(Piglet* piglet, V3 pointAt);
    // A solid floor from (left, y) to (right, y) owned by a plain object.
    A99Object* addFloor(float left, float right, float y);
    // The text on show on the HUD's messenger.
    std::string message(int messenger);
    // The names of the sounds played so far, in order.
    std::vector<std::string> soundNames() const;
    int smokePuffs() const;

    std::unique_ptr<Global> application;
    std::vector<std::unique_ptr<Texture>> textures;
    House* house = nullptr;
    A99Object* pig = nullptr;
};

} // namespace pigtest
