// The play-time set-up of a loaded level (the controller's netPostReplicateGlobal): the boundary,
// hills and weather, piglets, the statistics' totals and the timer, and the start of the intro.
#include <string>
#include <algorithm>
#include <vector>

#include "FatalPath.h"
#include "LevelFlowFixture.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/world/WorldHooks.h"
#include "render/Skin.h"
#include "game/world/A99Object.h"

using namespace gametest;

namespace {

class LevelSetup;
LevelSetup* layers = nullptr;

class LevelSetup : public LevelFlow {
protected:
    void SetUp() override {
        LevelFlow::SetUp();
        for (const char* season : {"spring", "summer", "autumn", "winter"})
            for (const char* layer : {"hillsA-", "hillsB-"})
                addSkin(std::string(layer) + season + ":0");
        // The hills and weather classes are the game's; here they only record what they are
        // made with.
        saved = worldHooks;
        layers = this;
        worldHooks.newHills = [](Skin* first, Skin* second) -> QelBase* {
            layers->made.push_back({"hills", first, second, 0, 0.0f, 0.0f});
            return new QelBase();
        };
        worldHooks.newWeather = [](int season, Camera* camera, float areaScale, float density) -> QelBase* {
            EXPECT_EQ(camera, layers->controller->contextGame->pCamera);
            layers->made.push_back({"weather", nullptr, nullptr, season, areaScale, density});
            return season == GameController::SEASON_SUMMER ? nullptr : new QelBase();
        };
    }
    void TearDown() override {
        worldHooks = saved;
        layers = nullptr;
        LevelFlow::TearDown();
    }
    struct Layer {
        std::string kind;
        QelBase* first;
        QelBase* second;
        int season;
        float areaScale;
        float density;
    };
    // A plain object in one of the controller's lists.
    A99Object* addTo(QelBase* list) {
        A99Object* object = new A99Object();
        server->registerObject(object, 0);
        list->netAdd(object);
        object->local_construct();
        return object;
    }
    // The objects of the list that the set-up added: those beyond the first `before`.
    static std::vector<QelBase*> after(const std::vector<QelBase*>& all, size_t before) {
        return std::vector<QelBase*>(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
    }
    std::vector<Layer> made;
    WorldHooks saved;
};

TEST_F(LevelSetup, TheTotalsCountTheApplesAndSecretsAndRequireNoMoreApplesThanThereAre) {
    struct Case {
        int apples;
        int needed;
        int required;
        int bonus;
    };
    for (const Case c : {Case{12, 10, 10, 2}, Case{3, 10, 3, 0}, Case{10, 10, 10, 0}, Case{0, 5, 0, 0}}) {
        SCOPED_TRACE(c.apples);
        for (QelBase* apple : children(controller->appleList))
            controller->appleList->remove(apple);
        for (int i = 0; i < c.apples; ++i)
            addTo(controller->appleList);
        controller->applesNeeded = c.needed;
        controller->netPostReplicateGlobal();
        EXPECT_EQ(controller->applesNeeded, c.required);
        EXPECT_EQ(controller->levelStats.applesTotal, c.required);
        EXPECT_EQ(controller->levelStats.bonusApplesTotal, c.bonus);
    }
    // Every child counts, even one that is switched off.
    addTo(controller->secretList);
    addTo(controller->secretList)->inactive = true;
    controller->netPostReplicateGlobal();
    EXPECT_EQ(controller->levelStats.secretsTotal, 2);
}

TEST_F(LevelSetup, TheTimerAndTheStatisticsTakeTheLevelsParTimeAndBonusFlag) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus);
        controller->bBonusLevel = bonus;
        controller->parTime = bonus ? 45.5 : 120.0;
        controller->netPostReplicateGlobal();
        EXPECT_EQ(controller->levelStats.bBonusLevel, bonus ? 1 : 0);
        EXPECT_EQ(controller->levelStats.parTime, controller->parTime);
        EXPECT_EQ(controller->timeLeft, static_cast<float>(controller->parTime));
    }
}

TEST_F(LevelSetup, WallsThePlayingAreaWithItsFloorHalfAViewBelowTheBottomAndStartsTheIntro) {
    controller->playingArea = {-1000.0f, 3000.0f, 2000.0f, -100.0f};
    const size_t before = children(controller->objectList).size();
    controller->netPostReplicateGlobal();
    EXPECT_EQ(controller->state, GameController::STATE_INTRO);

    const std::vector<QelBase*> added = after(children(controller->objectList), before);
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(added[0]->getRuntimeClass(), A99Object::classDescriptor());
    auto* boundary = static_cast<A99Object*>(added[0]);
    ASSERT_NE(boundary->pHull, nullptr);
    ASSERT_NE(boundary->proxy, nullptr);
    Hull* hull = boundary->pHull;
    EXPECT_EQ(hull->parent, controller->hullList);
    // 600 units high view: the floor lies 300 below the bottom. A closed ring of four sides.
    const V3 corners[4] = {V3(-1000, 3000, 0), V3(-1000, -400, 0), V3(2000, -400, 0), V3(2000, 3000, 0)};
    ASSERT_EQ(GameController::countChildren(&hull->vertices), 4);
    ASSERT_EQ(GameController::countChildren(&hull->segments), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hull->getVertex(i)->vertex, corners[i]);
        EXPECT_EQ(hull->getSegment(i)->v1.get(), hull->getVertex(i));
        EXPECT_EQ(hull->getSegment(i)->v2.get(), hull->getVertex((i + 1) % 4));
    }
}

TEST_F(LevelSetup, InEditModeNothingIsAddedAndTheStateStaysAtZero) {
    setEditing(true);
    ASSERT_TRUE(controller->isEditMode());
    addTo(controller->appleList);
    controller->applesNeeded = 10;
    const size_t objects = children(controller->objectList).size();
    controller->netPostReplicateGlobal();
    EXPECT_EQ(children(controller->objectList).size(), objects);
    EXPECT_EQ(controller->bgList->firstChild, nullptr);
    EXPECT_EQ(controller->weatherList->firstChild, nullptr);
    EXPECT_EQ(controller->pigletList->firstChild, nullptr);
    EXPECT_EQ(controller->applesNeeded, 10);
    EXPECT_EQ(controller->state, GameController::STATE_NONE);
    frame();
    EXPECT_EQ(controller->state, GameController::STATE_NONE);
}

TEST_F(LevelSetup, EachSeasonHasItsHillsAndWeatherNeedsHighDetailAndSomeIntensity) {
    struct Case {
        int season;
        int detail;
        float intensity;
        const char* first; // the hills' skins; null: no hills
        const char* second;
        bool weather;
    };
    const Case cases[] = {
        {GameController::SEASON_SPRING, 1, 0.5f, "hillsA-spring:0", "hillsB-spring:0", true},
        {GameController::SEASON_SUMMER, 1, 1.0f, "hillsA-summer:0", "hillsB-summer:0", false},
        {GameController::SEASON_AUTUMN, 1, 0.25f, "hillsA-autumn:0", "hillsB-autumn:0", true},
        {GameController::SEASON_WINTER, 2, 2.0f, "hillsA-winter:0", "hillsB-winter:0", true},
        {GameController::SEASON_WINTER, 0, 0.5f, "hillsA-winter:0", "hillsB-winter:0", false},
        {GameController::SEASON_WINTER, 1, 0.0f, "hillsA-winter:0", "hillsB-winter:0", false},
        // Only a packet can bring such a season.
        {7, 1, 1.0f, nullptr, nullptr, false},
        {-1, 1, 1.0f, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "season " << c.season << " detail " << c.detail << " intensity "
                                        << c.intensity);
        made.clear();
        for (QelBase* list : {controller->bgList, controller->weatherList})
            for (QelBase* layer : children(list))
                list->remove(layer);
        controller->season = static_cast<GameController::SeasonEnum>(c.season);
        application->hst.detail = c.detail;
        controller->weatherIntensity = c.intensity;
        controller->netPostReplicateGlobal();

        std::vector<Layer> expected;
        if (c.first)
            expected.push_back({"hills", resources->find(c.first, true), resources->find(c.second, true), 0, 0, 0});
        // Summer has no weather layer to make: the game's hook answers null.
        if (c.weather || (c.season == GameController::SEASON_SUMMER && c.intensity > 0.0f))
            expected.push_back({"weather", nullptr, nullptr, c.season, 1.0f, c.intensity});
        ASSERT_EQ(made.size(), expected.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].kind, expected[i].kind);
            EXPECT_EQ(made[i].first, expected[i].first);
            EXPECT_EQ(made[i].second, expected[i].second);
            EXPECT_EQ(made[i].season, expected[i].season);
            EXPECT_EQ(made[i].areaScale, expected[i].areaScale);
            EXPECT_EQ(made[i].density, expected[i].density);
        }
        EXPECT_EQ(children(controller->bgList).size(), c.first ? 1u : 0u);
        EXPECT_EQ(children(controller->weatherList).size(), c.weather ? 1u : 0u);
    }
}

} // namespace
