#include <string>
#include <vector>

#include "PigFixture.h"
#include "game/pig/Cargo.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"

using namespace gametest;

namespace {

using HouseCarry = PigLevel;

TEST_F(HouseCarry, TheHouseTurnsThePigsCarriedObjectOverAsThePigReachesTheDoor) {
    ASSERT_EQ(pig->radius, 40.0f);
    struct Case {
        float dx;
        float scale;
    };
    // c = (75 + 40)^2; 1 from e = 5c (dx about 257) outwards, -1 from e = c (dx 115) inwards.
    for (const Case& c : {Case{300.0f, 1.0f}, Case{200.0f, 0.0123f}, Case{115.0f, -1.0f}, Case{-100.0f, -1.0f}}) {
        house->setPosition(pig->position + V3(c.dx, 0.0f, 0.0f));
        house->tick(time, DT);
        EXPECT_NEAR(pig->carryScale, c.scale, 1e-3f) << c.dx;
    }
}

// The level's draw order as a level file has it: grass behind the pig, the pig with what it
// carries, the earth over its feet, then the house. The house draws over the pig only while the
// pig is home; near it and not home, the pig and what it carries are drawn over the house, and
// away from it (or in the editor) they are back in their own place.
class HouseDrawOrder : public PigLevel {
protected:
    void SetUp() override {
        PigLevel::SetUp();
        // The house's picture at its size in the data set.
        addSkin("house:1", 416.0f, 416.0f);
        house->updateVisuals();
        for (const char* name : {"doorOpen", "doorClose"})
            addSound(name);
        grass = addObject();
        grass->placeProxyBefore(pig);
        carried = addCargo<Cargo>(pig->physPoint.position);
        Cargo::setCarriedBy(carried, pig);
        pig->pCarried.set(carried);
        earth = addObject();
        earth->placeProxyAfter(carried);
        house->placeProxyAfter(earth);
    }

    // The house a distance right of the pig, its tick run.
    void houseAt(float dx) {
        house->setPosition(pig->position + V3(dx, 0.0f, 0.0f));
        house->tick(time += DT, DT);
    }

    // The names of the level's own objects in the order they are drawn.
    std::string drawOrder() const {
        std::string order;
        for (QelBase* node : children(controller->proxyList)) {
            const EditorObject* owner = static_cast<RenderProxy*>(node)->pOwner;
            const char* name = owner == grass     ? "grass"
                               : owner == pig     ? "pig"
                               : owner == carried ? "carried"
                               : owner == earth   ? "earth"
                               : owner == house   ? "house"
                                                  : nullptr;
            if (name)
                order += order.empty() ? name : std::string(" ") + name;
        }
        return order;
    }

    A99Object* grass = nullptr;
    A99Object* earth = nullptr;
    Cargo* carried = nullptr;
};

constexpr const char* OWN_PLACE = "grass pig carried earth house";
constexpr const char* OVER_THE_HOUSE = "grass earth house pig carried";

TEST_F(HouseDrawOrder, ThePigIsDrawnOverTheHouseNearItAndBehindItOnlyWhileHome) {
    struct Step {
        float dx;
        bool home;
        const char* order;
    };
    // Home within 70 (the house's 30 and the pig's 40); near while the pictures may overlap.
    const Step steps[] = {
        {1000.0f, false, OWN_PLACE},     {160.0f, false, OVER_THE_HOUSE}, {-120.0f, false, OVER_THE_HOUSE},
        {80.0f, false, OVER_THE_HOUSE},  {0.0f, true, OWN_PLACE},         {-60.0f, true, OWN_PLACE},
        {-80.0f, false, OVER_THE_HOUSE}, {120.0f, false, OVER_THE_HOUSE}, {1000.0f, false, OWN_PLACE},
    };
    for (const Step& step : steps) {
        houseAt(step.dx);
        EXPECT_EQ(house->bPigInside, step.home) << step.dx;
        EXPECT_EQ(drawOrder(), step.order) << step.dx;
    }
}

TEST_F(HouseDrawOrder, TheEditorSeesTheLevelsOwnDrawOrder) {
    houseAt(100.0f);
    ASSERT_EQ(drawOrder(), OVER_THE_HOUSE);
    setEditing(true);
    house->tick(time += DT, DT);
    EXPECT_EQ(drawOrder(), OWN_PLACE);
    setEditing(false);
    house->tick(time += DT, DT);
    EXPECT_EQ(drawOrder(), OVER_THE_HOUSE);
}

// Should what the pig was drawn after be gone when it leaves the house's side, it is drawn right
// behind the house, where the house still covers it once it is home.
TEST_F(HouseDrawOrder, WithItsPlaceGoneThePigGoesRightBehindTheHouse) {
    houseAt(100.0f);
    ASSERT_EQ(drawOrder(), OVER_THE_HOUSE);
    grass->deleteMe();
    houseAt(1000.0f);
    EXPECT_EQ(drawOrder(), "earth pig carried house");
    houseAt(0.0f);
    EXPECT_EQ(drawOrder(), "earth pig carried house");
}

} // namespace
