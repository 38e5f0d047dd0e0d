#pragma once
// A headless level for the pig: the application object with known key bindings, a house (the
// level controller's playing state asks it), a flat floor from x -2000 to 2000 at y 0, a playing
// area whose bottom is at y -1000, every sound and skin the pig and its items look up, and the
// pig itself standing on the floor at x 0. step() runs one frame of the pig alone with a chosen
// frame time and the keys held now and in the previous frame.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SweepScene.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "render/Texture.h"

class Cargo;
class House;
class Pig;
class Skin;
class Texture;

namespace gametest {

class PigLevel : public SweepScene {
protected:
    // The bindings: both sets, so either key of a control works.
    static constexpr int RIGHT = key::DIK_D;
    static constexpr int RIGHT2 = key::DIK_RIGHT;
    static constexpr int LEFT = key::DIK_A;
    static constexpr int LEFT2 = key::DIK_LEFT;
    static constexpr int JUMP = key::DIK_W;
    static constexpr int JUMP2 = key::DIK_UP;
    static constexpr int CARRY = key::DIK_S;
    static constexpr int USE = key::DIK_SPACE;
    static constexpr double DT = 0.05;

    void SetUp() override;
    void TearDown() override;

    // A pig standing with its collision point at p (on the floor when p.y is 0), playing.
    Pig* addPigAt(V3 p);
    // One frame: the engine frame number moves on, beforeTick runs (a test moves its hulls there,
    // so they keep their pose of the frame's start), then the pig ticks with these keys.
    void step(const std::vector<int>& down = {}, const std::vector<int>& downBefore = {}, double dt = DT);
    // Presses a key for one frame (down now, up before).
    void press(int key, double dt = DT) { step({key}, {}, dt); }
    // A cargo item of the class with its collision point at p, in the cargo list.
    template <class T>
    T* addCargo(V3 p) {
        T* item = new T();
        placeCargo(item, p);
        return item;
    }
    // Registers the item, puts it in the cargo list and places it. Its proxy comes from the
    // construct call given, as a level file's construct call makes it (a basket's builds its
    // slots too), or else from the plain one.
    void placeCargo(Cargo* item, V3 p, const std::function<void()>& construct = {});
    int playedCount(const char* name) const;
    // A texture without an image registered under the name, holding exactly count frames: frame k
    // is skins[k].
    void addFrames(const char* name, int count);

    std::unique_ptr<Global> application;
    House* house = nullptr;
    A99Object* floor = nullptr;
    Pig* pig = nullptr;
    double time = 0.0;
    std::function<void()> beforeTick;
    // Sounds a test adds itself (real ones, to hear them on a mixer).
    std::set<std::string> ownSounds;
    Skin* cargoSkin = nullptr;
    // Frame lists (textures with skins but no image) the pig's looks pick frames from.
    std::vector<std::unique_ptr<Texture>> frames;
};

} // namespace gametest
