#include "LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "Ground.h"
#include "PigReach.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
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
#include "game/editor/Editor.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/BezierDeformScroll.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierSkin.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/DangerArea.h"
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
#include "game/pig/Apple.h"
#include "game/pig/BasketA.h"
#include "game/pig/Cargo.h"
#include "game/pig/Compass.h"
#include "game/pig/Pig.h"
#include "game/pig/Sweet.h"
#include "game/pig/SweetPath.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/screens/TriggerHint.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"
#include "language/Language.h"
#include "object/BasicLink.h"
#include "object/Resources.h"
#include "object/RuntimeClass.h"
#include "render/Quad.h"
#include "render/Skin.h"

namespace levelgen {

namespace {

// The highest an apple may hang above where the pig stands for the pig to reach it by jumping,
// and how near an apple out of that reach its helper stands.
constexpr float REACH = 230.0f;
constexpr float SERVING_DISTANCE = 600.0f;
// Room kept free of sweets around the pig's start.
constexpr float START_CLEARANCE = 120.0f;
// How far the house stands above the ground it stands on at most, and how near to its level.
constexpr float HOUSE_FOOT = 35.0f;
constexpr float HOUSE_STANDS = 25.0f;
// A creature that stands on the ground: its base no more than this above it, and level within
// this from one side of its base to the other.
constexpr float BASE_FLOATS = 4.0f;
constexpr float BASE_ASKEW = 6.0f;
// The room a creature that fells the pig leaves, all along its way, between its reach and the
// pig's where the pig starts: over half a second of the pig's walk.
constexpr float START_ROOM = 250.0f;
// A stream's ends lie within this of the ground.
constexpr float STREAM_ON_GROUND = 8.0f;
// A pool's banks reach its surface within this, and its liquid stands at least this deep.
constexpr float BANK_SPILLS = 4.0f;
constexpr float RULE_LEAST_LIQUID = 16.0f;
// The walls of a pool a pig that only walks gets out of rise no steeper than this, sampled in
// steps this wide.
constexpr float WALKABLE_SLOPE = 1.0f;
constexpr float WALL_STEP = 4.0f;
// A lowered drawbridge's ends lie at the ground or this far into it at most, never more than a
// hair above it; raised, the deck stands this high at least.
constexpr float DECK_INTO_GROUND = 8.0f;
constexpr float DECK_ABOVE_GROUND = 1.0f;
constexpr float RAISED_DECK = 150.0f;
// A slab's picture and its solid outline agree within this above the ground, looked at in steps
// this wide.
constexpr float SLAB_SLACK = 4.0f;
constexpr float SLAB_SAMPLE = 2.0f;
// Places this near along and at about one height are one stretch of floor in a rule's report.
constexpr float STRETCH_GAP = 45.0f;
constexpr float STRETCH_STEP = 30.0f;
// A waterfall's lip lies no more than this above the highest surface under a point this far above
// it; a waterfall without a pool ends within this of the ground.
constexpr float WATERFALL_LIP_ABOVE = 4.0f;
constexpr float WATERFALL_LIP_SEARCH = 1000.0f;
constexpr float WATERFALL_INTO_GROUND = 20.0f;

std::string at(float x) { return std::to_string(static_cast<int>(std::lround(x))); }

std::vector<QelBase*> children(QelBase* list) {
    std::vector<QelBase*> out;
    for (BasicLink* node = list ? list->firstChild : nullptr; node; node = node->next)
        if (!node->pendingDelete && !node->inactive)
            out.push_back(static_cast<QelBase*>(node));
    return out;
}

// ---- The description.

const char* const SWITCHABLE = "a platform, a rotator, a drawbridge or a charge";
bool switchable(const Thing& thing) {
    return std::holds_alternative<Platform>(thing) || std::holds_alternative<Rotator>(thing) ||
           std::holds_alternative<Drawbridge>(thing) || std::holds_alternative<Explosion>(thing);
}

// Where a thing reaches along the ground, from its left to its right end.
std::pair<float, float> extentOf(const Thing& thing) {
    const auto span = [](float x, float run) { return std::pair{std::min(x, x + run), std::max(x, x + run)}; };
    return std::visit(
        [&](const auto& t) -> std::pair<float, float> {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, SweetRow> || std::is_same_v<T, Platform> || std::is_same_v<T, Bee> ||
                          std::is_same_v<T, Butterfly> || std::is_same_v<T, Waterfall> || std::is_same_v<T, Snail> ||
                          std::is_same_v<T, Hedgehog> || std::is_same_v<T, Worm> || std::is_same_v<T, Bear> ||
                          std::is_same_v<T, Fish>)
                return span(t.x, t.run);
            else if constexpr (std::is_same_v<T, Pool> || std::is_same_v<T, Ice> || std::is_same_v<T, Brambles> ||
                               std::is_same_v<T, Ledge>)
                return span(t.x, t.width);
            else if constexpr (std::is_same_v<T, Stream>)
                return span(t.x, t.length);
            else if constexpr (std::is_same_v<T, Telescope>)
                return span(t.x, t.lookX - t.x);
            else if constexpr (std::is_same_v<T, Rotator> || std::is_same_v<T, Seesaw>)
                return {t.x - t.width * 0.5f, t.x + t.width * 0.5f};
            else
                return {t.x, t.x};
        },
        thing);
}

// Every apple of the level where it lies or hangs: on the ground, or as a thing.
std::vector<float> appleXs(const LevelDescription& level) {
    std::vector<float> xs = level.apples;
    for (const Thing& thing : level.things)
        if (const Apple* apple = std::get_if<Apple>(&thing))
            xs.push_back(apple->x);
    return xs;
}

void groundHasTwoEnds(RuledLevel& level) {
    const std::vector<GroundPoint>& g = level.description.ground;
    if (g.size() < 2)
        return level.breaks("the ground needs two points at least");
    for (size_t i = 1; i < g.size(); ++i)
        if (g[i].x <= g[i - 1].x)
            level.breaks("the ground's point at " + at(g[i].x) + " lies left of the one before");
}

void insideTheGround(RuledLevel& level) {
    const LevelDescription& d = level.description;
    const float left = d.ground.front().x, right = d.ground.back().x;
    const auto inside = [&](float x, float margin) { return x - margin >= left && x + margin <= right; };
    if (!inside(d.pigX, APPLE_CLEARANCE))
        level.breaks("the pig at " + at(d.pigX) + " starts outside the ground");
    if (!inside(d.houseX, HOUSE_HALF_WIDTH))
        level.breaks("the house at " + at(d.houseX) + " stands outside the ground");
    for (float x : appleXs(d))
        if (!inside(x, APPLE_CLEARANCE))
            level.breaks("the apple at " + at(x) + " lies outside the ground");
    for (const Thing& thing : d.things) {
        const auto [from, to] = extentOf(thing);
        if (!inside(from, 0.0f) || !inside(to, 0.0f))
            level.breaks(std::string("the ") + kindName(thing) + " at " + at(xOf(thing)) +
                         " reaches outside the ground");
    }
}

void houseClearOfStart(RuledLevel& level) {
    const LevelDescription& d = level.description;
    if (std::fabs(d.pigX - d.houseX) < HOUSE_HALF_WIDTH + APPLE_CLEARANCE)
        level.breaks("the house stands where the pig starts");
}

void applesClear(RuledLevel& level) {
    const LevelDescription& d = level.description;
    const float middle = (d.ground.front().x + d.ground.back().x) * 0.5f;
    for (float x : appleXs(d)) {
        if (std::fabs(x - d.houseX) < HOUSE_HALF_WIDTH + APPLE_CLEARANCE || std::fabs(x - d.pigX) < APPLE_CLEARANCE)
            level.breaks("the apple at " + at(x) + " lies at the house or the pig");
        if ((x - d.houseX) * (d.houseX - d.pigX) > 0.0f && (x - d.houseX) * (d.houseX > middle ? 1.0f : -1.0f) > 0.0f)
            level.breaks("the apple at " + at(x) + " lies behind the house");
    }
}

void applesAsked(RuledLevel& level) {
    const LevelDescription& d = level.description;
    const int apples = static_cast<int>(appleXs(d).size());
    if (d.bonus ? d.applesNeeded != 0 : (d.applesNeeded < 1 || d.applesNeeded > apples))
        level.breaks("the level asks for " + std::to_string(d.applesNeeded) + " apples of " + std::to_string(apples));
    if (d.bonus && apples != 0)
        level.breaks("a bonus level has sweets, not apples");
}

// How high above the ground under an apple the highest slab top below it lies (0 with none):
// where the pig stands to reach up to it.
float standingHeight(const LevelDescription& d, float x, float y) {
    const float ground = groundTop(d, x);
    float best = 0.0f;
    for (const Thing& thing : d.things)
        if (const Ledge* slab = std::get_if<Ledge>(&thing); slab && x >= slab->x && x <= slab->x + slab->width)
            if (slab->top < y)
                best = std::max(best, slab->top - ground);
    return best;
}

bool helps(const Thing& thing, Helper helper) {
    switch (helper) {
    case Helper::Springboard: return std::holds_alternative<Springboard>(thing);
    case Helper::Platform: return std::holds_alternative<Platform>(thing);
    case Helper::Seesaw: return std::holds_alternative<Seesaw>(thing);
    case Helper::WingedHat: return std::holds_alternative<WingedHat>(thing);
    case Helper::None: return false;
    }
    return false;
}

void appleHelper(RuledLevel& level) {
    const LevelDescription& d = level.description;
    for (const Thing& thing : d.things) {
        const Apple* apple = std::get_if<Apple>(&thing);
        if (!apple)
            continue;
        const float ground = groundTop(d, apple->x);
        const float y = apple->height ? *apple->height : ground + apple->above;
        if (y - ground - standingHeight(d, apple->x, y) <= REACH)
            continue;
        const bool served = std::any_of(d.things.begin(), d.things.end(), [&](const Thing& helper) {
            return helps(helper, apple->helper) && std::fabs(xOf(helper) - apple->x) <= SERVING_DISTANCE;
        });
        if (!served)
            level.breaks("the apple at " + at(apple->x) + " hangs out of the pig's jump with no helper near it");
    }
}

// The level counts its sweets once its intro is over; one the pig stands on from the start
// would be eaten before it is counted.
void sweetsClearOfStart(RuledLevel& level) {
    const LevelDescription& d = level.description;
    // A sweet (or a row starting at x) above the ground there, reaching from one x to another.
    const auto near = [&](float x, float above, float from, float to) {
        return from - START_CLEARANCE < d.pigX && d.pigX < to + START_CLEARANCE &&
               groundTop(d, x) + above - groundTop(d, d.pigX) < REACH;
    };
    for (const Thing& thing : d.things) {
        if (const Sweet* sweet = std::get_if<Sweet>(&thing); sweet && near(sweet->x, sweet->above, sweet->x, sweet->x))
            level.breaks("the sweet at " + at(sweet->x) + " lies where the pig starts");
        if (const SweetRow* row = std::get_if<SweetRow>(&thing);
            row && near(row->x, row->above, std::min(row->x, row->x + row->run), std::max(row->x, row->x + row->run)))
            level.breaks("the row of sweets at " + at(row->x) + " lies where the pig starts");
    }
}

// Nothing the pig must fetch, nor the pig or the house, starts in mud, acid or brambles.
void safeStartDescribed(RuledLevel& level) {
    const LevelDescription& d = level.description;
    for (const Thing& area : d.things) {
        const Pool* pool = std::get_if<Pool>(&area);
        const Brambles* brambles = std::get_if<Brambles>(&area);
        if (!(pool && pool->liquid != Liquid::Water) && !brambles)
            continue;
        const float from = xOf(area), to = from + std::max(pool ? pool->width : brambles->width, AREA_LEAST_WIDTH);
        const auto within = [&](float x) { return x >= from - APPLE_CLEARANCE && x <= to + APPLE_CLEARANCE; };
        const std::string what = std::string(" starts in the ") + kindName(area) + " at " + at(from);
        if (within(d.pigX))
            level.breaks("the pig" + what);
        if (within(d.houseX))
            level.breaks("the house" + what);
        for (float x : appleXs(d))
            if (within(x))
                level.breaks("the apple at " + at(x) + what);
        for (const Thing& item : d.things)
            if ((std::holds_alternative<Basket>(item) || std::holds_alternative<Compass>(item) ||
                 std::holds_alternative<WingedHat>(item) || std::holds_alternative<Umbrella>(item)) &&
                within(xOf(item)))
                level.breaks(std::string("the ") + kindName(item) + " at " + at(xOf(item)) + what);
    }
}

// The house stands on level ground: never on a pool's walls or in its liquid.
void houseOutOfPools(RuledLevel& level) {
    const LevelDescription& d = level.description;
    for (const DugPool& pool : poolsOf(d))
        if (d.houseX + HOUSE_HALF_WIDTH > pool.left && d.houseX - HOUSE_HALF_WIDTH < pool.right)
            level.breaks("the house stands in the pool from " + at(pool.left) + " to " + at(pool.right));
}

void switchesWork(RuledLevel& level) {
    const std::vector<Thing>& things = level.description.things;
    std::map<std::string, const Thing*> carried;
    for (const Thing& thing : things)
        if (const char* id = idOf(thing)) {
            if (carried.count(id))
                level.breaks(std::string("two things carry the id '") + id + "'");
            carried[id] = &thing;
        }
    for (const Thing& thing : things) {
        const char* works = nullptr;
        if (const Lever* lever = std::get_if<Lever>(&thing))
            works = lever->works;
        else if (const Trigger* trigger = std::get_if<Trigger>(&thing))
            works = trigger->works;
        else
            continue;
        const std::string which = std::string("the ") + kindName(thing) + " at " + at(xOf(thing));
        const auto found = carried.find(works ? works : "");
        if (!works || found == carried.end())
            level.breaks(which + " works '" + (works ? works : "") + "', which no thing carries");
        else if (!switchable(*found->second))
            level.breaks(which + " works '" + works + "', which is a " + kindName(*found->second) + ", not " +
                         SWITCHABLE);
    }
}

// The fourth level of a world, stage 9, is its bonus level, and only it.
void stageNineIsBonus(RuledLevel& level) {
    const LevelDescription& d = level.description;
    const bool nine = std::strlen(d.name) == 2 && d.name[1] == '9';
    if (d.bonus != nine)
        level.breaks(nine ? "stage 9 is no bonus level" : "a bonus level is not stage 9");
}

// Worlds a and b are spring, c and d summer, e and f autumn, g and h winter.
void worldSeason(RuledLevel& level) {
    const LevelDescription& d = level.description;
    const int season = (d.name[0] - 'a') / 2;
    if (d.season != season)
        level.breaks("world " + std::string(1, d.name[0]) + " lies in season " + std::to_string(season) + ", not " +
                     std::to_string(d.season));
}

void parTime(RuledLevel& level) {
    if (!(level.description.parTime > 0.0))
        level.breaks("the par time is not above 0");
}

// ---- The built level.

Terrain* terrainOf(GameController& level) {
    for (QelBase* child : children(level.objectList))
        if (Terrain* terrain = dynamic_cast<Terrain*>(child))
            return terrain;
    return nullptr;
}

float groundAt(GameController& level, float x) {
    float top = 0.0f;
    if (Terrain* terrain = terrainOf(level))
        terrain->getHeightAt(x, &top, nullptr, nullptr);
    return top;
}

// The level objects of every list that holds placed things.
std::vector<A99Object*> levelObjects(GameController& level) {
    std::vector<A99Object*> result;
    for (QelBase* list : {level.objectList, level.pigList, level.houseList, level.appleList, level.cargoList,
                          level.sweetList, level.dangerAreaList, level.secretList, level.explodableList})
        for (QelBase* child : children(list))
            result.push_back(static_cast<A99Object*>(child));
    return result;
}

std::vector<DangerArea*> dangerAreas(GameController& level) {
    std::vector<DangerArea*> areas;
    for (QelBase* child : children(level.dangerAreaList))
        areas.push_back(static_cast<DangerArea*>(child));
    return areas;
}

// The highest ground a pig can stand on under the point: the terrain, or the top of a hull (a
// slab of earth, a stack of crates) that lies below the point there.
float standingAt(GameController& level, float x, float y) {
    float best = groundAt(level, x);
    for (QelBase* child : children(level.hullList)) {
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

void terrainAtOrigin(RuledLevel& level) {
    Terrain* terrain = terrainOf(*level.built);
    if (!terrain)
        return level.breaks("the level has no terrain");
    if (!(terrain->position == V3(0.0f, 0.0f, 0.0f)) || !(terrain->rotation == V3(0.0f, 0.0f, 0.0f)) ||
        !(terrain->scale == V3(1.0f, 1.0f, 1.0f)))
        level.breaks("the terrain left the origin, or is turned or scaled");
}

// A designer's save goes back to the level's own file.
void namedForItsFile(RuledLevel& level) {
    const Editor* editor = dynamic_cast<const Editor*>(level.built->editor);
    if (!editor)
        return level.breaks("the level has no editor");
    if (std::string(editor->levelName.c_str()) != level.description.name)
        level.breaks(std::string("the level is named '") + editor->levelName.c_str() + "'");
}

void pigAndHouseStand(RuledLevel& level) {
    GameController& built = *level.built;
    Pig* pig = dynamic_cast<Pig*>(built.findPig());
    A99Object* house = built.findHouse();
    if (!pig || !house)
        return level.breaks("the level lacks its pig or its house");
    if (pig->physPoint.position.y <= groundAt(built, pig->physPoint.position.x))
        level.breaks("the pig starts in the ground");
    if (std::fabs(house->position.y - HOUSE_FOOT - groundAt(built, house->position.x)) > HOUSE_STANDS)
        level.breaks("the house does not stand on the ground");
}

void applesCounted(RuledLevel& level) {
    GameController& built = *level.built;
    const int apples = static_cast<int>(children(built.appleList).size());
    if (built.bBonusLevel) {
        if (built.applesNeeded != 0 || apples != 0)
            level.breaks("a bonus level holds apples or asks for them");
        int sweets = static_cast<int>(children(built.sweetList).size());
        for (QelBase* child : children(built.objectList))
            if (SweetPath* row = dynamic_cast<SweetPath*>(child))
                sweets += row->sweetInstances;
        if (sweets == 0)
            level.breaks("a bonus level without sweets");
    } else if (built.applesNeeded < 1 || built.applesNeeded > apples) {
        level.breaks("the level asks for " + std::to_string(built.applesNeeded) + " apples of " +
                     std::to_string(apples));
    }
}

// Each apple hangs or lies above the ground; one out of the pig's jump from where it stands has
// something near it that brings the pig up.
void applesServed(RuledLevel& level) {
    GameController& built = *level.built;
    RuntimeClass* (*const serving[])() = {::Springboard::classDescriptor, ::Platform::classDescriptor,
                                          ::Seesaw::classDescriptor, ::WingedHat::classDescriptor};
    const std::vector<A99Object*> objects = levelObjects(built);
    for (QelBase* child : children(built.appleList)) {
        const V3 p = static_cast<::Apple*>(child)->physPoint.position;
        if (p.y < groundAt(built, p.x))
            level.breaks("the apple at " + at(p.x) + " lies in the ground");
        if (p.y - standingAt(built, p.x, p.y) <= REACH)
            continue;
        const bool served = std::any_of(objects.begin(), objects.end(), [&](A99Object* helper) {
            return std::fabs(helper->position.x - p.x) <= SERVING_DISTANCE &&
                   std::any_of(std::begin(serving), std::end(serving),
                               [&](auto c) { return helper->getRuntimeClass()->isKindOf(c()); });
        });
        if (!served)
            level.breaks("the apple at " + at(p.x) + " hangs out of reach with nothing to bring the pig up");
    }
}

// Nothing the pig must fetch, nor the pig, starts where it would spoil or faint.
void safeStartBuilt(RuledLevel& level) {
    GameController& built = *level.built;
    std::vector<A99Object*> starters = {built.findPig()};
    for (QelBase* list : {built.appleList, built.cargoList})
        for (QelBase* child : children(list))
            starters.push_back(static_cast<A99Object*>(child));
    for (DangerArea* area : dangerAreas(built)) {
        if (area->getAreaType() < DangerArea::AREA_MUD)
            continue;
        for (A99Object* starter : starters)
            if (starter && area->containsObject(starter))
                level.breaks("the " + std::string(starter->getRuntimeClass()->name) + " at " + at(starter->position.x) +
                             " starts in a danger area of type " + std::to_string(area->getAreaType()));
    }
}

void hintsNameTexts(RuledLevel& level) {
    for (QelBase* child : children(level.built->objectList))
        if (TriggerHint* hint = dynamic_cast<TriggerHint*>(child)) {
            for (const UString* id : {&hint->hintTextID, &hint->hintTitleID})
                if ((id == &hint->hintTextID || !id->empty()) && !*qel->language->getTextByString(id->c_str(), false))
                    level.breaks("the hint at " + at(hint->position.x) + " names the unknown text '" + id->c_str() +
                                 "'");
        }
}

void switchesHaveTargets(RuledLevel& level) {
    for (QelBase* child : children(level.built->objectList))
        if (Switch* lever = dynamic_cast<Switch*>(child)) {
            if (!lever->target1.get())
                level.breaks("the switch at " + at(lever->position.x) + " works nothing");
            if (lever->bAutomatic && !lever->bOnceOnly)
                level.breaks("the automatic switch at " + at(lever->position.x) + " would work again");
        }
}

void insidePlayingArea(RuledLevel& level) {
    const GameController::PlayingArea& area = level.built->playingArea;
    if (!(area.left < area.right) || !(area.top > area.bottom))
        return level.breaks("the playing area is empty");
    for (A99Object* object : levelObjects(*level.built)) {
        const V3 p = object->position;
        if (!(p.x >= area.left && p.x <= area.right && p.y > area.bottom && p.y < area.top))
            level.breaks("the " + std::string(object->getRuntimeClass()->name) + " at (" + at(p.x) + ", " + at(p.y) +
                         ") lies outside the playing area");
    }
}

bool inWater(const std::vector<DangerArea*>& areas, const V3& p) {
    return std::any_of(areas.begin(), areas.end(), [&](DangerArea* area) {
        return area->getAreaType() == DangerArea::AREA_WATER && area->containsPoint(p);
    });
}

// The whole body, nose to tail and belly to back, stays in the water all the way: near a pool's
// sloping bank the earth rises into the water below the surface.
void fishInWater(RuledLevel& level) {
    GameController& built = *level.built;
    const std::vector<DangerArea*> areas = dangerAreas(built);
    for (A99Object* object : levelObjects(built)) {
        if (!IS_KIND_OF(object, FishA) && !IS_KIND_OF(object, FishB))
            continue;
        BezierPath* path = static_cast<PathFollower*>(object)->pPath.get();
        if (!path) {
            level.breaks("the fish at " + at(object->position.x) + " has no way to swim");
            continue;
        }
        const float halfLength = object->pSkin->width * std::fabs(object->scale.x) * 0.5f;
        const float halfHeight = object->pSkin->height * std::fabs(object->scale.y) * 0.5f;
        for (float alpha : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const V3 p = path->position + path->evaluate(alpha, nullptr);
            if (!inWater(areas, p) || !inWater(areas, p + V3(0.0f, halfHeight, 0.0f)))
                level.breaks("the fish at " + at(object->position.x) + " swims out of water at " + at(p.x));
            for (float side : {-1.0f, 0.0f, 1.0f})
                if (groundAt(built, p.x + side * halfLength) > p.y - halfHeight)
                    level.breaks("the fish at " + at(object->position.x) + " swims into the earth at " +
                                 at(p.x + side * halfLength));
        }
    }
}

// The name of the picture a plain level object (scenery: a tree, a flower, a rail) shows; empty
// for any other object.
std::string plainPicture(const A99Object* object) {
    if (object->getRuntimeClass() != A99Object::classDescriptor() || !object->pSkin)
        return "";
    return qel->resourceManager->getName(object->pSkin).c_str();
}

// The horse, the rabbit and the frog stand level on the ground under both sides of their feet,
// and neither a springboard's base nor a flower's foot floats.
void standsOnItsFeet(RuledLevel& level) {
    GameController& built = *level.built;
    // The picture's base, a quarter of its width either side of its middle, above the ground.
    const auto baseAboveGround = [&](A99Object* o, float side) {
        const V3 p = o->local2world(V3(side * o->pSkin->width * 0.25f - o->pSkin->origin.x,
                                       -o->pSkin->height * 0.5f - o->pSkin->origin.y, 0.0f));
        return p.y - groundAt(built, p.x);
    };
    for (A99Object* object : levelObjects(built)) {
        // A flower stands on its stem's foot: a checkpoint's is its origin (the fixed base of its
        // bending picture), a plain flower picture's the middle of the picture's bottom.
        const bool checkpoint = IS_KIND_OF(object, ::BendyFlower);
        if (checkpoint || plainPicture(object).rfind("flowers", 0) == 0) {
            const float above =
                checkpoint ? object->position.y - groundAt(built, object->position.x) : baseAboveGround(object, 0.0f);
            if (above > BASE_FLOATS)
                level.breaks("the flower at " + at(object->position.x) + " floats");
            continue;
        }
        const bool feet = IS_KIND_OF(object, ::Horse) || IS_KIND_OF(object, ::Rabbit) || IS_KIND_OF(object, ::Frog);
        if (!feet && !IS_KIND_OF(object, ::Springboard))
            continue;
        const std::string which =
            std::string("the ") + object->getRuntimeClass()->name + " at " + at(object->position.x);
        const float left = baseAboveGround(object, -1.0f), right = baseAboveGround(object, 1.0f);
        if (std::max(left, right) > BASE_FLOATS)
            level.breaks(which + " floats");
        if (feet && std::fabs(left - right) > BASE_ASKEW)
            level.breaks(which + " stands askew");
    }
}

void walkersOnGround(RuledLevel& level) {
    Terrain* terrain = terrainOf(*level.built);
    for (A99Object* object : levelObjects(*level.built))
        if ((IS_KIND_OF(object, ::Snail) || IS_KIND_OF(object, ::Hedgehog) || IS_KIND_OF(object, ::Worm) ||
             IS_KIND_OF(object, ::Bear)) &&
            static_cast<PathFollower*>(object)->pTerrain.get() != terrain)
            level.breaks(std::string("the ") + object->getRuntimeClass()->name + " at " + at(object->position.x) +
                         " does not follow the ground");
}

// A creature that fells the pig at a touch (a bear, a bee, a hedgehog) never comes near where the
// pig starts: a player who has not yet moved sees it coming and has room to keep away. A touch is
// the two objects' collision circles meeting; the room is measured across, as a bee flying over
// the start is in the way of a jump.
void creaturesClearOfStart(RuledLevel& level) {
    GameController& built = *level.built;
    const Renderable* pig = built.findPig();
    if (!pig)
        return;
    const float pigReach = pig->boundsRadius * pig->collisionSensitivity;
    for (A99Object* object : levelObjects(built)) {
        const char* what = IS_KIND_OF(object, ::Bear)       ? "bear"
                           : IS_KIND_OF(object, ::Bee)      ? "bee"
                           : IS_KIND_OF(object, ::Hedgehog) ? "hedgehog"
                                                            : nullptr;
        if (!what)
            continue;
        const float reach = object->boundsRadius * object->collisionSensitivity + pigReach;
        // Where its collision circle's centre passes: its way's points, as far off them as the
        // circle lies off the creature now.
        const float off = object->boundsCenter.x - object->position.x;
        float nearest = std::fabs(object->boundsCenter.x - pig->boundsCenter.x);
        if (BezierPath* path = static_cast<PathFollower*>(object)->pPath.get())
            for (int k = 0; k <= 64; ++k) {
                const V3 p = path->position + path->evaluate(static_cast<float>(k) / 64.0f, nullptr);
                nearest = std::min(nearest, std::fabs(p.x + off - pig->boundsCenter.x));
            }
        if (nearest - reach < START_ROOM)
            level.breaks(std::string("the ") + what + " at " + at(object->position.x) + " comes within " +
                         at(std::max(nearest - reach, 0.0f)) + " of touching the pig where it starts (reach " +
                         at(reach) + ")");
    }
}

void streamsOnGround(RuledLevel& level) {
    GameController& built = *level.built;
    const Quad* water = findResource<Quad>("water-shallow:0");
    for (A99Object* object : levelObjects(built))
        if (BezierDeform* stream = dynamic_cast<BezierDeform*>(object); stream && water && stream->pRefQuad == water)
            for (float alpha : {0.0f, 1.0f}) {
                const V3 end = stream->position + stream->evaluate(alpha, nullptr);
                if (std::fabs(end.y - groundAt(built, end.x)) > STREAM_ON_GROUND)
                    level.breaks("the stream at " + at(stream->position.x) + " leaves the ground at " + at(end.x));
            }
}

// Whether the level draws a before b: the order of their proxies.
bool drawnBefore(GameController& built, A99Object* a, A99Object* b) {
    for (QelBase* proxy : children(built.proxyList)) {
        if (static_cast<RenderProxy*>(proxy)->pOwner == a)
            return true;
        if (static_cast<RenderProxy*>(proxy)->pOwner == b)
            return false;
    }
    return false;
}

// A chicken is drawn behind the ground it ducks into.
void chickensBehindGround(RuledLevel& level) {
    GameController& built = *level.built;
    A99Object* earth = nullptr;
    for (QelBase* child : children(built.objectList))
        if (TerrainDeco* deco = dynamic_cast<TerrainDeco*>(child); deco && !earth)
            if (deco->skinFlags & TerrainDeco::FLAG_FILL)
                earth = deco;
    for (A99Object* object : levelObjects(built))
        if (IS_KIND_OF(object, ChickenCameo) && (!earth || !drawnBefore(built, object, earth)))
            level.breaks("the chicken at " + at(object->position.x) + " is drawn over the ground");
}

// What the pig passes in front of is drawn behind it: a tree, a platform's rail, a waterfall, a
// sign.
void sceneryBehindPig(RuledLevel& level) {
    GameController& built = *level.built;
    A99Object* pig = built.findPig();
    for (A99Object* object : levelObjects(built)) {
        std::string what;
        if (IS_KIND_OF(object, ::Waterfall)) {
            what = "waterfall";
        } else if (const std::string picture = plainPicture(object); !picture.empty()) {
            what = picture.rfind("trees-rigid", 0) == 0 ? "tree" : picture == "platform:1" ? "rail" : "";
        } else if (IS_KIND_OF(object, ::WoodSign)) {
            what = "sign";
        }
        if (!what.empty() && pig && !drawnBefore(built, object, pig))
            level.breaks("the " + what + " at " + at(object->position.x) + " is drawn over the pig");
    }
}

// A waterfall pours from its lip, on the ground or a boulder (or in it, never above everything
// there), into the water at its foot (or onto the ground), in a stream narrower than the pig: the
// band at its widest and a drop across it (a drop lies along the stream).
void waterfallsPour(RuledLevel& level) {
    GameController& built = *level.built;
    const std::vector<DangerArea*> areas = dangerAreas(built);
    const Skin* splash = findResource<Skin>("splash:0");
    const A99Object* pig = built.findPig();
    for (A99Object* object : levelObjects(built)) {
        ::Waterfall* fall = dynamic_cast<::Waterfall*>(object);
        if (!fall)
            continue;
        const std::string which = "the waterfall at " + at(fall->position.x);
        const V3 lip = fall->position + fall->evaluate(0.0f, nullptr);
        const V3 foot = fall->position + fall->evaluate(1.0f, nullptr);
        if (lip.y > standingAt(built, lip.x, lip.y + WATERFALL_LIP_SEARCH) + WATERFALL_LIP_ABOVE)
            level.breaks(which + " starts in the air");
        if (lip.y < groundAt(built, lip.x))
            level.breaks(which + " starts in the ground");
        const float footGround = groundAt(built, foot.x);
        if (!(inWater(areas, foot) && foot.y > footGround) && std::fabs(foot.y - footGround) > WATERFALL_INTO_GROUND)
            level.breaks(which + " ends out of water at " + at(foot.x) + ", " + at(foot.y));
        if (splash && pig && pig->pSkin &&
            std::max(fall->startWidth, fall->endWidth) + splash->height * fall->particleScale >= pig->pSkin->width)
            level.breaks(which + " is wider than the pig");
    }
}

// The pools of water, mud and acid: their danger areas and how far each spans.
struct BuiltPool {
    DangerArea* area;
    float halfWidth, top;
};
std::vector<BuiltPool> builtPools(GameController& built) {
    std::vector<BuiltPool> pools;
    for (DangerArea* area : dangerAreas(built)) {
        const int type = area->getAreaType();
        if (type == DangerArea::AREA_WATER || type == DangerArea::AREA_MUD || type == DangerArea::AREA_ACID)
            pools.push_back({area, area->pSkin->width * area->scale.x * 0.5f,
                             area->position.y + area->pSkin->height * area->scale.y * 0.5f});
    }
    return pools;
}

// A pool holds its liquid: its area spans the pool from its floor up to the surface, its banks
// at both ends reaching the surface.
void poolsHoldTheirLiquid(RuledLevel& level) {
    GameController& built = *level.built;
    for (const BuiltPool& pool : builtPools(built)) {
        const float x = pool.area->position.x;
        const std::string which = "the pool at " + at(x);
        if (groundAt(built, x - pool.halfWidth) < pool.top - BANK_SPILLS)
            level.breaks(which + " spills on the left");
        if (groundAt(built, x + pool.halfWidth) < pool.top - BANK_SPILLS)
            level.breaks(which + " spills on the right");
        if (groundAt(built, x) >= pool.top - RULE_LEAST_LIQUID)
            level.breaks(which + " holds no liquid");
    }
}

// A pig that only walks gets out of a pool either way: from the pool's lowest point the ground
// climbs to the banks nowhere steeper than the pig can walk.
void poolWallsWalkable(RuledLevel& level) {
    GameController& built = *level.built;
    for (const BuiltPool& pool : builtPools(built)) {
        const float x = pool.area->position.x;
        float lowest = x;
        for (float s = x - pool.halfWidth; s <= x + pool.halfWidth; s += WALL_STEP)
            if (groundAt(built, s) < groundAt(built, lowest))
                lowest = s;
        for (float way : {-1.0f, 1.0f}) {
            float steepest = 0.0f;
            for (float s = lowest; groundAt(built, s) < pool.top && std::fabs(s - lowest) <= 2.0f * pool.halfWidth;
                 s += way * WALL_STEP)
                steepest = std::max(steepest, (groundAt(built, s + way * WALL_STEP) - groundAt(built, s)) / WALL_STEP);
            if (steepest > WALKABLE_SLOPE)
                level.breaks("the pool at " + at(x) + " has a wall too steep to walk out of on the " +
                             (way < 0.0f ? "left" : "right"));
        }
    }
}

// A lowered drawbridge is a road: both ends of its deck's walking surface meet the ground, so
// that the pig walks onto it rather than under its end, and an apple rolls over it rather than
// into the ditch below. Raised, it stands up as a wall that the pig cannot walk through.
void drawbridgesMeetTheGround(RuledLevel& level) {
    GameController& built = *level.built;
    for (QelBase* child : children(built.objectList)) {
        ::Drawbridge* bridge = dynamic_cast<::Drawbridge*>(child);
        if (!bridge)
            continue;
        const std::string which = " of the drawbridge at " + at(bridge->position.x);
        const float angle = bridge->rotation.z;
        bridge->rotation.z = bridge->angleFor(1.0f);
        bridge->updateVisuals();
        for (float side : {-1.0f, 1.0f}) {
            const V3 end = bridge->local2world(V3(side * ::Drawbridge::HALF_LENGTH, 0.0f, 0.0f));
            const float ground = groundAt(built, end.x);
            if (end.y > ground + DECK_ABOVE_GROUND || end.y < ground - DECK_INTO_GROUND)
                level.breaks(std::string(side < 0.0f ? "the left end" : "the right end") + which +
                             " does not meet the ground");
        }
        bridge->rotation.z = bridge->angleFor(0.0f);
        bridge->updateVisuals();
        const V3 a = bridge->local2world(V3(-::Drawbridge::HALF_LENGTH, 0.0f, 0.0f));
        const V3 b = bridge->local2world(V3(::Drawbridge::HALF_LENGTH, 0.0f, 0.0f));
        if (std::max(a.y, b.y) - groundAt(built, bridge->position.x) <= RAISED_DECK)
            level.breaks("the raised deck" + which + " stands too low to bar the way");
        bridge->rotation.z = angle;
        bridge->updateVisuals();
    }
}

// The least and greatest height at x of a closed outline of world points (none: lowest above
// highest).
std::pair<float, float> heightsAt(const std::vector<V3>& outline, float x) {
    float low = 1e9f, high = -1e9f;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const V3& p = outline[j];
        const V3& q = outline[i];
        if ((p.x <= x) == (q.x <= x))
            continue;
        const float y = p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return {low, high};
}

// A slab of earth (a picture laid along a path, with a hull of its own) is solid where it is
// drawn and drawn where it is solid, wherever it stands above the ground: at every x the heights
// its picture covers and those its hull covers differ by a few units at most, so that the pig
// and the apples neither walk into earth they see nor stand on air.
void slabsAsDrawn(RuledLevel& level) {
    GameController& built = *level.built;
    Terrain* terrain = terrainOf(built);
    if (!terrain)
        return;
    for (QelBase* child : children(built.objectList)) {
        BezierDeform* slab = dynamic_cast<BezierDeform*>(child);
        BezierSkin* skin = slab ? slab->skin() : nullptr;
        Hull* hull = slab ? slab->pHull : nullptr;
        if (!skin || !hull || hull->hullType != Hull::HULL_SOLID || hull->bPigOnly || skin->vertexBuffer.count < 4)
            continue;
        const std::vector<V3> drawn = drawnOutline(*slab), solid = solidOutline(*hull);
        if (solid.size() < 3)
            continue;
        float from = 1e9f, to = -1e9f;
        for (const std::vector<V3>* outline : {&drawn, &solid})
            for (const V3& p : *outline) {
                from = std::min(from, p.x);
                to = std::max(to, p.x);
            }
        float worst = 0.0f, worstAt = from;
        for (float x = std::floor(from) + SLAB_SAMPLE * 0.5f; x < to; x += SLAB_SAMPLE) {
            float ground = 0.0f;
            terrain->getHeightAt(x, &ground, nullptr, nullptr);
            // Each one's heights above the ground.
            auto [pictureLow, pictureHigh] = heightsAt(drawn, x);
            auto [solidLow, solidHigh] = heightsAt(solid, x);
            pictureLow = std::max(pictureLow, ground);
            solidLow = std::max(solidLow, ground);
            const float picture = std::max(0.0f, pictureHigh - pictureLow);
            const float hulled = std::max(0.0f, solidHigh - solidLow);
            const float both = std::max(0.0f, std::min(pictureHigh, solidHigh) - std::max(pictureLow, solidLow));
            if (picture + hulled - 2.0f * both > worst) {
                worst = picture + hulled - 2.0f * both;
                worstAt = x;
            }
        }
        if (worst > SLAB_SLACK)
            level.breaks("the slab at " + at(slab->position.x) + " is drawn " + at(worst) +
                         " units off what is solid of it at x " + at(worstAt));
    }
}

// Every apple and every item to carry lies where the pig can get from its start, and go on from
// there home to the house, or to a switch that opens the way on (PigReach).
void withinReach(RuledLevel& level) {
    GameController& built = *level.built;
    const PigReach& reach = level.reach();
    if (reach.reachedCount() == 0)
        return level.breaks("the pig can go nowhere");
    for (QelBase* child : children(built.appleList)) {
        const V3 p = static_cast<::Apple*>(child)->physPoint.position;
        if (!reach.reaches(p))
            level.breaks("the apple at (" + at(p.x) + ", " + at(p.y) + ") is out of the pig's reach");
    }
    for (QelBase* child : children(built.cargoList)) {
        const V3 p = static_cast<Cargo*>(child)->physPoint.position;
        if (!reach.reaches(p))
            level.breaks("the " + std::string(child->getRuntimeClass()->name) + " at (" + at(p.x) + ", " + at(p.y) +
                         ") is out of the pig's reach");
    }
}

// Places as stretches of floor: neighbouring places at about one height run together.
std::vector<std::string> stretches(std::vector<V3> places) {
    std::sort(places.begin(), places.end(), [](const V3& a, const V3& b) { return a.x < b.x; });
    std::vector<std::pair<V3, V3>> runs;
    for (const V3& p : places) {
        bool joined = false;
        for (auto& run : runs)
            if (p.x - run.second.x <= STRETCH_GAP && std::fabs(p.y - run.second.y) <= STRETCH_STEP) {
                run.second = p;
                joined = true;
                break;
            }
        if (!joined)
            runs.push_back({p, p});
    }
    std::vector<std::string> text;
    for (const auto& [from, to] : runs)
        text.push_back(from.x == to.x
                           ? "(" + at(from.x) + ", " + at(from.y) + ")"
                           : "(" + at(from.x) + ", " + at(from.y) + ") to (" + at(to.x) + ", " + at(to.y) + ")");
    return text;
}

// No slip loses the level: from every place the pig can come to stand it gets home to the house
// and back to every apple, and a helper it carries (the hat, the umbrella, a basket, the compass)
// put down anywhere it can stand can be fetched again by the pig without it. Before what a switch
// works is switched (a drawbridge raised, crates standing), getting to a switch that switches
// more will do: the pig goes on from there. A place that makes the pig faint sends it back, and
// is no dead end.
void noDeadEnds(RuledLevel& level) {
    GameController& built = *level.built;
    const PigReach& reach = level.reach();
    for (const std::string& stretch : stretches(reach.strandedPlaces()))
        level.breaks("the pig standing at " + stretch + " gets neither home to the house nor to a switch");
    for (QelBase* child : children(built.appleList)) {
        const V3 p = static_cast<::Apple*>(child)->physPoint.position;
        for (const std::string& stretch : stretches(reach.placesCutOffFrom(p)))
            level.breaks("the pig standing at " + stretch + " cannot get back to the apple at (" + at(p.x) + ", " +
                         at(p.y) + ")");
    }
    std::vector<V3> apples;
    for (QelBase* child : children(built.appleList))
        apples.push_back(static_cast<::Apple*>(child)->physPoint.position);
    for (QelBase* child : children(built.cargoList)) {
        const bool hat = dynamic_cast<::WingedHat*>(child), umbrella = dynamic_cast<::Umbrella*>(child);
        const char* name = hat                               ? "winged hat"
                           : umbrella                        ? "umbrella"
                           : dynamic_cast<::Compass*>(child) ? "compass"
                                                             : "basket";
        const PigReach::Moves without = hat || umbrella ? PigReach::Moves::Bare : PigReach::Moves::Carrying;
        for (const std::string& stretch : stretches(reach.placesLosingWhatIsPutDown(without, apples)))
            level.breaks(std::string("the ") + name + " put down at " + stretch +
                         " is lost: the pig can go on without it to where it neither gets back to it nor wins");
    }
}

// ---- The worlds.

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

void worldHoldsItsThings(RuledWorld& world) {
    const auto wanted = WORLD_MECHANICS.find(world.world);
    if (wanted == WORLD_MECHANICS.end())
        return;
    Holdings held;
    for (const Holdings& level : world.levels)
        held.insert(level.begin(), level.end());
    for (const std::string& thing : wanted->second)
        if (!held.count(thing))
            world.breaks("world " + std::string(1, world.world) + " holds no " + thing);
}

} // namespace

RuledLevel::RuledLevel(const LevelDescription& description, GameController* built)
    : description(description), built(built) {}

RuledLevel::~RuledLevel() = default;

const PigReach& RuledLevel::reach() {
    if (!pigReach)
        pigReach = std::make_unique<PigReach>(*built);
    return *pigReach;
}

void RuledLevel::breaks(const std::string& what) { breaches.push_back({rule, what}); }

Holdings holdingsOf(GameController& built) {
    // The classes the world rules name, by the names they are known by.
    static const std::pair<const char*, RuntimeClass* (*)()> named[] = {
        {"TriggerHint", TriggerHint::classDescriptor},
        {"WoodSign", WoodSign::classDescriptor},
        {"SweetPath", SweetPath::classDescriptor},
        {"Sweet", ::Sweet::classDescriptor},
        {"BasketA", BasketA::classDescriptor},
        {"Compass", ::Compass::classDescriptor},
        {"BendyFlower", BendyFlower::classDescriptor},
        {"TriggerSecret", TriggerSecret::classDescriptor},
        {"Switch", Switch::classDescriptor},
        {"Platform", ::Platform::classDescriptor},
        {"Rotator", ::Rotator::classDescriptor},
        {"Seesaw", ::Seesaw::classDescriptor},
        {"Bee", ::Bee::classDescriptor},
        {"Snail", ::Snail::classDescriptor},
        {"Springboard", ::Springboard::classDescriptor},
        {"Telescope", ::Telescope::classDescriptor},
        {"Hedgehog", ::Hedgehog::classDescriptor},
        {"Worm", ::Worm::classDescriptor},
        {"Frog", ::Frog::classDescriptor},
        {"Geyser", ::Geyser::classDescriptor},
        {"WingedHat", ::WingedHat::classDescriptor},
        {"Rabbit", ::Rabbit::classDescriptor},
        {"Horse", ::Horse::classDescriptor},
        {"FishA", FishA::classDescriptor},
        {"Waterfall", ::Waterfall::classDescriptor},
        {"Drawbridge", ::Drawbridge::classDescriptor},
        {"ExplodableCenter", ExplodableCenter::classDescriptor},
        {"Explodable", Explodable::classDescriptor},
        {"Umbrella", ::Umbrella::classDescriptor},
        {"Bear", ::Bear::classDescriptor},
        {"Butterfly", ::Butterfly::classDescriptor},
        {"BezierDeformScroll", BezierDeformScroll::classDescriptor},
        {"ChickenCameo", ChickenCameo::classDescriptor},
    };
    Holdings names;
    for (A99Object* object : levelObjects(built)) {
        for (const auto& [label, c] : named)
            if (object->getRuntimeClass() == c())
                names.insert(label);
        if (DangerArea* area = dynamic_cast<DangerArea*>(object))
            names.insert("DangerArea:" + std::to_string(area->getAreaType()));
    }
    return names;
}

const std::vector<LevelRule>& levelRules() {
    static const std::vector<LevelRule> rules = {
        // The description: its shape, where things stand, what it asks.
        {"ground", "the ground has two ends at least, its points left to right", groundHasTwoEnds},
        {"inside-the-ground", "the pig, the house, the apples and every thing lie between the ground's ends",
         insideTheGround},
        {"house-clear-of-start", "the house stands clear of where the pig starts", houseClearOfStart},
        {"apples-clear", "no apple lies at the house, at the pig or behind the house", applesClear},
        {"apples-asked",
         "a level asks for at least one of its apples and no more than it holds; a bonus level holds "
         "none and asks for none",
         applesAsked},
        {"apple-helper", "an apple out of the pig's jump names a helper, and one stands near it", appleHelper},
        {"sweets-clear-of-start", "no sweet lies where the pig starts", sweetsClearOfStart},
        {"safe-start", "the pig, the house, the apples and the items to carry start clear of mud, acid and brambles",
         safeStartDescribed},
        {"house-out-of-pools", "the house stands clear of every pool", houseOutOfPools},
        {"switches-work",
         "a switch works a platform, a rotator, a drawbridge or a charge by the id it carries; no two "
         "things carry one id",
         switchesWork},
        {"stage-nine-is-bonus", "the fourth level of a world, stage 9, is its bonus level, and only it",
         stageNineIsBonus},
        {"world-season", "worlds a and b lie in spring, c and d in summer, e and f in autumn, g and h in winter",
         worldSeason},
        {"par-time", "a level has a par time", parTime},
        // The level as built: what stands, sits and swims where.
        {"terrain-at-origin", "the terrain stands at the origin, neither turned nor scaled", nullptr, terrainAtOrigin},
        {"named-for-its-file", "a designer's save of the level goes back to its own file", nullptr, namedForItsFile},
        {"pig-and-house-stand", "the pig starts above the ground and the house stands on it", nullptr,
         pigAndHouseStand},
        {"apples-counted", "the built level asks for the apples it holds; a bonus level has sweets and no apples",
         nullptr, applesCounted},
        {"apples-served",
         "every apple lies above the ground, and one out of the pig's jump has a springboard, a "
         "platform, a seesaw or the winged hat near it",
         nullptr, applesServed},
        {"safe-start-built", "nothing the pig must fetch, nor the pig, starts in mud, acid or brambles", nullptr,
         safeStartBuilt},
        {"hints-name-texts", "every hint names a text of the language table", nullptr, hintsNameTexts},
        {"switches-have-targets", "every switch works something, and one that works itself works once", nullptr,
         switchesHaveTargets},
        {"inside-playing-area", "every object lies inside the playing area", nullptr, insidePlayingArea},
        {"fish-in-water", "a fish swims with its whole body in water all along its way", nullptr, fishInWater},
        {"stands-on-its-feet",
         "the horse, the rabbit and the frog stand level on the ground, and a springboard or a flower "
         "floats nowhere",
         nullptr, standsOnItsFeet},
        {"walkers-on-ground", "a snail, a hedgehog, a worm and a bear follow the ground", nullptr, walkersOnGround},
        {"creatures-clear-of-start",
         "a bear, a bee or a hedgehog never comes within reach of the pig where it starts, with room to spare", nullptr,
         creaturesClearOfStart},
        {"streams-on-ground", "a stream starts and ends on the ground", nullptr, streamsOnGround},
        {"chickens-behind-ground", "a chicken is drawn behind the ground it ducks into", nullptr, chickensBehindGround},
        {"scenery-behind-pig", "a tree, a platform's rail, a waterfall and a sign are drawn behind the pig", nullptr,
         sceneryBehindPig},
        {"waterfalls-pour",
         "a waterfall pours from its lip on the ground or a boulder into the water at its foot, narrower than "
         "the pig",
         nullptr, waterfallsPour},
        {"pools-hold-their-liquid", "a pool's banks reach its surface on both sides and it holds liquid", nullptr,
         poolsHoldTheirLiquid},
        {"pool-walls-walkable", "a pig that only walks gets out of every pool either way", nullptr, poolWallsWalkable},
        {"drawbridges-meet-the-ground", "a lowered drawbridge meets the ground at both ends; raised, it bars the way",
         nullptr, drawbridgesMeetTheGround},
        {"slabs-as-drawn", "a slab of earth is solid where it is drawn, and drawn where it is solid, above the ground",
         nullptr, slabsAsDrawn},
        {"within-reach", "the pig gets from its start to every apple and every item to carry, and from there home",
         nullptr, withinReach},
        {"no-dead-ends",
         "from every place the pig can stand it gets home and back to every apple (or, before a switch "
         "has switched what it works, to that switch), and a helper it puts down anywhere can be "
         "fetched again without it",
         nullptr, noDeadEnds},
        // The worlds.
        {"world-holds-its-things", "each world holds the things it brings in; the last one gathers the others'",
         nullptr, nullptr, worldHoldsItsThings},
    };
    return rules;
}

std::vector<Breach> validate(const LevelDescription& description, GameController* built) {
    RuledLevel level(description, built);
    for (const LevelRule& rule : levelRules()) {
        if (!rule.description)
            continue;
        level.rule = rule.name;
        rule.description(level);
        // The other rules need a ground to stand on.
        if (!level.breaches.empty() && std::strcmp(rule.name, "ground") == 0)
            return level.breaches;
    }
    if (built && level.breaches.empty())
        for (const LevelRule& rule : levelRules())
            if (rule.built) {
                level.rule = rule.name;
                rule.built(level);
            }
    return level.breaches;
}

std::vector<Breach> validateWorld(char world, const std::vector<Holdings>& levels) {
    RuledWorld ruled{world, levels, {}};
    for (const LevelRule& rule : levelRules())
        if (rule.world) {
            ruled.rule = rule.name;
            rule.world(ruled);
        }
    return ruled.breaches;
}

std::vector<V3> drawnOutline(BezierDeform& deform) {
    std::vector<V3> outline;
    const BezierSkin* skin = deform.skin();
    if (!skin)
        return outline;
    const int pairs = skin->vertexBuffer.count / 2;
    for (int j = 0; j < pairs; ++j) {
        const Vertex& v = skin->vertexBuffer.vertices[2 * j];
        outline.push_back(deform.local2world(V3(v.x, v.y, 0.0f)));
    }
    for (int j = pairs - 1; j >= 0; --j) {
        const Vertex& v = skin->vertexBuffer.vertices[2 * j + 1];
        outline.push_back(deform.local2world(V3(v.x, v.y, 0.0f)));
    }
    return outline;
}

std::vector<V3> solidOutline(const Hull& hull) {
    std::vector<V3> outline;
    A99Object* owner = hull.pRef.get();
    if (!owner)
        return outline;
    for (BasicLink* node = hull.vertices.firstChild; node; node = node->next)
        outline.push_back(owner->local2world(static_cast<HullVertex*>(static_cast<QelBase*>(node))->vertex));
    return outline;
}

} // namespace levelgen
