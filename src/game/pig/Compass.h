#pragma once
// The compass: a carriable item whose needle points at the nearest useful apple, the nearest
// free basket or the house, by its type. With nothing to point at the needle is hidden.
#include <cstdint>

#include "engine/UString.h"
#include "game/pig/Cargo.h"
#include "render/Renderable.h"

class Compass : public Cargo {
    U3_DECLARE_CLASS()
public:
    enum TypeEnum : int32_t { COMPASS_APPLE = 0, COMPASS_BASKET = 1, COMPASS_HOUSE = 2, TYPE_COUNT = 3 };
    // An apple compass prefers apples farther than this (squared distance).
    static constexpr float NEAR_APPLE_SQUARED = 90000.0f;
    // Nothing at or beyond this squared distance is a target.
    static constexpr float SEARCH_LIMIT_SQUARED = 1e8f;

    Compass();
    ~Compass() override;

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    // A type set in the editor shows its pictures at once, as it plays.
    void onEdited() override;
    UString whyNotPictured() const override;
    void addPropertiesTo(QelBase* list) override;
    void updateVisuals() override;
    void renderObject() override;

    // What the needle points at now, or null.
    A99Object* findTarget();

    Renderable needle;
    TypeEnum compassType = COMPASS_APPLE;

private:
    // The body's and the needle's pictures of the type.
    void showType();
};
