#pragma once
// The pig's level with what cargo needs beside it: the baskets' and the compass's skins, the
// apples' frames and sounds, and helpers that place baskets (with their slots built), apples and
// danger areas and tick the items alone.
#include <vector>

#include "PigFixture.h"

class A99Object;
class Apple;
class Basket;
class Cargo;
class DangerArea;

namespace gametest {

class CargoLevel : public PigLevel {
protected:
    void SetUp() override;

    // A basket of the class standing with its collision point at p, its proxy and slots built
    // by its own construct call only (a second construct would leave an orphaned proxy behind).
    template <class T>
    T* addBasket(V3 p) {
        T* basket = new T();
        placeCargo(basket, p, [basket] { basket->construct(); });
        return basket;
    }
    // A hanging (resting) apple whose position is p.
    Apple* addApple(V3 p);
    static constexpr float AREA_RADIUS = 100.0f;
    // A round area of the type around p, of radius AREA_RADIUS.
    DangerArea* addArea(V3 p, int type);
    // The items' frame time: the game's 60 frames a second.
    static constexpr double ITEM_DT = 1.0 / 60.0;
    // Ticks the items (and then the apples) for frames frames of ITEM_DT, the engine's frame
    // moving on.
    void tickItems(const std::vector<Cargo*>& items, int frames = 1, const std::vector<Apple*>& apples = {});
    // The live apples of the level.
    std::vector<Apple*> liveApples();
};

} // namespace gametest
