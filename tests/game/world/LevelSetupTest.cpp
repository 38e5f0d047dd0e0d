// The play-time set-up of a loaded level (the controller's netPostReplicateGlobal): the boundary,
// hills and weather, piglets, the statistics' totals and the timer, and the start of the intro.
#include <string>
#include <algorithm>
#include <memory>
#include <vector>

#include "LevelFlowFixture.h"
#include "StandInPictures.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "TestSupport.h"
#include "game/GameLevelContents.h"
#include "render/Skin.h"
#include "game/pig/Piglet.h"
#include "game/world/A99Object.h"
#include "game/world/RenderProxy.h"

using namespace gametest;

namespace {

// Fixture for calling the controller's netPostReplicateGlobal() directly: a test sets the level's
// fields, calls it once or more, and reads what it left in the lists, the statistics and the
// state. The layer hooks are diverted to a recorder, so a test sees the arguments of each request
// as well as the objects that end up in the lists.
class LevelSetup : public LevelFlow {
protected:
    // One request for a layer, kept in the order in which the set-up asked. Hills take neither an
    // area scale nor a density, so they are recorded with 0 for both, and one comparison serves
    // both kinds.
    struct Layer {
        std::string kind;
        int season;
        float areaScale;
        float density;
    };
    // The hills and weather classes are the game's; here they only record what they are made
    // with. The piglets are the game's own.
    struct Layers : GameLevelContents {
        explicit Layers(LevelSetup* test) : test(test) {}
        // The plain object stands in for the hills; the season test finds it in bgList, counts it
        // and deletes it before its next case.
        QelBase* newHills(int season) override {
            test->made.push_back({"hills", season, 0.0f, 0.0f});
            return new QelBase();
        }
        // The request is recorded before the answer is chosen, so a summer request shows in `made`
        // although it yields no layer. The density is the level's weather intensity, as the season
        // test expects it.
        QelBase* newWeather(int season, Camera* camera, float areaScale, float density) override {
            EXPECT_EQ(camera, test->controller->contextGame->pCamera);
            test->made.push_back({"weather", season, areaScale, density});
            return season == GameController::SEASON_SUMMER ? nullptr : new QelBase();
        }
        // The recorder is nested in the fixture, which lets it reach the fixture's protected
        // members through this pointer.
        LevelSetup* test;
    };

    void SetUp() override {
        LevelFlow::SetUp();
        // The piglets that the set-up adds look up their pictures by name.
        standIns = addStandInPictures(*resources, mixer->toneFile());
        // The recorder is a member of the fixture and is declared before this scoped value, so it
        // still exists for as long as the pointer to it is installed.
        recordingLayers = std::make_unique<u3test::ScopedValue<LevelContents*>>(GameController::contents, &layers);
    }
    // The diversion ends first, so the base class tears its level down without the recorder in
    // place.
    void TearDown() override {
        recordingLayers.reset();
        LevelFlow::TearDown();
    }
    // A plain object in one of the controller's lists.
    A99Object* addTo(QelBase* list) {
        // The object is registered, linked and only then constructed. A test may still change it
        // afterwards, as the totals test does when it switches a secret off.
        A99Object* object = new A99Object();
        server->registerObject(object, 0);
        list->netAdd(object);
        object->local_construct();
        return object;
    }
    // The objects of the list that the set-up added: those beyond the first `before`.
    static std::vector<QelBase*> after(const std::vector<QelBase*>& all, size_t before) {
        // This relies on new objects standing at the end of the list. The smaller of the two
        // counts keeps the start within the vector: with `before` 5 and only 3 objects left, the
        // result is empty.
        return std::vector<QelBase*>(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
    }
    std::vector<Layer> made;
    Layers layers{this};
    std::unique_ptr<u3test::ScopedValue<LevelContents*>> recordingLayers;
    gametest::StandIns standIns;
};

// The required number is the smaller of the apples wanted and the apples present, and the rest are
// bonus. With 12 apples and 10 wanted, 10 are required and 2 are bonus; with 3 apples and 10
// wanted, the controller's own applesNeeded drops to 3 and there is no bonus.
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
        // The list was emptied just before, so the count is this case's alone; otherwise the
        // second case would find 15 apples instead of 3.
        for (int i = 0; i < c.apples; ++i)
            addTo(controller->appleList);
        // This has to be set again for each case, because the set-up writes the reduced number
        // back: after the second case it holds 3, not 10.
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
        // The timer is compared with the par time narrowed to float, while the statistics must
        // hold exactly the controller's own value.
        EXPECT_EQ(controller->timeLeft, static_cast<float>(controller->parTime));
    }
}

TEST_F(LevelSetup, WallsThePlayingAreaWithItsFloorHalfAViewBelowTheBottomAndStartsTheIntro) {
    // The order is left, top, right, bottom, with y growing upwards: the corners below run from x
    // -1000 to 2000, and their floor is -100 - 300 = -400.
    controller->playingArea = {-1000.0f, 3000.0f, 2000.0f, -100.0f};
    const size_t before = children(controller->objectList).size();
    controller->netPostReplicateGlobal();
    EXPECT_EQ(controller->state, GameController::STATE_INTRO);

    const std::vector<QelBase*> added = after(children(controller->objectList), before);
    // Piglets go to pigletList and layers to lists of their own, so the boundary is the only
    // newcomer among the objects.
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
    // The order of the corners is part of the check: down the left side, along the floor and up
    // the right side. Segment i runs from vertex i to the next one, and the remainder makes
    // segment 3 end at vertex 0, which closes the ring.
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
    // One apple against ten needed gives the totals something to change: had they been taken,
    // applesNeeded would read 1 below.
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
    // A frame must not start the intro either, so the state is read once more after it.
    frame();
    EXPECT_EQ(controller->state, GameController::STATE_NONE);
}

TEST_F(LevelSetup, EachSeasonHasItsHillsAndWeatherNeedsHighDetailAndSomeIntensity) {
    // The two flags tell whether a layer ends up in its list, not whether the hook was asked for
    // one; the two differ in summer.
    struct Case {
        int season;
        int detail;
        float intensity;
        bool hills;
        bool weather;
    };
    // The weather cases lie on both sides of each condition: detail 1 is enough and 0 is not, and
    // an intensity of 0.25 is enough while 0 is not. The 2.0 shows that an intensity above 1 is
    // passed on unchanged.
    const Case cases[] = {
        {GameController::SEASON_SPRING, 1, 0.5f, true, true},
        {GameController::SEASON_SUMMER, 1, 1.0f, true, false},
        {GameController::SEASON_AUTUMN, 1, 0.25f, true, true},
        {GameController::SEASON_WINTER, 2, 2.0f, true, true},
        {GameController::SEASON_WINTER, 0, 0.5f, true, false},
        {GameController::SEASON_WINTER, 1, 0.0f, true, false},
        // A level file may hold a season outside the four: no hills and no weather.
        {7, 1, 1.0f, false, false},
        {-1, 1, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "season " << c.season << " detail " << c.detail << " intensity "
                                        << c.intensity);
        made.clear();
        // The layers of the case before would otherwise still be counted in the lists at the end
        // of this one.
        for (QelBase* list : {controller->bgList, controller->weatherList})
            for (QelBase* layer : children(list))
                delete layer; // leaves its list as it goes
        // The season goes in the way a level file brings it, which is how 7 and -1 get into the
        // field.
        ASSERT_TRUE(readAsFileBrings(controller, "season", c.season));
        application->hst.detail = c.detail;
        controller->weatherIntensity = c.intensity;
        controller->netPostReplicateGlobal();

        std::vector<Layer> expected;
        if (c.hills)
            expected.push_back({"hills", c.season, 0.0f, 0.0f});
        // Summer has no weather layer to make: the game's hook answers null.
        if (c.weather || (c.season == GameController::SEASON_SUMMER && c.intensity > 0.0f))
            expected.push_back({"weather", c.season, 1.0f, c.intensity});
        // Requests are compared in order, hills before weather. The sizes are asserted first, so
        // the loop never reads past the end of `expected`.
        ASSERT_EQ(made.size(), expected.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].kind, expected[i].kind);
            EXPECT_EQ(made[i].season, expected[i].season);
            EXPECT_EQ(made[i].areaScale, expected[i].areaScale);
            EXPECT_EQ(made[i].density, expected[i].density);
        }
        EXPECT_EQ(children(controller->bgList).size(), c.hills ? 1u : 0u);
        EXPECT_EQ(children(controller->weatherList).size(), c.weather ? 1u : 0u);
    }
}

TEST_F(LevelSetup, ANormalLevelGetsThreePigletsDrawnAroundThePigABonusLevelNone) {
    // The bonus pass comes first because nothing here takes piglets away again: after a normal
    // pass the list would hold three.
    for (bool bonus : {true, false}) {
        SCOPED_TRACE(bonus);
        controller->bBonusLevel = bonus;
        controller->netPostReplicateGlobal();
        const std::vector<QelBase*> piglets = children(controller->pigletList);
        if (bonus) {
            EXPECT_TRUE(piglets.empty());
            continue;
        }
        ASSERT_EQ(piglets.size(), 3u);
        // The proxies of whatever stands before the piglets are skipped; from the first piglet's
        // proxy on, each owner is taken in list order.
        std::vector<QelBase*> drawn; // the proxies' owners from the first piglet's on
        for (QelBase* proxy : children(controller->proxyList)) {
            QelBase* owner = static_cast<RenderProxy*>(proxy)->pOwner;
            if (owner == piglets[0] || !drawn.empty())
                drawn.push_back(owner);
        }
        // Only the first four matter here. The smaller size keeps resize() from filling a shorter
        // list up with nulls.
        drawn.resize(std::min<size_t>(drawn.size(), 4));
        // First piglet, pig, third piglet, second piglet.
        EXPECT_EQ(drawn, (std::vector<QelBase*>{piglets[0], pig, piglets[2], piglets[1]}));
        for (QelBase* piglet : piglets) {
            EXPECT_EQ(piglet->getRuntimeClass(), Piglet::classDescriptor());
            EXPECT_GT(piglet->objectUID, 1);
            EXPECT_EQ(static_cast<Piglet*>(piglet)->homeList, controller->pigletList);
        }
    }
}

} // namespace
