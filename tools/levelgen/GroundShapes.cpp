// The ground's own shapes beside the terrain's height field (slabs of earth, stacks of crates,
// boulders, trees) and what lies in it and on it (pools of water, mud and acid, ice, brambles,
// streams).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ThingFamilies.h"
#include "engine/UColor.h"
#include "game/editor/NewLevelContents.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/BezierDeformScroll.h"
#include "game/geometry/Hull.h"
#include "game/geometry/TerrainDeco.h"
#include "game/mechanisms/DangerArea.h"
#include "game/world/GameController.h"
#include "render/Quad.h"
#include "render/Skin.h"

namespace levelgen {

namespace {

// A crate's size, and how far the stack's one hull reaches into the ground below its bottom
// row's middle, so that nothing slips under its edge where the ground slopes.
constexpr float CRATE = 64.0f;
constexpr float CRATES_SINK = 12.0f;
// A boulder's picture at size 1: its centre above the ground, its height, and its rough outline
// from the centre, clockwise: up the left flank, over the top, down the right flank; the flat
// bottom sinks a little into the ground, so nothing slips under it.
constexpr float ROCK_LIFT = 28.0f;
constexpr float ROCK_HEIGHT = 64.0f;
constexpr float ROCK_OUTLINE[][2] = {{-46.0f, -34.0f}, {-40.0f, -2.0f}, {-16.0f, 26.0f},
                                     {18.0f, 26.0f},   {42.0f, -8.0f},  {46.0f, -34.0f}};
constexpr int ROCK_LOOKS = 3;
// A tree's picture at size 1: its half height (its foot a little in the ground) and its height.
constexpr float TREE_HALF_HEIGHT = 64.0f;
constexpr float TREE_FOOT_SINK = 4.0f;
constexpr float TREE_HEIGHT = 128.0f;
constexpr int TREE_LOOKS = 4;
// The smallest a boulder or tree is made.
constexpr float LEAST_SIZE = 0.25f;
// A slab's least width and thickness, and its edge picture's tiles along it.
constexpr float LEDGE_LEAST_WIDTH = 64.0f;
constexpr float LEDGE_LEAST_THICK = 32.0f;
constexpr float LEDGE_TILE = 64.0f;
// The season's turf along a slab's top: its thickness, and how far its band lies off the top.
constexpr float TURF_THICK = 64.0f;
constexpr float TURF_OFFCENTRE = 0.2f;
// A slab's end whose top stands above the ground by less than the slab's thickness slopes down
// into the ground at 30 degrees (its run 1.7 times its drop), its foot this far below the ground
// (so that no sliver of upright end stands in the way of a pig walking up onto it), where such a
// ramp takes at most a quarter of the slab; a steeper ramp would only let the pig into the earth
// it cannot walk up, so such an end stays upright.
constexpr float RAMP_RUN = 1.7f;
constexpr float RAMP_SINK = 4.0f;
constexpr float RAMP_SHARE = 0.25f;
// A slab with a ramp is drawn along its outline's corners, its picture's columns at most this
// far apart, so that the picture's top keeps to the outline's corners within a unit or so.
constexpr float RAMP_SAMPLE = 8.0f;
// How far a danger area reaches below what it covers.
constexpr float AREA_BELOW = 32.0f;
// The ground under an area lying on it is sampled in steps this wide.
constexpr float AREA_SAMPLE = 8.0f;
// Ice hangs from the ground's line with its bright top edge this far above it; brambles stand
// upright, rooted this far in the ground.
constexpr float ICE_NUDGE = 4.0f;
constexpr float BRAMBLES_NUDGE = -6.0f;
// The thin stream of a stream lies on the ground, its path this far above it, one vertex every
// step along it, four segments a step, scrolling at its speed.
constexpr float STREAM_LIFT = 3.0f;
constexpr float STREAM_STEP = 64.0f;
constexpr int STREAM_SEGMENTS_PER_STEP = 4;
constexpr float STREAM_SCROLL = 0.2f;
// The pig is a point at its feet to everything it meets; its head and hat reach this high above
// them. The skirt round a slab's underside that only the pig and the piglets meet is this deep.
constexpr float PIG_HEIGHT = 72.0f;
// An apple too is a point at its foot; its body reaches this high above it. The skirt round a
// slab's underside that the apples meet is this deep.
constexpr float APPLE_HEIGHT = 32.0f;
// How much of a mud pool's body lies over a pig in it, of 255.
constexpr uint8_t MUD_VEIL = 150;
// The narrowest a pool's liquid is drawn.
constexpr float LEAST_LIQUID = 8.0f;

// A picture laid along a slab's top line from (x, top): the line's corners from there (the
// construct call's straight path, as wide as the picture and centred on the position, runs
// straight along two of them; more are cornered), thick thick, its band off centre.
BezierDeform* band(ThingMaker& maker, Quad* picture, float x, float top, const std::vector<V3>& line, int segments,
                   float thick, float offcentre) {
    BezierDeform* deform = new BezierDeform();
    maker.role->registerObject(deform, 0);
    BezierDeform::sendConstruct(deform, picture);
    maker.postReplicate(deform);
    deform->homeList->netAdd(deform);
    place(deform, x, top);
    maker.reshape(deform, line, line.size() > 2);
    deform->bSkinMap1to1 = true;
    deform->deformSegments = segments;
    deform->skinThicknessScale = thick / std::max(picture->height, 1.0f);
    deform->skinOffcenter = offcentre;
    deform->onEdited();
    return deform;
}

// Ice and brambles lie on the ground: a strip of their picture glued along the ground, and the
// danger area over it, turned to the slope between its two ends and reaching height above the
// ground wherever the ground between them bulges.
A99Object* groundArea(ThingMaker& maker, bool ice, float x, float width, float height) {
    const float from = x, to = x + std::max(width, AREA_LEAST_WIDTH);
    const float depth = std::max(height, AREA_LEAST_DEPTH);
    if (ice)
        maker.strip("ice:0", from, to, TerrainDeco::FLAG_HANG, ICE_NUDGE, 1.0f);
    else
        maker.strip("thorns:0", from, to, TerrainDeco::FLAG_UP_NORMAL, BRAMBLES_NUDGE, 1.0f);

    const float g0 = maker.ground(from), g1 = maker.ground(to);
    const float angle = std::atan2(g1 - g0, to - from);
    float low = 0.0f, high = 0.0f;
    for (float at = from; at <= to; at += AREA_SAMPLE) {
        const float off = (maker.ground(at) - (g0 + (g1 - g0) * (at - from) / (to - from))) * std::cos(angle);
        low = std::min(low, off);
        high = std::max(high, off);
    }
    low -= AREA_BELOW;
    high += depth;
    const float length = (to - from) / std::cos(angle), across = (low + high) * 0.5f;
    DangerArea* area = maker.add<DangerArea>();
    area->areaType = ice ? DangerArea::AREA_SLIPPERY : DangerArea::AREA_HAZARD;
    area->bRectangularArea = true;
    area->setRotation(V3(0.0f, 0.0f, angle));
    place(area, from + std::cos(angle) * length * 0.5f - std::sin(angle) * across,
          g0 + std::sin(angle) * length * 0.5f + std::cos(angle) * across);
    area->setScale(V3(length / area->pSkin->width, (high - low) / area->pSkin->height, 1.0f));
    area->onEdited();
    maker.reach(g0);
    return area;
}

// An unseen owner at (x, y) for a piece of outline of a solid thing, for the pig alone or for
// everything: an open chain of corners given from there, met only from the left of its way
// (clockwise round the solid).
void outline(ThingMaker& maker, float x, float y, const std::vector<std::pair<float, float>>& corners, bool pigOnly) {
    A99Object* owner = maker.add<A99Object>();
    place(owner, x, y);
    owner->onEdited();
    A99Object::createHull(owner);
    for (const auto& [cx, cy] : corners)
        owner->pHull->addVertex(cx, cy, 0.0f, true);
    owner->pHull->bPigOnly = pigOnly;
}

} // namespace

// A slab of earth: the ground's grassy edge laid along its top line, tiled along its length, the
// season's turf over it (snow in winter, as on the ground), its band hanging from the top line,
// and a closed hull outlined clockwise round what is drawn above the ground (its top a floor, its
// ends upright or ramps, its bottom a ceiling).
A99Object* make(const Ledge& ledge, ThingMaker& maker) {
    const float width = std::max(ledge.width, LEDGE_LEAST_WIDTH);
    const float thick = std::max(ledge.thick, LEDGE_LEAST_THICK);
    // An end that stands a little above the ground slopes down to it, so that the pig walks up
    // onto the slab instead of stopping at a lip; an end over open ground, or too high for a
    // ramp, stays upright, an edge to jump from.
    struct End {
        float drop = 0.0f; // of the ramp, from the top to its foot
        float run = 0.0f;
    };
    const auto endAt = [&](float x) {
        const float rise = ledge.top - maker.ground(x);
        const float drop = std::min(rise + RAMP_SINK, thick);
        const float run = drop * RAMP_RUN;
        return rise > 0.0f && rise < thick && run <= width * RAMP_SHARE ? End{drop, run} : End{};
    };
    const End left = endAt(ledge.x), right = endAt(ledge.x + width);
    // The top line, left to right, which the picture follows and the hull keeps to.
    std::vector<V3> line;
    if (left.run > 0.0f)
        line.push_back(V3(0.0f, -left.drop, 0.0f));
    line.push_back(V3(left.run, 0.0f, 0.0f));
    line.push_back(V3(width - right.run, 0.0f, 0.0f));
    if (right.run > 0.0f)
        line.push_back(V3(width, -right.drop, 0.0f));
    float length = 0.0f;
    for (size_t i = 1; i < line.size(); ++i)
        length += (line[i] - line[i - 1]).length();
    const int segments = line.size() > 2 ? static_cast<int>(std::ceil(length / RAMP_SAMPLE)) + 1
                                         : std::max(2, static_cast<int>(width / LEDGE_TILE));
    // Both bands are drawn behind the ground, which hides what of the slab lies in it: a slab
    // lying on the ground rises out of it, its ramps down into it.
    Quad* edge = static_cast<Quad*>(skinNamed("terrain-grassy:0"));
    BezierDeform* slab = band(maker, edge, ledge.x, ledge.top, line, segments, thick, 0.0f);
    slab->placeProxyBefore(maker.earthStrip());
    Quad* grass = static_cast<Quad*>(skinNamed(NewLevelContents::groundOf(maker.level.season).edge));
    band(maker, grass, ledge.x, ledge.top, line, segments, TURF_THICK, TURF_OFFCENTRE)
        ->placeProxyBefore(maker.earthStrip());
    A99Object::createHull(slab);
    slab->pHull->addVertex(0.0f, -thick, 0.0f, true);
    for (const V3& corner : line)
        slab->pHull->addVertex(corner.x, corner.y, 0.0f, true);
    slab->pHull->addVertex(width, -thick, 0.0f, true);
    slab->pHull->closeHull();
    // Two more skirts round its underside, met only from outside: the pig's, the pig's height
    // deep, so that a pig jumping under the slab, or walking at an end too low to pass under,
    // keeps its head out of it; the apples', an apple's height deep, so that an apple thrown up
    // under it or rolled at such an end keeps its body out of it.
    for (const auto& [height, pigOnly] : {std::pair{PIG_HEIGHT, true}, std::pair{APPLE_HEIGHT, false}})
        outline(maker, ledge.x, ledge.top,
                {{width, -thick}, {width, -thick - height}, {0.0f, -thick - height}, {0.0f, -thick}}, pigOnly);
    maker.reach(ledge.top);
    return slab;
}

// Crates stacked from x to the right, standing on the ground at the stack's left end. The whole
// stack has one hull, the first crate's, so that nothing snags at the seams between crates.
A99Object* make(const Crates& crates, ThingMaker& maker) {
    const int columns = std::max(1, crates.columns);
    const int rows = std::max(1, crates.rows);
    const float half = CRATE * 0.5f;
    const float base = maker.ground(crates.x + half);
    A99Object* first = nullptr;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            A99Object* crate = maker.add<A99Object>();
            crate->set(skinNamed("crate:0"), nullptr, nullptr, nullptr);
            place(crate, crates.x + CRATE * static_cast<float>(c) + half, base + half + CRATE * static_cast<float>(r));
            if (!first)
                first = crate;
        }
    const float right = CRATE * static_cast<float>(columns) - half;
    const float top = CRATE * static_cast<float>(rows) - half;
    const float bottom = -half - CRATES_SINK;
    A99Object::createHull(first);
    first->pHull->addVertex(-half, top, 0.0f, true);
    first->pHull->addVertex(right, top, 0.0f, true);
    first->pHull->addVertex(right, bottom, 0.0f, true);
    first->pHull->addVertex(-half, bottom, 0.0f, true);
    first->pHull->closeHull();
    maker.reach(base + CRATE * static_cast<float>(rows));
    return first;
}

// A boulder standing on the ground, its hull the rough outline of the picture.
A99Object* make(const Rock& rock, ThingMaker& maker) {
    const float size = std::max(rock.size, LEAST_SIZE);
    const float ground = maker.ground(rock.x);
    A99Object* boulder = maker.add<A99Object>();
    boulder->set(skinNamed(("rocksA:" + std::to_string(rock.look % ROCK_LOOKS)).c_str()), nullptr, nullptr, nullptr);
    place(boulder, rock.x, ground + ROCK_LIFT * size);
    boulder->setScale(V3(size, size, 1.0f));
    boulder->onEdited();
    A99Object::createHull(boulder);
    for (const auto& p : ROCK_OUTLINE)
        boulder->pHull->addVertex(p[0], p[1], 0.0f, true);
    boulder->pHull->closeHull();
    maker.reach(ground + ROCK_HEIGHT * size);
    return boulder;
}

// Scenery: a tree of the level's season (green, turning in autumn, bare or under snow in winter)
// standing at its foot, drawn behind the pig and behind what is made after it (the apples
// hanging in it).
A99Object* make(const Tree& tree, ThingMaker& maker) {
    const float size = std::max(tree.size, LEAST_SIZE);
    const float foot = tree.on ? *tree.on : maker.ground(tree.x);
    const int season = maker.level.season;
    const char* trees = season == 2 ? "trees-rigid-autumn:" : season == 3 ? "trees-rigid-winter:" : "trees-rigid:";
    A99Object* plant = maker.add<A99Object>();
    plant->set(skinNamed((trees + std::to_string(tree.look % TREE_LOOKS)).c_str()), nullptr, nullptr, nullptr);
    place(plant, tree.x, foot + TREE_HALF_HEIGHT * size - TREE_FOOT_SINK);
    plant->setScale(V3(size, size, 1.0f));
    plant->onEdited();
    plant->placeProxyBefore(maker.controller->findPig());
    maker.reach(foot + TREE_HEIGHT * size);
    return plant;
}

// A pool's liquid was made with the pools: its danger area is the thing.
A99Object* make(const Pool& pool, ThingMaker& maker) {
    maker.reach(maker.ground(pool.x));
    return maker.poolAreas[maker.index];
}

A99Object* make(const Ice& ice, ThingMaker& maker) { return groundArea(maker, true, ice.x, ice.width, ice.height); }

A99Object* make(const Brambles& brambles, ThingMaker& maker) {
    return groundArea(maker, false, brambles.x, brambles.width, brambles.height);
}

// A thin stream running over the ground: its strip follows the ground from x for its length,
// drawn behind the ground's edge so that only the water above the ground shows.
A99Object* make(const Stream& stream, ThingMaker& maker) {
    BezierDeformScroll* deform = new BezierDeformScroll();
    maker.role->registerObject(deform, 0);
    BezierDeformScroll::sendConstruct(deform, static_cast<Quad*>(skinNamed("water-shallow:0")));
    maker.postReplicate(deform);
    deform->homeList->netAdd(deform);
    deform->scrollSpeed = STREAM_SCROLL;
    deform->bSkinMap1to1 = true;
    const float run = std::max(stream.length, AREA_LEAST_WIDTH);
    const int steps = std::max(1, static_cast<int>(std::ceil(run / STREAM_STEP)));
    deform->deformSegments = steps * STREAM_SEGMENTS_PER_STEP;
    const float start = maker.ground(stream.x) + STREAM_LIFT;
    place(deform, stream.x, start);
    std::vector<V3> points;
    for (int i = 0; i <= steps; ++i) {
        const float x = stream.x + run * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(V3(x - stream.x, maker.ground(x) + STREAM_LIFT - start, 0.0f));
    }
    maker.reshape(deform, points);
    deform->placeProxyBefore(maker.earthStrip());
    maker.reach(maker.ground(stream.x));
    return deform;
}

// A pool's liquid: its danger area over the wet span from the floor to the surface, the body
// stretched over it behind the ground's edge (so the ground shows the pool's shape and whatever
// is in the pool shows through), the surface sliding along the top, and the bed lining the pool
// over the grass of its floor and walls. Mud hides what lies behind the pool: its body is drawn
// once whole behind the pig and once more, as a veil, in front of it, so that a pig in the mud
// shows through, browned.
A99Object* makeLiquid(const DugPool& pool, ThingMaker& maker) {
    static const struct {
        Liquid liquid;
        DangerArea::TypeEnum type;
        const char* body;
        const char* surface;
        float scroll;
        UColor bed; // the tint of the pool's bed
        uint8_t veil; // how much of the body lies over the pig (255 all, without a body behind it)
    } looks[] = {
        {Liquid::Water, DangerArea::AREA_WATER, "water:0", "water-surface:0", 0.08f, UColor(255, 255, 255, 255), 255},
        {Liquid::Mud, DangerArea::AREA_MUD, "mud:0", "mud-surface:0", 0.02f, UColor(150, 105, 70, 255), MUD_VEIL},
        {Liquid::Acid, DangerArea::AREA_ACID, "acid:0", "acid-surface:0", 0.05f, UColor(190, 220, 90, 255), 255}};
    const auto* look = &looks[0];
    for (const auto& entry : looks)
        if (entry.liquid == pool.liquid)
            look = &entry;
    const auto [left, right] = spanAt(maker.level, pool, pool.surface);
    const float bottom = pool.floor - AREA_BELOW, middle = (left + right) * 0.5f;
    const float width = std::max(right - left, LEAST_LIQUID), height = pool.surface - bottom;

    DangerArea* area = maker.add<DangerArea>();
    area->areaType = look->type;
    area->bRectangularArea = true;
    place(area, middle, (pool.surface + bottom) * 0.5f);
    area->setScale(V3(width / area->pSkin->width, height / area->pSkin->height, 1.0f));
    area->onEdited();

    Skin* bodySkin = skinNamed(look->body);
    A99Object* body = maker.picture(look->body, middle, (pool.surface + bottom) * 0.5f, width / bodySkin->width,
                                    height / bodySkin->height);
    body->placeProxyBefore(maker.earthStrip());
    maker.poolBodies[pool.thing] = body;
    if (look->veil < 255) {
        A99Object* backing = maker.picture(look->body, middle, (pool.surface + bottom) * 0.5f, width / bodySkin->width,
                                           height / bodySkin->height);
        backing->placeProxyBefore(maker.controller->findPig());
        body->color = UColor(255, 255, 255, look->veil);
        body->onEdited();
    }

    BezierDeformScroll* surface = new BezierDeformScroll();
    maker.role->registerObject(surface, 0);
    BezierDeformScroll::sendConstruct(surface, static_cast<Quad*>(skinNamed(look->surface)));
    maker.postReplicate(surface);
    surface->homeList->netAdd(surface);
    surface->scrollSpeed = look->scroll;
    surface->bSkinMap1to1 = true;
    place(surface, left, pool.surface);
    maker.reshape(surface, {V3(0.0f, 0.0f, 0.0f), V3(width, 0.0f, 0.0f)});
    surface->placeProxyAfter(body);

    TerrainDeco* bed = maker.strip("pool-bed:0", pool.left, pool.right, TerrainDeco::FLAG_HANG, 0.0f, 1.0f);
    bed->color = look->bed;
    bed->onEdited();
    return area;
}

} // namespace levelgen
