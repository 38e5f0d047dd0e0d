// Every level the build generated, read out of the shipped levels archive: each loads, is a
// sound level (the pig above the ground, the house on it, the apples reachable and enough of
// them, everything inside the playing area, bonus levels against the clock), and starts to
// play without the pig falling out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GeneratedLevel.h"
#include "game/creatures/Bear.h"
#include "game/editor/Editor.h"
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
#include "game/geometry/BezierDeformScroll.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/TerrainDeco.h"
#include "game/world/RenderProxy.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/mechanisms/Explodable.h"
#include "game/mechanisms/ExplodableCenter.h"
#include "game/mechanisms/Geyser.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/Rotator.h"
#include "game/mechanisms/Seesaw.h"
#include "game/mechanisms/Springboard.h"
#include "game/mechanisms/Switch.h"
#include "game/mechanisms/Telescope.h"
#include "game/mechanisms/TriggerSecret.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WoodSign.h"
#include "game/pig/BasketA.h"
#include "game/pig/Compass.h"
#include "game/pig/Sweet.h"
#include "game/pig/SweetPath.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/screens/TriggerHint.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "game/mechanisms/DangerArea.h"
#include "game/mechanisms/Switch.h"
#include "game/pig/Apple.h"
#include "game/pig/Pig.h"
#include "game/pig/Sweet.h"
#include "game/pig/SweetPath.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/TriggerHint.h"
#include "language/Language.h"
#include "language/LevelTexts.h"
#include "object/RuntimeClass.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

// The classes the checks below name, by the names they are known by.
const std::pair<const char*, RuntimeClass* (*)()> CLASS_LABELS[] = {
    {"TriggerHint", TriggerHint::classDescriptor},
    {"WoodSign", WoodSign::classDescriptor},
    {"SweetPath", SweetPath::classDescriptor},
    {"Sweet", Sweet::classDescriptor},
    {"BasketA", BasketA::classDescriptor},
    {"Compass", Compass::classDescriptor},
    {"BendyFlower", BendyFlower::classDescriptor},
    {"TriggerSecret", TriggerSecret::classDescriptor},
    {"Switch", Switch::classDescriptor},
    {"Platform", Platform::classDescriptor},
    {"Rotator", Rotator::classDescriptor},
    {"Seesaw", Seesaw::classDescriptor},
    {"Bee", Bee::classDescriptor},
    {"Snail", Snail::classDescriptor},
    {"Springboard", Springboard::classDescriptor},
    {"Telescope", Telescope::classDescriptor},
    {"Hedgehog", Hedgehog::classDescriptor},
    {"Worm", Worm::classDescriptor},
    {"Frog", Frog::classDescriptor},
    {"Geyser", Geyser::classDescriptor},
    {"WingedHat", WingedHat::classDescriptor},
    {"Rabbit", Rabbit::classDescriptor},
    {"Horse", Horse::classDescriptor},
    {"FishA", FishA::classDescriptor},
    {"Waterfall", Waterfall::classDescriptor},
    {"Drawbridge", Drawbridge::classDescriptor},
    {"ExplodableCenter", ExplodableCenter::classDescriptor},
    {"Explodable", Explodable::classDescriptor},
    {"Umbrella", Umbrella::classDescriptor},
    {"Bear", Bear::classDescriptor},
    {"Butterfly", Butterfly::classDescriptor},
    {"BezierDeformScroll", BezierDeformScroll::classDescriptor},
    {"ChickenCameo", ChickenCameo::classDescriptor},
};

class GeneratedLevels : public gametest::GeneratedLevel {
protected:
    // The highest ground a pig can stand on under the point: the terrain, or the top of a hull
    // (a slab of earth, a stack of crates) that lies below the point there.
    float standingAt(float x, float y) {
        float best = groundAt(x);
        for (QelBase* child : children(controller->hullList)) {
            Hull* hull = static_cast<Hull*>(child);
            A99Object* owner = hull->pRef.get();
            if (!owner || hull->hullType != Hull::HULL_SOLID || hull->bPigOnly)
                continue;
            for (BasicLink* node = hull->segments.firstChild; node; node = node->next) {
                HullSegment* segment = static_cast<HullSegment*>(static_cast<QelBase*>(node));
                if (!segment->v1.get() || !segment->v2.get() || segment->isSteep())
                    continue;
                const V3 a = owner->local2world(segment->v1.get()->vertex);
                const V3 b = owner->local2world(segment->v2.get()->vertex);
                if (b.x <= a.x || x < a.x || x > b.x)
                    continue;
                const float top = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
                if (top < y)
                    best = std::max(best, top);
            }
        }
        return best;
    }

    // The level objects of every list that holds placed things.
    std::vector<A99Object*> levelObjects() {
        std::vector<A99Object*> result;
        for (QelBase* list : {controller->objectList, controller->pigList, controller->houseList, controller->appleList,
                              controller->cargoList, controller->sweetList, controller->dangerAreaList,
                              controller->secretList, controller->explodableList})
            for (QelBase* child : children(list))
                result.push_back(static_cast<A99Object*>(child));
        return result;
    }
    // The names of the classes the level holds, a danger area also as "DangerArea:<type>".
    std::set<std::string> classesHeld() {
        std::set<std::string> names;
        for (A99Object* object : levelObjects()) {
            for (const auto& [label, c] : CLASS_LABELS)
                if (object->getRuntimeClass() == c())
                    names.insert(label);
            if (DangerArea* area = dynamic_cast<DangerArea*>(object))
                names.insert("DangerArea:" + std::to_string(area->getAreaType()));
        }
        return names;
    }
};

// What brings the pig up to an apple hanging out of its jump: it must stand within this of the
// apple.
RuntimeClass* (*const SERVING_CLASSES[])() = {Springboard::classDescriptor, Platform::classDescriptor,
                                              Seesaw::classDescriptor, WingedHat::classDescriptor};
constexpr float SERVING_DISTANCE = 600.0f;
constexpr float REACH = 230.0f;

// The things each world brings in, and what the last world gathers from the others.
const std::map<char, std::vector<std::string>> WORLD_MECHANICS = {
    {'a', {"TriggerHint", "WoodSign", "SweetPath", "Sweet"}},
    {'b', {"BasketA", "Compass", "BendyFlower", "DangerArea:2", "DangerArea:3", "TriggerSecret"}},
    {'c', {"Switch", "Platform", "Rotator", "Seesaw", "Bee", "Snail"}},
    {'d', {"Springboard", "Telescope", "Hedgehog", "Worm", "Frog"}},
    {'e', {"Geyser", "WingedHat", "Rabbit", "Horse", "FishA", "Waterfall"}},
    {'f', {"Drawbridge", "ExplodableCenter", "Explodable", "Umbrella", "Bear", "Butterfly"}},
    {'g', {"DangerArea:1", "DangerArea:4", "DangerArea:5", "BezierDeformScroll", "ChickenCameo"}},
    {'h',
     {"BasketA", "Compass", "Platform", "Rotator", "Seesaw", "Springboard", "Telescope", "Geyser", "WingedHat",
      "Drawbridge", "ExplodableCenter", "Umbrella", "DangerArea:1", "DangerArea:4", "DangerArea:5", "ChickenCameo"}},
};

TEST_F(GeneratedLevels, EveryLevelIsSoundAsSaved) {
    std::map<char, std::set<std::string>> worldHolds;
    for (int number = 0; number < 32; ++number) {
        const std::string name = levelNumberToFile(number).c_str();
        SCOPED_TRACE(name);
        // Every resource a level names is found, or the load fails.
        load(number, true);
        if (HasFatalFailure())
            return;
        ASSERT_NE(terrain(), nullptr);
        EXPECT_EQ(terrain()->position, V3(0.0f, 0.0f, 0.0f)) << "the terrain left the origin";
        EXPECT_EQ(terrain()->rotation, V3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(terrain()->scale, V3(1.0f, 1.0f, 1.0f));
        const Editor* editor = dynamic_cast<const Editor*>(controller->editor);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(std::string(editor->levelName.c_str()), std::filesystem::path(name).stem().string())
            << "a designer's save would not go back to the level's own file";
        const bool bonus = number % 4 == 3;
        EXPECT_EQ(controller->bBonusLevel, bonus);
        EXPECT_EQ(static_cast<int>(controller->season), number / 8);
        EXPECT_GT(controller->parTime, 0.0);

        Pig* pig = dynamic_cast<Pig*>(controller->findPig());
        ASSERT_NE(pig, nullptr);
        EXPECT_GT(pig->physPoint.position.y, groundAt(pig->physPoint.position.x)) << "the pig starts in the ground";
        A99Object* house = controller->findHouse();
        ASSERT_NE(house, nullptr);
        EXPECT_NEAR(house->position.y - 35.0f, groundAt(house->position.x), 25.0f) << "the house does not stand";

        const std::vector<QelBase*> apples = children(controller->appleList);
        if (bonus) {
            EXPECT_EQ(controller->applesNeeded, 0);
            EXPECT_TRUE(apples.empty());
            int sweets = static_cast<int>(children(controller->sweetList).size());
            for (QelBase* child : children(controller->objectList))
                if (SweetPath* row = dynamic_cast<SweetPath*>(child))
                    sweets += row->sweetInstances;
            EXPECT_GT(sweets, 0) << "a bonus level without sweets";
        } else {
            EXPECT_GE(controller->applesNeeded, 1);
            EXPECT_LE(controller->applesNeeded, static_cast<int>(apples.size()));
        }
        const std::vector<A99Object*> objects = levelObjects();
        for (QelBase* child : apples) {
            const V3 p = static_cast<Apple*>(child)->physPoint.position;
            EXPECT_GE(p.y, groundAt(p.x)) << "an apple at " << p.x << " lies in the ground";
            if (p.y - standingAt(p.x, p.y) <= REACH)
                continue;
            const bool served = std::any_of(objects.begin(), objects.end(), [&](A99Object* helper) {
                return std::fabs(helper->position.x - p.x) <= SERVING_DISTANCE &&
                       std::any_of(std::begin(SERVING_CLASSES), std::end(SERVING_CLASSES),
                                   [&](auto c) { return helper->getRuntimeClass()->isKindOf(c()); });
            });
            EXPECT_TRUE(served) << "an apple at " << p.x << " hangs out of reach with nothing to bring the pig up";
        }

        // Nothing the pig must fetch, nor the pig, starts where it would spoil or faint.
        for (QelBase* child : children(controller->dangerAreaList)) {
            DangerArea* area = static_cast<DangerArea*>(child);
            if (area->getAreaType() < DangerArea::AREA_MUD)
                continue;
            std::vector<A99Object*> starters = {pig};
            for (QelBase* list : {controller->appleList, controller->cargoList})
                for (QelBase* c : children(list))
                    starters.push_back(static_cast<A99Object*>(c));
            for (A99Object* starter : starters)
                EXPECT_FALSE(area->containsObject(starter))
                    << "something at " << starter->position.x << " starts in a danger area of type "
                    << area->getAreaType();
        }

        for (QelBase* child : children(controller->objectList)) {
            if (TriggerHint* hint = dynamic_cast<TriggerHint*>(child)) {
                EXPECT_STRNE(engine->language->getTextByString(hint->hintTextID.c_str(), false), "")
                    << "a hint names the unknown text " << hint->hintTextID.c_str();
                if (!hint->hintTitleID.empty()) {
                    EXPECT_STRNE(engine->language->getTextByString(hint->hintTitleID.c_str(), false), "");
                }
            }
            if (Switch* lever = dynamic_cast<Switch*>(child)) {
                EXPECT_NE(lever->target1.get(), nullptr) << "a switch works nothing";
                if (lever->bAutomatic) {
                    EXPECT_TRUE(lever->bOnceOnly) << "an automatic switch would work again";
                }
            }
        }

        const GameController::PlayingArea& area = controller->playingArea;
        EXPECT_LT(area.left, area.right);
        EXPECT_GT(area.top, area.bottom);
        for (A99Object* object : objects) {
            const V3 p = object->position;
            EXPECT_TRUE(p.x >= area.left && p.x <= area.right && p.y > area.bottom && p.y < area.top)
                << "an object at (" << p.x << ", " << p.y << ") lies outside the playing area";
        }
        const std::set<std::string> held = classesHeld();
        worldHolds[name[9]].insert(held.begin(), held.end());
    }
    for (const auto& [world, wanted] : WORLD_MECHANICS)
        for (const std::string& c : wanted)
            EXPECT_EQ(worldHolds[world].count(c), 1u) << "world " << world << " holds no " << c;
}

// How things sit in every level: a fish swims in water along all of its way; the horse, the
// rabbit and the frog stand level on the ground under both sides of their feet, and a
// springboard's base floats nowhere; a walker on the ground follows it; a pool holds its liquid,
// its banks at both ends reaching the surface and its walls no steeper than a pig can walk out
// of; a stream starts and ends on the ground; a chicken is drawn behind the ground it ducks into;
// the scenery the pig passes (a tree, a platform's rail, a waterfall) is drawn behind the pig; a
// waterfall pours from its lip on the ground or a boulder into water, in a stream narrower than
// the pig.
TEST_F(GeneratedLevels, EverythingSitsWhereItBelongs) {
    for (int number = 0; number < 32; ++number) {
        SCOPED_TRACE(levelNumberToFile(number).c_str());
        load(number, true);
        if (HasFatalFailure())
            return;
        std::vector<DangerArea*> areas;
        for (QelBase* child : children(controller->dangerAreaList))
            areas.push_back(static_cast<DangerArea*>(child));
        auto inWater = [&](V3 p) {
            return std::any_of(areas.begin(), areas.end(), [&](DangerArea* area) {
                return area->getAreaType() == DangerArea::AREA_WATER && area->containsPoint(p);
            });
        };
        // The picture's base, a quarter of its width either side of its middle, above the ground.
        auto baseAboveGround = [&](A99Object* o, float side) {
            const V3 p = o->local2world(V3(side * o->pSkin->width * 0.25f - o->pSkin->origin.x,
                                           -o->pSkin->height * 0.5f - o->pSkin->origin.y, 0.0f));
            return p.y - groundAt(p.x);
        };
        A99Object* earth = nullptr;
        for (QelBase* child : children(controller->objectList))
            if (TerrainDeco* deco = dynamic_cast<TerrainDeco*>(child); deco && !earth)
                if (deco->skinFlags & TerrainDeco::FLAG_FILL)
                    earth = deco;
        ASSERT_NE(earth, nullptr);
        A99Object* pig = controller->findPig();
        ASSERT_NE(pig, nullptr);
        const Skin* splash = static_cast<Skin*>(resources->find("splash:0", false));
        ASSERT_NE(splash, nullptr);
        auto drawnBefore = [&](A99Object* a, A99Object* b) {
            for (QelBase* proxy : children(controller->proxyList)) {
                if (static_cast<RenderProxy*>(proxy)->pOwner == a)
                    return true;
                if (static_cast<RenderProxy*>(proxy)->pOwner == b)
                    return false;
            }
            return false;
        };

        for (A99Object* object : levelObjects()) {
            const std::string at = " at " + std::to_string(static_cast<int>(object->position.x));
            if (IS_KIND_OF(object, FishA) || IS_KIND_OF(object, FishB)) {
                PathFollower* fish = static_cast<PathFollower*>(object);
                BezierPath* path = fish->pPath.get();
                ASSERT_NE(path, nullptr);
                // The whole body, nose to tail and belly to back, stays in the water all the way:
                // near a pool's sloping bank the earth rises into the water below the surface.
                const float halfLength = object->pSkin->width * std::fabs(object->scale.x) * 0.5f;
                const float halfHeight = object->pSkin->height * std::fabs(object->scale.y) * 0.5f;
                for (float alpha : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                    const V3 p = path->position + path->evaluate(alpha, nullptr);
                    EXPECT_TRUE(inWater(p) && inWater(p + V3(0.0f, halfHeight, 0.0f)))
                        << "a fish" << at << " swims out of water";
                    for (float side : {-1.0f, 0.0f, 1.0f})
                        EXPECT_LE(groundAt(p.x + side * halfLength), p.y - halfHeight)
                            << "a fish" << at << " swims into the earth at " << p.x + side * halfLength << ", "
                            << p.y - halfHeight;
                }
            }
            if (IS_KIND_OF(object, Horse) || IS_KIND_OF(object, Rabbit) || IS_KIND_OF(object, Frog) ||
                IS_KIND_OF(object, Springboard)) {
                const float left = baseAboveGround(object, -1.0f), right = baseAboveGround(object, 1.0f);
                EXPECT_LE(std::max(left, right), 4.0f) << object->getRuntimeClass()->name << at << " floats";
                if (!IS_KIND_OF(object, Springboard)) {
                    EXPECT_NEAR(left, right, 6.0f) << object->getRuntimeClass()->name << at << " stands askew";
                }
            }
            if (IS_KIND_OF(object, Snail) || IS_KIND_OF(object, Hedgehog) || IS_KIND_OF(object, Worm) ||
                IS_KIND_OF(object, Bear)) {
                EXPECT_EQ(static_cast<PathFollower*>(object)->pTerrain.get(), terrain())
                    << "a walker" << at << " does not follow the ground";
            }
            if (BezierDeform* stream = dynamic_cast<BezierDeform*>(object);
                stream && static_cast<Skin*>(stream->pRefQuad) == resources->find("water-shallow:0", false)) {
                for (float alpha : {0.0f, 1.0f}) {
                    const V3 end = stream->position + stream->evaluate(alpha, nullptr);
                    EXPECT_NEAR(end.y, groundAt(end.x), 8.0f) << "a stream" << at << " leaves the ground";
                }
            }
            if (IS_KIND_OF(object, ChickenCameo)) {
                EXPECT_TRUE(drawnBefore(object, earth)) << "a chicken" << at << " is drawn over the ground";
            }
            const std::string picture = object->getRuntimeClass() == A99Object::classDescriptor() && object->pSkin
                                            ? resources->getName(object->pSkin).c_str()
                                            : "";
            for (const char* passed : {"trees-rigid", "platform:1"})
                if (picture.rfind(passed, 0) == 0) {
                    EXPECT_TRUE(drawnBefore(object, pig)) << picture << at << " is drawn over the pig";
                }
            if (Waterfall* fall = dynamic_cast<Waterfall*>(object)) {
                EXPECT_TRUE(drawnBefore(fall, pig)) << "a waterfall" << at << " is drawn over the pig";
                const V3 lip = fall->position + fall->evaluate(0.0f, nullptr);
                const V3 foot = fall->position + fall->evaluate(1.0f, nullptr);
                // On the ground or on a boulder, or in it: not above everything there.
                EXPECT_LE(lip.y, standingAt(lip.x, lip.y + 1000.0f) + 4.0f)
                    << "a waterfall" << at << " starts in the air";
                EXPECT_GE(lip.y, groundAt(lip.x)) << "a waterfall" << at << " starts in the ground";
                EXPECT_TRUE(inWater(foot) && foot.y > groundAt(foot.x))
                    << "a waterfall" << at << " ends out of water, at " << foot.x << ", " << foot.y;
                // The band at its widest, and a drop's size across the stream (it lies along it).
                const float drop = splash->height * fall->particleScale;
                EXPECT_LT(std::max(fall->startWidth, fall->endWidth) + drop, pig->pSkin->width)
                    << "a waterfall" << at << " is wider than the pig";
            }
        }
        for (DangerArea* area : areas) {
            const int type = area->getAreaType();
            if (type != DangerArea::AREA_WATER && type != DangerArea::AREA_MUD && type != DangerArea::AREA_ACID)
                continue;
            // The area spans the pool from its floor up to the surface.
            const float halfWidth = area->pSkin->width * area->scale.x * 0.5f;
            const float top = area->position.y + area->pSkin->height * area->scale.y * 0.5f;
            const std::string at = " at " + std::to_string(static_cast<int>(area->position.x));
            EXPECT_GE(groundAt(area->position.x - halfWidth), top - 4.0f) << "a pool" << at << " spills on the left";
            EXPECT_GE(groundAt(area->position.x + halfWidth), top - 4.0f) << "a pool" << at << " spills on the right";
            EXPECT_LT(groundAt(area->position.x), top - 16.0f) << "a pool" << at << " holds no liquid";
            // A pig that only walks gets out of it either way: from the pool's lowest point the
            // ground climbs to the banks nowhere steeper than the pig can walk.
            constexpr float STEP = 4.0f, WALKABLE = 1.0f;
            float lowest = area->position.x;
            for (float x = area->position.x - halfWidth; x <= area->position.x + halfWidth; x += STEP)
                if (groundAt(x) < groundAt(lowest))
                    lowest = x;
            for (float way : {-1.0f, 1.0f}) {
                float steepest = 0.0f;
                for (float x = lowest; groundAt(x) < top && std::fabs(x - lowest) <= 2.0f * halfWidth; x += way * STEP)
                    steepest = std::max(steepest, (groundAt(x + way * STEP) - groundAt(x)) / STEP);
                EXPECT_LE(steepest, WALKABLE) << "a pool" << at << " has a wall too steep to walk out of on the "
                                              << (way < 0.0f ? "left" : "right") << " (" << steepest << ")";
            }
        }
    }
}

// A lowered drawbridge is a road: both ends of its deck's walking surface meet the ground, so
// that the pig walks onto it rather than under its end, and an apple rolls over it rather than
// into the ditch below. Raised, it stands up as a wall that the pig cannot walk through.
TEST_F(GeneratedLevels, ALoweredDrawbridgeMeetsTheGroundAtBothEnds) {
    int bridges = 0;
    for (int number = 0; number < 32; ++number) {
        SCOPED_TRACE(levelNumberToFile(number).c_str());
        load(number, true);
        if (HasFatalFailure())
            return;
        for (QelBase* child : children(controller->objectList)) {
            Drawbridge* bridge = dynamic_cast<Drawbridge*>(child);
            if (!bridge)
                continue;
            ++bridges;
            const std::string at = " of the bridge at " + std::to_string(static_cast<int>(bridge->position.x));
            bridge->rotation.z = bridge->angleFor(1.0f);
            bridge->updateVisuals();
            for (float side : {-1.0f, 1.0f}) {
                const V3 end = bridge->local2world(V3(side * Drawbridge::HALF_LENGTH, 0.0f, 0.0f));
                // At the ground or a little into it, never above it.
                EXPECT_LE(end.y, groundAt(end.x) + 1.0f) << (side < 0 ? "the left end" : "the right end") << at;
                EXPECT_GE(end.y, groundAt(end.x) - 8.0f) << (side < 0 ? "the left end" : "the right end") << at;
            }
            bridge->rotation.z = bridge->angleFor(0.0f);
            bridge->updateVisuals();
            const V3 a = bridge->local2world(V3(-Drawbridge::HALF_LENGTH, 0.0f, 0.0f));
            const V3 b = bridge->local2world(V3(Drawbridge::HALF_LENGTH, 0.0f, 0.0f));
            EXPECT_GT(std::max(a.y, b.y) - groundAt(bridge->position.x), 150.0f)
                << "the raised deck" << at << " stands too low to bar the way";
        }
    }
    EXPECT_GT(bridges, 0) << "no level holds a drawbridge";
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
