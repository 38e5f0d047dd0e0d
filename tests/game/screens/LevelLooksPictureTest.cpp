// Every level the build generated, as a player sees it: read out of the shipped levels archive,
// played, and drawn with the shipped data set at the default detail level, in a view centred on
// each danger area, creature and mechanism. In each view something must be drawn there that
// differs from the plain ground and sky of the level's season. A danger area is invisible by
// itself: what shows it is the scenery the level puts with it (a pool's liquid, a sheet of ice,
// brambles), so an area left bare fails, as does a creature or mechanism without a picture.
// The levels are taken as they are, whatever they hold.
//
// Set U3_SCREENSHOT_DIR to keep every view, and each level's start, for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LevelBuilder.h"
#include "GameScreenTest.h"
#include "TestSupport.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/creatures/Bear.h"
#include "game/creatures/Bee.h"
#include "game/creatures/Butterfly.h"
#include "game/creatures/ChickenCameo.h"
#include "game/creatures/FishA.h"
#include "game/creatures/FishB.h"
#include "game/creatures/Frog.h"
#include "game/creatures/Hedgehog.h"
#include "game/creatures/Horse.h"
#include "game/creatures/Rabbit.h"
#include "game/creatures/Snail.h"
#include "game/creatures/Worm.h"
#include "game/editor/NewLevelContents.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/DangerArea.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/mechanisms/Explodable.h"
#include "game/mechanisms/Fence.h"
#include "game/mechanisms/Geyser.h"
#include "game/mechanisms/Ladder.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/Rotator.h"
#include "game/mechanisms/Seesaw.h"
#include "game/mechanisms/Springboard.h"
#include "game/mechanisms/Switch.h"
#include "game/mechanisms/Telescope.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WoodSign.h"
#include "game/pig/Apple.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "game/world/RenderProxy.h"
#include "language/LevelTexts.h"
#include "menu/ContextManager.h"
#include "net/NetRole.h"
#include "render/Quad.h"
#include "render/Skin.h"

namespace {

// The level world as the level screen draws it, without the HUD over it: the sky, then the
// world, ticked by the level screen; its course follows from a fixed seed.
class LevelView : public Context {
public:
    explicit LevelView(int number) : level(std::make_unique<ContextLevelManager>(number, 7u)) {
        bDeleteWhenClosed = true;
        bEscapeCloses = false;
        bShowPointer = false;
    }
    GameController* controller() const { return static_cast<MyRootObject*>(level->server->root)->gameController; }
    void tickContents(double time, double dt) override {
        NetRole::setCurrent(level->server);
        level->tickContents(time, dt);
        NetRole::setCurrent(nullptr);
    }
    void renderContents() override {
        NetRole::setCurrent(level->server);
        controller()->contextBackground->doRender();
        controller()->contextGame->doRender();
        NetRole::setCurrent(nullptr);
    }
    std::unique_ptr<ContextLevelManager> level;
};

// The classes that must show themselves, by the names the pictures are kept under.
const std::pair<const char*, RuntimeClass* (*)()> SHOWN_CLASSES[] = {
    {"bear", Bear::classDescriptor},
    {"bee", Bee::classDescriptor},
    {"butterfly", Butterfly::classDescriptor},
    {"chicken", ChickenCameo::classDescriptor},
    {"fishA", FishA::classDescriptor},
    {"fishB", FishB::classDescriptor},
    {"frog", Frog::classDescriptor},
    {"hedgehog", Hedgehog::classDescriptor},
    {"horse", Horse::classDescriptor},
    {"rabbit", Rabbit::classDescriptor},
    {"snail", Snail::classDescriptor},
    {"worm", Worm::classDescriptor},
    {"platform", Platform::classDescriptor},
    {"rotator", Rotator::classDescriptor},
    {"seesaw", Seesaw::classDescriptor},
    {"drawbridge", Drawbridge::classDescriptor},
    {"springboard", Springboard::classDescriptor},
    {"switch", Switch::classDescriptor},
    {"telescope", Telescope::classDescriptor},
    {"geyser", Geyser::classDescriptor},
    {"crate", Explodable::classDescriptor},
    {"sign", WoodSign::classDescriptor},
    {"fence", Fence::classDescriptor},
    {"ladder", Ladder::classDescriptor},
    {"waterfall", Waterfall::classDescriptor},
};

// What a view is about: the object, what its picture is kept as, and whether it is a danger
// area (shown by the scenery over it rather than by itself).
struct Subject {
    A99Object* object;
    std::string label;
    bool area;
};

// A pixel counts as drawn when one of its channels differs by more than this from the plain
// ground and sky.
constexpr int COLOUR_TOLERANCE = 24;
// Of the square around a subject's bounds, at least this many pixels and this share of them.
constexpr long LEAST_PIXELS = 80;
constexpr double LEAST_SHARE = 0.02;
// The lowest row a flower draws lies this near the ground's top line under it, in pixels.
constexpr float FLOWER_ON_GROUND = 2.0f;
// Where on a1's meadow by the pig's start a house has open ground on both sides.
constexpr float MEADOW_X = -2300.0f;

class LevelLooks : public u3test::GameScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        graphicsSettings = "screenWidth=" + std::to_string(GetParam().first) +
                           "\nscreenHeight=" + std::to_string(GetParam().second) + "\n";
        // The default detail level: the player's settings as a new player has them.
        openGameScreen();
        if (IsSkipped() || HasFatalFailure())
            return;
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
    }

    // The subjects of a level: every danger area of a type with a look, every creature and
    // every mechanism that shows itself (a switch that works itself unseen does not).
    static std::vector<Subject> subjectsOf(GameController* controller) {
        std::vector<Subject> subjects;
        for (BasicLink* node = controller->proxyList->firstChild; node; node = node->next) {
            A99Object* object = dynamic_cast<A99Object*>(static_cast<RenderProxy*>(node)->pOwner);
            if (!object)
                continue;
            if (DangerArea* area = dynamic_cast<DangerArea*>(object)) {
                const int type = area->getAreaType();
                if (type > DangerArea::AREA_NONE && type < DangerArea::TYPE_COUNT)
                    subjects.push_back({object, "area" + std::to_string(type), true});
                continue;
            }
            if (Switch* lever = dynamic_cast<Switch*>(object); lever && lever->bInvisible)
                continue;
            for (const auto& [label, c] : SHOWN_CLASSES)
                if (object->getRuntimeClass() == c())
                    subjects.push_back({object, label, false});
        }
        return subjects;
    }

    // Scenery: objects that only show a picture (a plain level object, a strip along the
    // ground, a picture bent along a path).
    static bool isScenery(A99Object* object) {
        return object->getRuntimeClass() == A99Object::classDescriptor() || IS_KIND_OF(object, TerrainDeco) ||
               IS_KIND_OF(object, BezierDeform);
    }

    // The strips that dress the ground in the level's season.
    static bool isSeasonGround(GameController* controller, A99Object* object) {
        TerrainDeco* deco = dynamic_cast<TerrainDeco*>(object);
        if (!deco)
            return false;
        const SeasonGround& ground = NewLevelContents::groundOf(controller->season);
        for (const char* name : {ground.tufts, ground.earth, ground.edge})
            if (static_cast<Skin*>(deco->pSkinRefQuad) == qel->resourceManager->find(name, false))
                return true;
        return false;
    }

    // Draws the view with only the objects show() accepts, and keeps the picture.
    std::unique_ptr<MemoryImageFile> drawOnly(GameController* controller, const std::function<bool(A99Object*)>& show) {
        for (BasicLink* node = controller->proxyList->firstChild; node; node = node->next) {
            RenderProxy* proxy = static_cast<RenderProxy*>(node);
            A99Object* owner = dynamic_cast<A99Object*>(proxy->pOwner);
            proxy->bOwnerHidden = !owner || !show(owner);
        }
        // Without the weather, whose flakes and leaves fall where they will over the subject.
        const uint8_t weather = controller->weatherList->inactive;
        controller->weatherList->inactive = 1;
        draw();
        controller->weatherList->inactive = weather;
        return u3test::copyPicture(picture());
    }

    // Each level in turn in a level view, its first frames played (the intro, the creatures
    // taking their places), handed to the check with its file's name ("a1.lev").
    void eachLevel(int frames, const std::function<void(GameController*, const std::string&)>& check) {
        for (int number = 0; number < 32 && !HasFatalFailure(); ++number) {
            const std::string name = levelNumberToFile(number).c_str() + 9; // "./levels/"
            SCOPED_TRACE(name);
            LevelView* view = openLevel(number);
            for (int i = 0; i < frames; ++i)
                frame(0.05);
            check(view->controller(), name);
            closeLevel(view);
        }
    }

    // How many pixels around the subject it changes with everything drawn, and with the cover
    // hidden: what shows of it, and what would show uncovered.
    std::pair<long, long> shownAndUncovered(GameController* controller, A99Object* subject,
                                            const std::function<bool(A99Object*)>& isCover) {
        const auto all = drawOnly(controller, [](A99Object*) { return true; });
        const auto without = drawOnly(controller, [&](A99Object* o) { return o != subject; });
        const auto bare = drawOnly(controller, [&](A99Object* o) { return !isCover(o); });
        const auto bareWithout = drawOnly(controller, [&](A99Object* o) { return o != subject && !isCover(o); });
        return {drawnAround(controller, subject, *without, *all).first,
                drawnAround(controller, subject, *bareWithout, *bare).first};
    }

    // The level of the number in a level view on the stack, not yet played.
    LevelView* openLevel(int number) {
        // The weather and the other looks no peer is sent draw from the C library's generator.
        std::srand(7);
        LevelView* view = new LevelView(number);
        stack->push(view);
        return view;
    }

    void closeLevel(LevelView* view) {
        view->bCloseRequested = true;
        frame(0.05);
    }

    // The level of the number in a level view, played up to where the player takes over.
    LevelView* openPlaying(int number) {
        LevelView* view = openLevel(number);
        for (int i = 0; i < 600 && view->controller()->state != GameController::STATE_PLAYING; ++i)
            frame(0.05);
        EXPECT_EQ(view->controller()->state, GameController::STATE_PLAYING);
        return view;
    }

    // The level's house set down at x as the level maker sets a house down.
    static House* setHouseDown(GameController* controller, float x) {
        House* house = static_cast<House*>(controller->findHouse());
        house->setPosition(V3(x, groundAt(controller, x) + levelgen::HOUSE_ABOVE, house->position.z));
        house->onEdited();
        return house;
    }

    // The pig standing still on the ground at x.
    static void standPigAt(GameController* controller, float x) {
        Pig* pig = static_cast<Pig*>(controller->findPig());
        pig->physPoint.position = pig->physPoint.oldPosition = V3(x, groundAt(controller, x), pig->position.z);
        pig->setGroundSegment(nullptr);
        pig->velocity = V3(0.0f, 0.0f, 0.0f);
        pig->setPosition(pig->physPoint.position + pig->physPointOffset);
    }

    // The top of the level's ground at x.
    static float groundAt(GameController* controller, float x) {
        float top = 0.0f;
        for (BasicLink* node = controller->objectList->firstChild; node; node = node->next)
            if (Terrain* terrain = dynamic_cast<Terrain*>(static_cast<QelBase*>(node))) {
                terrain->getHeightAt(x, &top, nullptr, nullptr);
                break;
            }
        return top;
    }

    // The objects the level draws, in drawing order.
    static std::vector<A99Object*> drawnObjects(GameController* controller) {
        std::vector<A99Object*> objects;
        for (BasicLink* node = controller->proxyList->firstChild; node; node = node->next)
            if (A99Object* object = dynamic_cast<A99Object*>(static_cast<RenderProxy*>(node)->pOwner))
                objects.push_back(object);
        return objects;
    }

    // The data set's name of a plain picture's frame ("trees-rigid-autumn:2"); empty for any
    // other object.
    static std::string pictureName(A99Object* object) {
        if (object->getRuntimeClass() != A99Object::classDescriptor() || !object->pSkin)
            return "";
        return qel->resourceManager->getName(object->pSkin).c_str();
    }

    void showAll(GameController* controller) {
        for (BasicLink* node = controller->proxyList->firstChild; node; node = node->next)
            static_cast<RenderProxy*>(node)->bOwnerHidden = false;
    }

    // The view centred on the point, at the level's own depth.
    static void lookAt(GameController* controller, V3 point) {
        CameraBlender* camera = static_cast<CameraBlender*>(controller->contextGame->pCamera);
        camera->jumpTo(point.x, point.y, camera->position.z);
        camera->postTick(0.0, 0.0);
    }

    // The pixels of the square around the subject's bounds (within the window) that differ from
    // the plain picture, and the square's size in pixels.
    std::pair<long, long> drawnAround(GameController* controller, A99Object* object, const MemoryImageFile& plain,
                                      const MemoryImageFile& shown) {
        const ViewRect view = controller->contextGame->pCamera->getViewRectAtDepth(0.0f);
        const float perUnit = static_cast<float>(shown.width) / (view.right - view.left);
        const float radius = std::max(object->boundsRadius, 8.0f) * perUnit;
        const int cx = shown.width / 2, cy = shown.height / 2;
        const int left = std::max(0, cx - static_cast<int>(radius)),
                  right = std::min(shown.width - 1, cx + static_cast<int>(radius));
        const int top = std::max(0, cy - static_cast<int>(radius)),
                  bottom = std::min(shown.height - 1, cy + static_cast<int>(radius));
        long drawn = 0, all = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x, ++all) {
                const size_t i = static_cast<size_t>(y) * shown.width + x;
                const uint32_t a = plain.pixels[i], b = shown.pixels[i];
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) >
                        COLOUR_TOLERANCE) {
                        ++drawn;
                        break;
                    }
            }
        return {drawn, all};
    }
};

TEST_P(LevelLooks, EveryDangerAreaCreatureAndMechanismShows) {
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::string size = std::to_string(GetParam().first);
    int subjectsSeen = 0;
    // The intro plays and the creatures take their places.
    eachLevel(20, [&](GameController* controller, const std::string& name) {
        lookAt(controller, controller->findPig()->position);
        // The views kept for a look are drawn only when pictures are kept.
        if (u3test::keepingPictures()) {
            draw();
            keep(name.substr(0, 2) + "-" + size + "-start.png");
        }

        const std::vector<Subject> subjects = subjectsOf(controller);
        for (size_t i = 0; i < subjects.size(); ++i) {
            const Subject& subject = subjects[i];
            SCOPED_TRACE(subject.label + " at " + std::to_string(static_cast<int>(subject.object->position.x)));
            lookAt(controller, subject.object->boundsCenter);
            // One tick in the new view: what only moves and draws while on screen (a waterfall's
            // stream) takes its place there.
            frame(0.05);
            const auto plain = drawOnly(controller, [&](A99Object* o) { return isSeasonGround(controller, o); });
            const auto shown = drawOnly(controller, [&](A99Object* o) {
                if (o == subject.object || isSeasonGround(controller, o))
                    return true;
                return subject.area && isScenery(o) && o->boundsIntersecting(subject.object);
            });
            const auto [drawn, all] = drawnAround(controller, subject.object, *plain, *shown);
            EXPECT_GE(drawn, std::max(LEAST_PIXELS, static_cast<long>(LEAST_SHARE * static_cast<double>(all))))
                << "nothing of the " << subject.label << " shows over the plain ground and sky (" << drawn << " of "
                << all << " pixels)";
            showAll(controller);
            if (u3test::keepingPictures()) {
                draw();
                keep(name.substr(0, 2) + "-" + size + "-" + std::to_string(i) + "-" + subject.label + ".png");
            }
            ++subjectsSeen;
        }
    });
    EXPECT_GT(subjectsSeen, 32) << "the levels hold hardly anything to look at";
}

// Leafy trees show the level's season: green crowns in spring and summer, and in autumn's
// turning crowns and winter's bare branches no summer green (firs stay green all year). A tree's
// look is the number of its frame: 0 and 2 are leafy.
TEST_P(LevelLooks, LeafyTreesShowTheSeason) {
    if (IsSkipped() || HasFatalFailure())
        return;
    int green = 0, turned = 0;
    eachLevel(5, [&](GameController* controller, const std::string&) {
        for (A99Object* tree : drawnObjects(controller)) {
            const std::string picture = pictureName(tree);
            if (picture.rfind("trees-rigid", 0) != 0 || (picture.back() - '0') % 2 != 0)
                continue;
            SCOPED_TRACE(picture + " at " + std::to_string(static_cast<int>(tree->position.x)));
            lookAt(controller, tree->boundsCenter);
            const auto plain = drawOnly(controller, [](A99Object*) { return false; });
            const auto shown = drawOnly(controller, [&](A99Object* o) { return o == tree; });
            long drawn = 0, leafGreen = 0;
            for (size_t i = 0; i < static_cast<size_t>(shown->width) * shown->height; ++i) {
                if (shown->pixels[i] == plain->pixels[i])
                    continue;
                ++drawn;
                const int r = shown->pixels[i] & 255, g = (shown->pixels[i] >> 8) & 255,
                          b = (shown->pixels[i] >> 16) & 255;
                leafGreen += g > r + 40 && g > b + 40;
            }
            ASSERT_GT(drawn, LEAST_PIXELS) << "the tree does not show";
            const double share = static_cast<double>(leafGreen) / static_cast<double>(drawn);
            if (controller->season < GameController::SEASON_AUTUMN) {
                EXPECT_GT(share, 0.3) << "a leafy tree of spring or summer without its green crown";
                ++green;
            } else {
                EXPECT_LT(share, 0.05) << "a leafy tree in summer green in season " << controller->season;
                ++turned;
            }
        }
    });
    EXPECT_GT(green, 0) << "no leafy tree in spring or summer";
    EXPECT_GT(turned, 0) << "no leafy tree in autumn or winter";
}

// A pig sunk in mud shows through it: what the pig changes of the picture with the mud over it
// is at least half of what it changes with the mud's pictures hidden. Every level with mud, the
// pig let down into the middle of its first mud pool.
TEST_P(LevelLooks, APigSunkInMudShowsThroughIt) {
    if (IsSkipped() || HasFatalFailure())
        return;
    int pools = 0;
    eachLevel(0, [&](GameController* controller, const std::string& name) {
        DangerArea* mud = nullptr;
        for (A99Object* object : drawnObjects(controller))
            if (DangerArea* area = dynamic_cast<DangerArea*>(object); area && !mud)
                if (area->getAreaType() == DangerArea::AREA_MUD)
                    mud = area;
        if (!mud)
            return;
        ++pools;
        Pig* pig = static_cast<Pig*>(controller->findPig());
        const float surface = mud->position.y + mud->pSkin->height * mud->scale.y * 0.5f;
        pig->setPosition(V3(mud->position.x, surface + pig->physPointOffset.y, pig->position.z));
        pig->onEdited();
        // Down through the mud to the pool's floor.
        for (int i = 0; i < 40; ++i)
            frame(0.05);
        lookAt(controller, pig->position);
        auto isMud = [](A99Object* o) {
            const BezierDeform* surface = dynamic_cast<BezierDeform*>(o);
            return pictureName(o) == "mud:0" ||
                   (surface && qel->resourceManager->getName(surface->pRefQuad) == UString("mud-surface:0"));
        };
        const auto [underMud, uncovered] = shownAndUncovered(controller, pig, isMud);
        EXPECT_GE(underMud * 2, uncovered) << "the pig in the mud at " << mud->position.x << " shows " << underMud
                                           << " of its " << uncovered << " pixels";
        showAll(controller);
        draw();
        keep(name.substr(0, 2) + "-" + std::to_string(GetParam().first) + "-pig-in-mud.png");
    });
    EXPECT_GT(pools, 0) << "no level holds mud";
}

// A pig that is not home is never hidden by the house: 80, 120 and 160 either side of the door
// it changes as much of the picture as with the house hidden (the house is drawn behind it), and
// at the door's middle it is home, inside, seen through the doorway with the walls hiding the
// rest of it. a1's house, set down on the meadow by the pig's start as the level maker sets a
// house down, so that open ground runs on both sides of it.
TEST_P(LevelLooks, APigThatIsNotHomeIsNeverHiddenByTheHouse) {
    if (IsSkipped() || HasFatalFailure())
        return;
    LevelView* view = openPlaying(0);
    ASSERT_FALSE(HasFailure());
    GameController* controller = view->controller();
    House* house = setHouseDown(controller, MEADOW_X);
    Pig* pig = static_cast<Pig*>(controller->findPig());
    for (float side : {-160.0f, -120.0f, -80.0f, 0.0f, 80.0f, 120.0f, 160.0f}) {
        SCOPED_TRACE("the pig " + std::to_string(static_cast<int>(side)) + " from the door");
        const float x = MEADOW_X + side;
        standPigAt(controller, x);
        // It lands, the house sees it, and the blinking of a new pig's protection is over.
        for (int i = 0; i < 40; ++i)
            frame(0.05);
        ASSERT_NEAR(pig->position.x, x, 2.0f) << "the pig does not stand where it was put";
        lookAt(controller, pig->boundsCenter);
        const auto [shown, uncovered] = shownAndUncovered(controller, pig, [&](A99Object* o) { return o == house; });
        ASSERT_GT(uncovered, LEAST_PIXELS) << "the pig is not drawn";
        if (side == 0.0f) {
            EXPECT_TRUE(house->bPigInside) << "the pig at the door is not home";
            EXPECT_LT(shown * 20, uncovered * 17)
                << "the pig at home shows " << shown << " of its " << uncovered << " pixels: the walls do not hide it";
        } else {
            EXPECT_FALSE(house->bPigInside);
            EXPECT_GE(shown * 20, uncovered * 19)
                << "the pig outside shows only " << shown << " of its " << uncovered << " pixels";
        }
        showAll(controller);
        draw();
        keep("a1-" + std::to_string(GetParam().first) + "-pig-by-house" + std::to_string(static_cast<int>(side)) +
             ".png");
    }
    closeLevel(view);
}

// An apple that lands on the house's roof out of the collecting reach is counted, with the
// shipped level and data: a1's house on the meadow, an apple let fall onto the long right slope
// by the eave, where apples kicked at the door from the right come down.
TEST_P(LevelLooks, AnAppleThatLandsOnTheRoofIsCounted) {
    if (IsSkipped() || HasFatalFailure())
        return;
    LevelView* view = openPlaying(0);
    ASSERT_FALSE(HasFailure());
    GameController* controller = view->controller();
    House* house = setHouseDown(controller, MEADOW_X);
    // The pig away from the house; the apple's foot just above the slope, whose outline runs from
    // (117, 6) to (177, -20) from the house, at -6 here.
    standPigAt(controller, MEADOW_X - 600.0f);
    const int got = controller->levelStats.applesGot;
    NetRole::setCurrent(view->level->server);
    Apple* apple = Apple::create(house->position + V3(145.0f, -4.0f, 0.0f), false);
    apple->bResting = false;
    NetRole::setCurrent(nullptr);
    const std::string size = std::to_string(GetParam().first);
    lookAt(controller, house->position + V3(100.0f, 0.0f, 0.0f));
    draw();
    keep("a1-" + size + "-apple-over-the-roof.png");
    for (int i = 0; i < 40 && controller->levelStats.applesGot == got; ++i)
        frame(0.05);
    EXPECT_EQ(controller->levelStats.applesGot, got + 1) << "the apple on the roof is not counted";
    draw();
    keep("a1-" + size + "-apple-counted-on-the-roof.png");
    closeLevel(view);
}

// Every checkpoint flower and every flower a butterfly rests on stands on the ground: the lowest
// row of the pixels it draws lies on the ground's top line under its stem, within a pixel or two.
TEST_P(LevelLooks, FlowersStandOnTheGround) {
    if (IsSkipped() || HasFatalFailure())
        return;
    int checkpoints = 0, flowers = 0;
    eachLevel(20, [&](GameController* controller, const std::string& name) {
        for (A99Object* object : drawnObjects(controller)) {
            const bool checkpoint = dynamic_cast<BendyFlower*>(object);
            if (!checkpoint && pictureName(object).rfind("flowers", 0) != 0)
                continue;
            SCOPED_TRACE(std::string(checkpoint ? "checkpoint" : "flower") + " at " +
                         std::to_string(static_cast<int>(object->position.x)));
            lookAt(controller, object->boundsCenter);
            frame(0.05);
            const auto without = drawOnly(controller, [&](A99Object* o) { return o != object; });
            const auto with = drawOnly(controller, [](A99Object*) { return true; });
            showAll(controller);
            const u3test::PixelBox box = u3test::differenceBox(*without, *with);
            ASSERT_FALSE(box.empty()) << "the flower is not drawn";
            const ViewRect view = controller->contextGame->pCamera->getViewRectAtDepth(0.0f);
            const float perUnit = static_cast<float>(with->height) / (view.top - view.bottom);
            const float stemX = (box.left + box.right) * 0.5f / perUnit + view.left;
            const float groundRow = (view.top - groundAt(controller, stemX)) * perUnit;
            EXPECT_NEAR(static_cast<float>(box.bottom), groundRow, FLOWER_ON_GROUND)
                << "the flower's foot at row " << box.bottom << ", the ground's top at row " << groundRow;
            if (checkpoint && checkpoints++ == 0) {
                draw();
                keep(name.substr(0, 2) + "-" + std::to_string(GetParam().first) + "-checkpoint.png");
            }
            flowers += !checkpoint;
        }
    });
    EXPECT_GT(checkpoints, 0) << "no level holds a checkpoint";
    EXPECT_GT(flowers, 0) << "no level holds a butterfly's flower";
}

// A sign is scenery the pig reads standing in front of it: the pig at a sign's post changes as
// much of the picture as with the sign hidden. a1's sign and a2's first.
TEST_P(LevelLooks, ThePigStandsInFrontOfASign) {
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const int number : {0, 1}) {
        const std::string name = std::string(levelNumberToFile(number).c_str() + 9).substr(0, 2); // "a1"
        SCOPED_TRACE(name);
        LevelView* view = openPlaying(number);
        GameController* controller = view->controller();
        ASSERT_EQ(controller->state, GameController::STATE_PLAYING);
        WoodSign* sign = nullptr;
        for (A99Object* object : drawnObjects(controller))
            sign = sign ? sign : dynamic_cast<WoodSign*>(object);
        ASSERT_NE(sign, nullptr);
        Pig* pig = static_cast<Pig*>(controller->findPig());
        // The pig beside the post, its face over the board.
        standPigAt(controller, sign->position.x - 40.0f);
        for (int i = 0; i < 40; ++i)
            frame(0.05);
        lookAt(controller, pig->boundsCenter);
        const auto [shown, uncovered] = shownAndUncovered(controller, pig, [&](A99Object* o) { return o == sign; });
        ASSERT_GT(uncovered, LEAST_PIXELS) << "the pig is not drawn";
        EXPECT_GE(shown * 20, uncovered * 19)
            << "the pig at the sign shows only " << shown << " of its " << uncovered << " pixels";
        showAll(controller);
        draw();
        keep(name + "-" + std::to_string(GetParam().first) + "-pig-at-sign.png");
        closeLevel(view);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LevelLooks,
                         ::testing::Values(std::make_pair(800, 600), std::make_pair(1024, 768)), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
