// What the pig picks up, reads or passes: hints and signs, sweets, apples, the items it carries,
// checkpoints and secrets.
#include <algorithm>
#include <cmath>

#include "ThingFamilies.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/TriggerSecret.h"
#include "game/mechanisms/WoodSign.h"
#include "game/pig/Apple.h"
#include "game/pig/BasketA.h"
#include "game/pig/BasketB.h"
#include "game/pig/BasketC.h"
#include "game/pig/BasketD.h"
#include "game/pig/Compass.h"
#include "game/pig/Sweet.h"
#include "game/pig/SweetPath.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/screens/TriggerHint.h"
#include "game/world/GameController.h"
#include "render/Quad.h"

namespace levelgen {

namespace {

// A hint's circle at least, how high over its foot it is shown, and a sign's board and bubble.
constexpr float HINT_RADIUS = 120.0f;
constexpr float HINT_LIFT = 40.0f;
constexpr float SIGN_LIFT = 48.0f;
constexpr float SIGN_BUBBLE = 80.0f;
// A sweet's centre lies this far above the height it is given; a row has a sweet every so far
// along it, two at least, their types running on by a step from the row's place in the list.
constexpr float SWEET_LIFT = 40.0f;
constexpr float SWEET_SPACING = 60.0f;
constexpr int SWEET_TYPES = 8;
constexpr int SWEET_TYPE_STEP = 7;
// How far a carried item's collision point rests above the ground, and how far the one-apple
// basket's lies below its middle.
constexpr float CARGO_ABOVE = 25.0f;
constexpr float SMALLEST_BASKET = 15.0f;
// A secret's circle, and how high over the height it is given it lies.
constexpr float SECRET_RADIUS = 60.0f;
constexpr float SECRET_LIFT = 40.0f;

template <class T>
T* cargo(ThingMaker& maker, float x, float footing) {
    T* item = maker.add<T>();
    place(item, x, footing + CARGO_ABOVE + item->physPointOffset.y);
    maker.reach(footing);
    return item;
}

// A hint at (x, foot) in a bubble over whoever speaks it: the pig, or a sign.
A99Object* hintAt(ThingMaker& maker, float x, float foot, const char* text, float radius, A99Object* sign) {
    TriggerHint* hint = maker.add<TriggerHint>();
    hint->hintTextID = text ? text : "";
    hint->triggerRadius = std::max(radius, HINT_RADIUS);
    if (sign) {
        hint->bAutomatic = false;
        hint->originator.set(sign);
        hint->hintNudge = V3(0.0f, SIGN_BUBBLE, 0.0f);
    }
    place(hint, x, foot + HINT_LIFT);
    maker.reach(foot);
    return hint;
}

} // namespace

A99Object* make(const Hint& hint, ThingMaker& maker) {
    return hintAt(maker, hint.x, hint.on ? *hint.on : maker.ground(hint.x), hint.text, hint.radius, nullptr);
}

// A sign is scenery: drawn behind the pig, which reads it standing in front of it.
A99Object* make(const Sign& sign, ThingMaker& maker) {
    WoodSign* board = maker.add<WoodSign>();
    place(board, sign.x, maker.ground(sign.x) + SIGN_LIFT);
    board->placeProxyBefore(maker.controller->findPig());
    return hintAt(maker, sign.x, maker.ground(sign.x), sign.text, 0.0f, board);
}

A99Object* make(const Sweet& sweet, ThingMaker& maker) {
    ::Sweet* made = maker.add<::Sweet>();
    made->setType(sweet.type);
    const float y = maker.ground(sweet.x) + sweet.above;
    place(made, sweet.x, y + SWEET_LIFT);
    maker.reach(y);
    return made;
}

A99Object* make(const SweetRow& row, ThingMaker& maker) {
    SweetPath* path = maker.add<SweetPath>();
    const float y = maker.ground(row.x) + row.above;
    maker.shapePath(path, row.x, y + SWEET_LIFT, row.run, row.rise);
    path->sweetInstances = std::max(2, static_cast<int>(std::hypot(row.run, row.rise) / SWEET_SPACING));
    path->sweetType = static_cast<int>(maker.index) % SWEET_TYPES;
    path->sweetTypeDelta = SWEET_TYPE_STEP;
    maker.reach(y + std::max(row.rise, 0.0f));
    return path;
}

A99Object* make(const Apple& apple, ThingMaker& maker) {
    const float y = apple.height ? *apple.height : maker.ground(apple.x) + apple.above;
    maker.reach(y);
    return ::Apple::create(V3(apple.x, y, 0.0f), false);
}

// A basket of as many slots as it asks for: one, two, three or six; a larger one stands as high
// above the ground as its bottom asks.
A99Object* make(const Basket& basket, ThingMaker& maker) {
    const float ground = maker.ground(basket.x);
    auto stand = [&](auto* made) {
        maker.role->registerObject(made, 0);
        made->construct();
        return maker.finish(made, basket.x, ground + CARGO_ABOVE + made->physPointOffset.y - SMALLEST_BASKET);
    };
    maker.reach(ground);
    if (basket.slots >= 4)
        return stand(new BasketD());
    if (basket.slots == 3)
        return stand(new BasketC());
    if (basket.slots == 2)
        return stand(new BasketB());
    return stand(new BasketA());
}

A99Object* make(const Compass& compass, ThingMaker& maker) {
    ::Compass* made = cargo<::Compass>(maker, compass.x, maker.ground(compass.x));
    made->compassType = compass.finds == Finds::House     ? ::Compass::COMPASS_HOUSE
                        : compass.finds == Finds::Baskets ? ::Compass::COMPASS_BASKET
                                                          : ::Compass::COMPASS_APPLE;
    return made;
}

A99Object* make(const WingedHat& hat, ThingMaker& maker) {
    return cargo<::WingedHat>(maker, hat.x, hat.on ? *hat.on : maker.ground(hat.x));
}

A99Object* make(const Umbrella& umbrella, ThingMaker& maker) {
    return cargo<::Umbrella>(maker, umbrella.x, umbrella.on ? *umbrella.on : maker.ground(umbrella.x));
}

// A checkpoint flower's origin is the foot of its stem (the fixed base of its bending picture),
// set on the ground.
A99Object* make(const Checkpoint& checkpoint, ThingMaker& maker) {
    BendyFlower* flower = new BendyFlower();
    maker.role->registerObject(flower, 0);
    flower->sendConstruct(static_cast<Quad*>(skinNamed("flowers1:1")));
    flower->bSaveSnapshot = true;
    const float ground = maker.ground(checkpoint.x);
    maker.reach(ground);
    return maker.finish(flower, checkpoint.x, ground);
}

A99Object* make(const Secret& secret, ThingMaker& maker) {
    TriggerSecret* found = maker.add<TriggerSecret>();
    found->triggerRadius = SECRET_RADIUS;
    const float y = maker.ground(secret.x) + secret.above;
    place(found, secret.x, y + SECRET_LIFT);
    maker.reach(y);
    return found;
}

} // namespace levelgen
