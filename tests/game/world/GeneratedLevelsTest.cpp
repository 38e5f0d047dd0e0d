// Every level the build generated, read out of the shipped levels archive: each keeps the level
// rules (LevelRules.h), each rule names the fault it finds, a platform worked by a switch waits
// for it, and each level starts to play without the pig falling out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GeneratedLevel.h"
#include "LevelDescriptions.h"
#include "LevelRules.h"
#include "PigReach.h"
#include "game/creatures/Bear.h"
#include "game/creatures/ChickenCameo.h"
#include "game/creatures/FishA.h"
#include "game/creatures/Frog.h"
#include "game/creatures/Snail.h"
#include "game/editor/Editor.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/BezierDeformScroll.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/DangerArea.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/Switch.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WoodSign.h"
#include "game/pig/Apple.h"
#include "game/pig/Cargo.h"
#include "game/pig/Pig.h"
#include "game/pig/WingedHat.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/TriggerHint.h"
#include "language/LevelTexts.h"
#include "object/Resources.h"
#include "render/Skin.h"

namespace {

using levelgen::Breach;

class GeneratedLevels : public gametest::GeneratedLevel {
protected:
    // The first object of the level's lists that is of the class.
    template <class T>
    T* first() {
        for (QelBase* list : {controller->objectList, controller->appleList, controller->cargoList,
                              controller->dangerAreaList, controller->pigList})
            for (QelBase* child : children(list))
                if (T* found = dynamic_cast<T*>(child))
                    return found;
        return nullptr;
    }
    // Takes the object out of the level, and its hull with it.
    static void removeWithItsHull(A99Object* object) {
        object->local_deleteHull();
        object->pendingDelete = true;
    }
    static void move(A99Object* object, float dx, float dy) {
        object->setPosition(object->position + V3(dx, dy, 0.0f));
        object->onEdited();
    }
    static std::string describe(const std::vector<Breach>& breaches) {
        std::string text;
        for (const Breach& breach : breaches)
            text += "  " + breach.rule + ": " + breach.what + "\n";
        return text;
    }
    static bool breaks(const std::vector<Breach>& breaches, const std::string& rule) {
        for (const Breach& breach : breaches)
            if (breach.rule == rule)
                return true;
        return false;
    }
};

// Every shipped level keeps every rule, and each world holds the things it brings in: what the
// generator checked as it built them holds of the files as the game reads them.
TEST_F(GeneratedLevels, EveryShippedLevelKeepsTheLevelRules) {
    const auto& levels = levelgen::levelDescriptions();
    ASSERT_EQ(levels.size(), 32u);
    std::vector<levelgen::Holdings> world;
    for (int number = 0; number < 32; ++number) {
        const std::string name = levelNumberToFile(number).c_str();
        SCOPED_TRACE(name);
        // Every resource a level names is found, or the load fails.
        load(number, true);
        if (HasFatalFailure())
            return;
        const std::vector<Breach> breaches = levelgen::validate(levels[static_cast<size_t>(number)], controller);
        EXPECT_TRUE(breaches.empty()) << describe(breaches);
        world.push_back(levelgen::holdingsOf(*controller));
        if (number % 4 == 3) {
            const std::vector<Breach> worldBreaches = levelgen::validateWorld(name[9], world);
            EXPECT_TRUE(worldBreaches.empty()) << describe(worldBreaches);
            world.clear();
        }
    }
}

// Each rule of a level's description names the fault it finds: a fault put into a copy of a
// shipped level's description breaks the rule, by name.
TEST_F(GeneratedLevels, EachRuleOfTheDescriptionNamesTheFaultItFinds) {
    using levelgen::LevelDescription;
    const struct {
        const char* level;
        const char* rule;
        std::function<void(LevelDescription&)> fault;
    } cases[] = {
        {"a1", "ground", [](LevelDescription& d) { d.ground.resize(1); }},
        {"a1", "ground", [](LevelDescription& d) { std::swap(d.ground[2], d.ground[3]); }},
        {"a1", "inside-the-ground", [](LevelDescription& d) { d.pigX = d.ground.back().x + 100.0f; }},
        {"c1", "inside-the-ground",
         [](LevelDescription& d) { d.things.push_back(levelgen::Bee{.x = 1500, .above = 100, .run = 900}); }},
        {"a1", "house-clear-of-start", [](LevelDescription& d) { d.pigX = d.houseX - 100.0f; }},
        {"f1", "apples-clear", [](LevelDescription& d) { d.apples.push_back(d.houseX + 50.0f); }},
        {"a1", "apples-asked", [](LevelDescription& d) { d.applesNeeded = 4; }},
        {"a9", "apples-asked", [](LevelDescription& d) { d.applesNeeded = 1; }},
        {"a1", "apple-helper",
         [](LevelDescription& d) { d.things.push_back(levelgen::Apple{.x = -1000, .above = 400}); }},
        {"a1", "apple-helper",
         [](LevelDescription& d) {
             d.things.push_back(levelgen::Apple{.x = -1000, .above = 400, .helper = levelgen::Helper::Springboard});
         }},
        {"a9", "sweets-clear-of-start",
         [](LevelDescription& d) { d.things.push_back(levelgen::Sweet{.x = d.pigX + 50.0f, .above = 20, .type = 1}); }},
        {"a1", "safe-start",
         [](LevelDescription& d) {
             d.things.push_back(levelgen::Pool{.liquid = levelgen::Liquid::Mud, .x = d.pigX - 100.0f, .width = 200});
         }},
        {"a1", "house-out-of-pools",
         [](LevelDescription& d) {
             d.things.push_back(
                 levelgen::Pool{.liquid = levelgen::Liquid::Water, .x = d.houseX - 300.0f, .width = 200});
         }},
        // A switch naming an id no thing carries, one naming what a switch cannot work, and two
        // things carrying one id.
        {"c1", "switches-work",
         [](LevelDescription& d) { d.things.push_back(levelgen::Lever{.x = 0, .works = "gate"}); }},
        {"c9", "switches-work",
         [](LevelDescription& d) {
             std::get<levelgen::Seesaw>(d.things[4]).id = "plank";
             d.things.push_back(levelgen::Lever{.x = -1800, .works = "plank"});
         }},
        {"c1", "switches-work",
         [](LevelDescription& d) { d.things.push_back(levelgen::Explosion{.x = 900, .id = "bridge"}); }},
        {"a3", "stage-nine-is-bonus", [](LevelDescription& d) { d.bonus = true; }},
        {"a9", "stage-nine-is-bonus", [](LevelDescription& d) { d.bonus = false; }},
        {"e2", "world-season", [](LevelDescription& d) { d.season = 3; }},
        {"a1", "par-time", [](LevelDescription& d) { d.parTime = 0.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.rule);
        const int number = numberOf(c.level);
        ASSERT_GE(number, 0);
        LevelDescription level = levelgen::levelDescriptions()[static_cast<size_t>(number)];
        EXPECT_TRUE(levelgen::validate(level).empty()) << "the level breaks a rule before the fault";
        c.fault(level);
        const std::vector<Breach> breaches = levelgen::validate(level);
        EXPECT_TRUE(breaks(breaches, c.rule)) << describe(breaches);
    }
    // Every rule of the description has its fault here.
    for (const levelgen::LevelRule& rule : levelgen::levelRules()) {
        if (rule.description) {
            EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases),
                                    [&](const auto& c) { return std::string(c.rule) == rule.name; }))
                << rule.name << " has no fault that breaks it";
        }
    }
}

// Each rule of the level as built names the fault it finds: a fault put into a shipped level as
// it is loaded breaks the rule, by name.
TEST_F(GeneratedLevels, EachRuleOfTheBuiltLevelNamesTheFaultItFinds) {
    const struct {
        const char* level;
        const char* rule;
        std::function<void()> fault;
    } cases[] = {
        {"a1", "terrain-at-origin", [this] { move(terrain(), 10.0f, 0.0f); }},
        {"a1", "named-for-its-file", [this] { dynamic_cast<Editor*>(controller->editor)->levelName = "a2"; }},
        // (An edited pig put into the ground comes up onto it: the fault goes past the editor.)
        {"a1", "pig-and-house-stand",
         [this] { static_cast<Pig*>(controller->findPig())->physPoint.position.y -= 200.0f; }},
        {"a1", "pig-and-house-stand", [this] { move(controller->findHouse(), 0.0f, 100.0f); }},
        {"a1", "apples-counted", [this] { controller->applesNeeded = 9; }},
        {"a1", "apples-served", [this] { move(first<Apple>(), 0.0f, 600.0f); }},
        {"a1", "apples-served", [this] { move(first<Apple>(), 0.0f, -300.0f); }},
        {"b2", "safe-start-built",
         [this] {
             DangerArea* mud = first<DangerArea>();
             Pig* pig = static_cast<Pig*>(controller->findPig());
             move(pig, mud->position.x - pig->position.x, mud->position.y - pig->position.y);
         }},
        {"a1", "hints-name-texts", [this] { first<TriggerHint>()->hintTextID = "NOSUCHTEXT"; }},
        {"c1", "switches-have-targets", [this] { first<Switch>()->target1.set(nullptr); }},
        {"a1", "inside-playing-area", [this] { move(first<TriggerHint>(), 0.0f, controller->playingArea.top); }},
        {"b1", "fish-in-water", [this] { move(first<FishA>()->pPath.get(), 0.0f, 300.0f); }},
        {"b3", "stands-on-its-feet", [this] { move(first<Frog>(), 0.0f, 20.0f); }},
        // A checkpoint flower set a half of its height up, its foot in the air.
        {"c3", "stands-on-its-feet", [this] { move(first<BendyFlower>(), 0.0f, 16.0f); }},
        // The butterfly's first flower, on a stalk above the ground.
        {"f3", "stands-on-its-feet",
         [this] {
             for (QelBase* child : children(controller->objectList))
                 if (A99Object* shown = dynamic_cast<A99Object*>(child);
                     shown && shown->getRuntimeClass() == A99Object::classDescriptor() &&
                     shown->pSkin == findResourceIfAny<Skin>("flowers1:0"))
                     return move(shown, 0.0f, 10.0f);
         }},
        // The bear's walk moved to end beside where the pig starts.
        {"d2", "creatures-clear-of-start",
         [this] {
             Bear* bear = first<Bear>();
             const float end = bear->pPath->position.x + bear->pPath->evaluate(1.0f, nullptr).x;
             move(bear->pPath.get(), controller->findPig()->position.x - 100.0f - end, 0.0f);
         }},
        {"b2", "walkers-on-ground", [this] { first<Snail>()->pTerrain.set(nullptr); }},
        {"g2", "streams-on-ground",
         [this] {
             for (QelBase* child : children(controller->objectList))
                 if (BezierDeformScroll* deform = dynamic_cast<BezierDeformScroll*>(child))
                     if (deform->scrollSpeed == 0.2f)
                         return move(deform, 0.0f, 40.0f);
         }},
        {"g1", "chickens-behind-ground",
         [this] {
             for (QelBase* child : children(controller->objectList))
                 if (TerrainDeco* deco = dynamic_cast<TerrainDeco*>(child);
                     deco && deco->skinFlags & TerrainDeco::FLAG_FILL)
                     return first<ChickenCameo>()->placeProxyAfter(deco);
         }},
        // The pig put first in the drawing order, under the rail it rides.
        {"c9", "scenery-behind-pig", [this] { controller->findPig()->placeProxyBefore(nullptr); }},
        // A sign drawn over the pig reading it.
        {"a1", "scenery-behind-pig", [this] { first<WoodSign>()->placeProxyAfter(controller->findPig()); }},
        {"e3", "waterfalls-pour", [this] { move(first<Waterfall>(), 0.0f, 200.0f); }},
        {"b1", "pools-hold-their-liquid", [this] { move(first<DangerArea>(), 0.0f, 60.0f); }},
        {"b1", "pool-walls-walkable",
         [this] {
             // A step dug into the pool's floor.
             Terrain* ground = terrain();
             const float x = first<DangerArea>()->position.x;
             for (int32_t i = 0; i < ground->segments; ++i)
                 if (std::fabs(ground->sampleX(i) - x) < 100.0f)
                     ground->setHeight(i, groundAt(ground->sampleX(i)) - 200.0f, Terrain::KEEP_HEIGHT);
             ground->onEdited();
         }},
        {"c1", "drawbridges-meet-the-ground", [this] { move(first<Drawbridge>(), 0.0f, 40.0f); }},
        // b1's bank with the top of its left end's solid outline moved in, as its ends once were:
        // the end slopes from its foot where its picture stands square over it.
        {"b1", "slabs-as-drawn",
         [this] {
             for (QelBase* child : children(controller->objectList))
                 if (BezierDeform* slab = dynamic_cast<BezierDeform*>(child); slab && slab->pHull)
                     for (QelBase* node : children(&slab->pHull->vertices))
                         if (HullVertex* corner = static_cast<HullVertex*>(node); corner->vertex.y == 0.0f) {
                             corner->vertex.x += 90.0f;
                             return;
                         }
         }},
        // The winged hat put up in the sky, out of the pig's reach.
        {"d1", "within-reach", [this] { move(first<WingedHat>(), 0.0f, 1500.0f); }},
        // The stair of crates leads up to the aqueduct, and a pig that jumps down into the meadow
        // below without the umbrella stands between the stair's high side and the raised
        // drawbridge, whose lever lies beyond it: f3 as it was before its lift.
        {"f3", "no-dead-ends", [this] { removeWithItsHull(first<Platform>()); }},
        // The umbrella put down by the house, the pig walks back past the raised deck (it stops
        // the pig only from the meadow's side) into the meadow, where nothing brings the
        // umbrella back: no bear to faint at.
        {"f3", "no-dead-ends", [this] { removeWithItsHull(first<Bear>()); }},
        // The lever of the drawbridge moved across the channel it spans: the bridge stays raised
        // for a pig that comes from the start, and the apple by the house is out of its reach.
        {"c1", "within-reach", [this] { move(first<Switch>(), 900.0f, 0.0f); }},
        {"a1", "no-dead-ends",
         [this] {
             // A pit dug into the ground on the pig's way, too deep to jump out of, its floor
             // still inside the playing area (a pig that falls below it faints: no dead end).
             Terrain* ground = terrain();
             const float x = controller->findPig()->position.x + 300.0f;
             for (int32_t i = 0; i < ground->segments; ++i)
                 if (std::fabs(ground->sampleX(i) - x) < 80.0f)
                     ground->setHeight(i, groundAt(ground->sampleX(i)) - 250.0f, Terrain::KEEP_HEIGHT);
             ground->onEdited();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.rule);
        const int number = numberOf(c.level);
        ASSERT_GE(number, 0);
        load(number, true);
        if (HasFatalFailure())
            return;
        const levelgen::LevelDescription& level = levelgen::levelDescriptions()[static_cast<size_t>(number)];
        EXPECT_TRUE(levelgen::validate(level, controller).empty()) << "the level breaks a rule before the fault";
        c.fault();
        const std::vector<Breach> breaches = levelgen::validate(level, controller);
        EXPECT_TRUE(breaks(breaches, c.rule)) << describe(breaches);
    }
    // Every rule of the built level has its fault here.
    for (const levelgen::LevelRule& rule : levelgen::levelRules()) {
        if (rule.built) {
            EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases),
                                    [&](const auto& c) { return std::string(c.rule) == rule.name; }))
                << rule.name << " has no fault that breaks it";
        }
    }
}

// What a switch works stands as the level has it until the pig can get to the switch: f1's
// drawbridge lever lies behind the crates that its other lever's charge blows away, so the reach
// goes through three stages; f3 without its lift strands the pig in the meadow below the
// aqueduct, with no way on past the raised deck, and with its lift it strands it nowhere.
TEST_F(GeneratedLevels, WhatASwitchWorksOpensOnlyOnceThePigGetsToTheSwitch) {
    load(numberOf("f1"), false);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(levelgen::PigReach(*controller).stageCount(), 3);

    // The meadow's floor between the stair's high side (at -2188) and the foot of the raised
    // deck (at 201).
    const auto inTheMeadow = [](const std::vector<V3>& places) {
        return std::count_if(places.begin(), places.end(),
                             [](const V3& p) { return p.x > -2188.0f && p.x < 201.0f && p.y < 320.0f; });
    };
    load(numberOf("f3"), false);
    if (HasFatalFailure())
        return;
    {
        const levelgen::PigReach reach(*controller);
        EXPECT_EQ(reach.stageCount(), 2);
        EXPECT_TRUE(reach.strandedPlaces().empty());
    }
    removeWithItsHull(first<Platform>());
    const std::vector<V3> stranded = levelgen::PigReach(*controller).strandedPlaces();
    EXPECT_GT(inTheMeadow(stranded), 100) << "the meadow is no dead end without the lift";
    EXPECT_EQ(inTheMeadow(stranded), static_cast<long>(stranded.size())) << "a dead end outside the meadow";
}

// A world that lacks what it brings in breaks its rule, naming what it lacks.
TEST_F(GeneratedLevels, AWorldWithoutItsThingsBreaksItsRule) {
    const std::vector<Breach> breaches = levelgen::validateWorld('b', {{"BasketA", "Compass", "BendyFlower"}});
    ASSERT_TRUE(breaks(breaches, "world-holds-its-things")) << describe(breaches);
    std::string lacks;
    for (const Breach& breach : breaches)
        lacks += breach.what + ";";
    EXPECT_NE(lacks.find("DangerArea:2"), std::string::npos) << lacks;
    EXPECT_NE(lacks.find("TriggerSecret"), std::string::npos) << lacks;
    EXPECT_EQ(lacks.find("Compass"), std::string::npos) << lacks;
}

// A platform that a switch works waits at the start of its path until the switch is used, and
// then sets off: one already on its way would make its switch seem to do nothing.
TEST_F(GeneratedLevels, APlatformWorkedByASwitchWaitsForIt) {
    constexpr double STEP = 1.0 / 60.0;
    auto play = [&](double seconds) {
        engine.setFrameDelta(STEP);
        for (int i = 0; i < static_cast<int>(seconds / STEP); ++i) {
            ++engine->frameCounter;
            clock.advanceSeconds(STEP);
            server->tick(0.0, STEP);
            NetRole::setCurrent(server);
        }
    };
    int switched = 0;
    for (int number = 0; number < 32; ++number) {
        SCOPED_TRACE(levelNumberToFile(number).c_str());
        load(number, false);
        if (HasFatalFailure())
            return;
        std::vector<std::pair<Platform*, V3>> platforms;
        for (QelBase* child : children(controller->objectList))
            if (Switch* lever = dynamic_cast<Switch*>(child))
                if (Platform* platform = dynamic_cast<Platform*>(lever->target1.get()))
                    platforms.push_back({platform, platform->position});
        if (platforms.empty())
            continue;
        switched += static_cast<int>(platforms.size());
        play(3.0);
        for (const auto& [platform, start] : platforms) {
            EXPECT_EQ(platform->position, start) << "the platform at " << start.x << " sets off on its own";
            platform->onSwitch();
        }
        play(3.0);
        for (const auto& [platform, start] : platforms)
            EXPECT_GT((platform->position - start).length(), 20.0f)
                << "the platform at " << start.x << " stays put when its switch is used";
    }
    EXPECT_GT(switched, 0) << "no level holds a platform worked by a switch";
}

// The pig meets everything with the one point at its feet; its head and hat reach 72 above it.
// Jumping under e1's shelf (its underside at 440) it stops with its head under the shelf
// instead of inside it; an apple, a point at its foot too, thrown up there rises until its body,
// 32 high, meets the shelf's underside, not into the shelf.
TEST_F(GeneratedLevels, ThePigsHeadStaysUnderASlabAndAnAppleMeetsTheSlab) {
    constexpr double STEP = 1.0 / 60.0;
    constexpr float HEAD = 72.0f, APPLE_BODY = 32.0f, UNDERSIDE = 440.0f, X = 2490.0f;
    load(numberOf("e1"), false);
    if (HasFatalFailure())
        return;
    // The thing from its ground at X thrown straight up, the level playing for a second: the
    // highest it gets.
    const auto highest = [&](PhysicsObject* thing, float speed) {
        thing->setGroundSegment(nullptr);
        thing->physPoint.position = thing->physPoint.oldPosition = V3(X, groundAt(X) + 1.0f, 0.0f);
        thing->velocity = V3(0.0f, speed, 0.0f);
        float most = -1e9f;
        engine.setFrameDelta(STEP);
        for (int i = 0; i < 60; ++i) {
            ++engine->frameCounter;
            clock.advanceSeconds(STEP);
            server->tick(0.0, STEP);
            NetRole::setCurrent(server);
            most = std::max(most, thing->physPoint.position.y);
        }
        return most;
    };

    const float head = highest(static_cast<Pig*>(controller->findPig()), Pig::movementFor(0).jumpSpeed) + HEAD;
    EXPECT_LE(head, UNDERSIDE + 1.0f) << "the pig's head goes into the shelf";
    EXPECT_GT(head, UNDERSIDE - 20.0f) << "the pig stops short of the shelf";

    Apple* apple = first<Apple>();
    ASSERT_NE(apple, nullptr);
    apple->bResting = false;
    apple->bHasLanded = true;
    const float top = highest(apple, 900.0f) + APPLE_BODY;
    EXPECT_LE(top, UNDERSIDE + 1.0f) << "the apple goes into the shelf";
    EXPECT_GT(top, UNDERSIDE - 10.0f) << "the apple stops short of the shelf";
}

// The pig's drawn head stays out of a crate's side and a slab's end: walking into e2's crate
// stall its feet still reach the crate (what it meets is unchanged) while its snout is drawn at
// the crate's side, not in it; jumping up beside the end of e1's low slab, its snout passes the
// slab's end outside it. In open ground it is drawn on its feet. The winged hat it wears stays
// out of a slab it jumps under.
TEST_F(GeneratedLevels, ThePigsHeadAndHatAreDrawnOutsideCratesAndSlabs) {
    constexpr double STEP = 1.0 / 60.0;
    // The snout is drawn as an ellipse 12 wide and 16 high, 1 above the body's centre, its tip
    // at the front edge of the body's picture; how far ahead it reaches at a height dy off its
    // centre.
    constexpr float SNOUT_HALF_WIDTH = 6.0f, SNOUT_HALF_HEIGHT = 8.0f, SNOUT_LIFT = 1.0f;
    const auto snoutTip = [&](Pig* pig, float dy) {
        const float across = 1.0f - (dy / SNOUT_HALF_HEIGHT) * (dy / SNOUT_HALF_HEIGHT);
        const float ahead = pig->pSkin->width * 0.5f - SNOUT_HALF_WIDTH * (1.0f - std::sqrt(std::max(across, 0.0f)));
        return pig->position.x + pig->drawnOffset().x + static_cast<float>(pig->facing) * ahead;
    };
    const auto tick = [&] {
        engine.setFrameDelta(STEP);
        ++engine->frameCounter;
        clock.advanceSeconds(STEP);
        server->tick(0.0, STEP);
        NetRole::setCurrent(server);
    };
    const auto place = [&](Pig* pig, float x, V3 velocity) {
        pig->setGroundSegment(nullptr);
        pig->physPoint.position = pig->physPoint.oldPosition = V3(x, groundAt(x) + 1.0f, 0.0f);
        pig->velocity = velocity;
        pig->facing = 1;
    };
    const float walk = Pig::movementFor(0).maxSpeed, jump = Pig::movementFor(0).jumpSpeed;

    // e2's stall: a crate stack whose left side stands at 292.
    constexpr float CRATE_SIDE = 292.0f;
    load(numberOf("e2"), false);
    if (HasFatalFailure())
        return;
    Pig* pig = static_cast<Pig*>(controller->findPig());
    place(pig, CRATE_SIDE - 150.0f, V3(walk, 0.0f, 0.0f));
    for (int i = 0; i < 60; ++i) {
        pig->velocity.x = walk;
        tick();
        EXPECT_LE(snoutTip(pig, 0.0f), CRATE_SIDE + 1.0f) << "the snout is drawn inside the crate at frame " << i;
    }
    EXPECT_GT(pig->physPoint.position.x, CRATE_SIDE - 2.0f) << "the feet no longer reach the crate";
    EXPECT_LT(pig->drawnOffset().x, -30.0f) << "the pig is not drawn standing off the crate";

    // e1's low slab: its left end stands upright at 2190 from 363 up to 395, over open ground.
    constexpr float SLAB_END = 2190.0f, SLAB_BOTTOM = 363.0f, SLAB_TOP = 395.0f;
    load(numberOf("e1"), false);
    if (HasFatalFailure())
        return;
    pig = static_cast<Pig*>(controller->findPig());
    place(pig, 1000.0f, V3(0.0f, 0.0f, 0.0f));
    tick();
    EXPECT_EQ(pig->drawnOffset().x, 0.0f) << "the pig is drawn off its feet in open ground";
    place(pig, SLAB_END - 20.0f, V3(0.0f, jump, 0.0f));
    int passing = 0;
    for (int i = 0; i < 40; ++i) {
        tick();
        // The snout's height nearest the slab's end.
        const float snout = pig->position.y + SNOUT_LIFT;
        const float dy = std::clamp(snout, SLAB_BOTTOM, SLAB_TOP) - snout;
        if (std::fabs(dy) >= SNOUT_HALF_HEIGHT)
            continue;
        ++passing;
        EXPECT_LE(snoutTip(pig, dy), SLAB_END + 1.0f) << "the snout is drawn inside the slab's end at frame " << i;
    }
    EXPECT_GT(passing, 0) << "the jump never brings the snout level with the slab's end";

    // The winged hat the pig wears reaches above its head: jumping under e1's shelf (its
    // underside at 440) it is drawn pressed down under the shelf, not into it.
    constexpr float UNDERSIDE = 440.0f, UNDER_SHELF = 2490.0f;
    WingedHat* hat = first<WingedHat>();
    ASSERT_NE(hat, nullptr);
    place(pig, UNDER_SHELF, V3(0.0f, 0.0f, 0.0f));
    // Taken up as the pig takes it when it stands on it.
    pig->pCarried.set(hat);
    Cargo::setCarriedBy(hat, pig);
    pig->bHasMagicHat = true;
    for (int i = 0; i < 60; ++i)
        tick();
    const float worn = hat->position.y + WingedHat::CROWN - pig->physPoint.position.y;
    EXPECT_GT(worn, 72.0f) << "the hat's crown stands no higher than the pig's head";
    place(pig, UNDER_SHELF, V3(0.0f, jump, 0.0f));
    float highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        tick();
        highest = std::max(highest, hat->position.y + hat->drawnOffset().y + WingedHat::CROWN);
    }
    EXPECT_LE(highest, UNDERSIDE + 1.0f) << "the hat is drawn inside the shelf";
    EXPECT_GT(highest, UNDERSIDE - 10.0f) << "the hat is drawn pressed down short of the shelf";
}

// Each level through the level screen, as the valley map starts it: it loads, runs its intro
// into play and the pig stands on its feet; a normal level has its piglets, a bonus level its
// sweets and none.
TEST_F(GeneratedLevels, EveryLevelPlaysThroughTheLevelScreen) {
    for (int number = 0; number < 32; ++number) {
        SCOPED_TRACE(levelNumberToFile(number).c_str());
        const bool bonus = number % 4 == 3;
        {
            ContextLevelManager screen(number);
            ASSERT_NE(screen.server, nullptr);
            GameController* gc = static_cast<MyRootObject*>(screen.server->root)->gameController;
            engine->currentContext = gc->contextGame;
            for (int i = 0; i < 400 && gc->state != GameController::STATE_PLAYING; ++i) {
                engine->frameCounter++;
                clock.advanceSeconds(FRAME);
                screen.tick(0.0, FRAME);
            }
            ASSERT_EQ(gc->state, GameController::STATE_PLAYING);
            for (int i = 0; i < 200; ++i) {
                engine->frameCounter++;
                clock.advanceSeconds(FRAME);
                screen.tick(0.0, FRAME);
            }
            EXPECT_FALSE(screen.bCloseRequested);
            Pig* pig = static_cast<Pig*>(gc->findPig());
            EXPECT_EQ(pig->state, Pig::STATE_PLAYING) << "the pig fainted";
            float top = 0.0f;
            for (QelBase* child : children(gc->objectList))
                if (Terrain* t = dynamic_cast<Terrain*>(child))
                    t->getHeightAt(pig->physPoint.position.x, &top, nullptr, nullptr);
            EXPECT_NEAR(pig->physPoint.position.y, top, 5.0f) << "the pig does not stand on the ground";
            EXPECT_EQ(children(gc->pigletList).empty(), bonus);
            if (bonus) {
                EXPECT_FALSE(children(gc->sweetList).empty()) << "a bonus level without sweets";
            }
            engine->currentContext = nullptr;
        }
        NetRole::setCurrent(server);
        engine->currentContext = controller->contextGame;
    }
}

} // namespace
