/*
 * Checks how danger areas decide what lies inside them, which one wins where several overlap, what
 * they do to apples and to things crossing them, and how editing changes their shape and look.
 * Each check is a named table entry whose function receives the DangerAreas fixture; one
 * parameterized test runs them, so an entry starts from a freshly built level. An entry places
 * areas and objects through the fixture's helpers, then calls the area directly or ticks the
 * apples, and reads the outcome from object state, child lists and the log of played sounds.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SweepScene.h"
#include "app/Global.h"
#include "engine/ResourceManager.h"
#include "game/MyGlobal.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/Xsect.h"
#include "game/mechanisms/DangerArea.h"
#include "game/pig/Apple.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "object/Property.h"
#include "object/PropertyContainer.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

using gametest::HullShape;

// The areas' skins are 64 by 64: a circle of radius 32, a rectangle of half extents 32.
constexpr float W = 64.0f;

// A level with a floor at y = 0, the areas' skins, the apples' frames and the splash sounds,
// and an application object for the detail setting. Public, so the table's cases can reach it.
class DangerAreas : public gametest::SweepScene {
public:
    void SetUp() override {
        SweepScene::SetUp();
        application = std::make_unique<MyGlobal>();
        global = application.get();
        global->hst.detail = 1;
        addSkin("editor_areas:0", W, W);
        addSkin("editor_areas:1", W, W);
        for (int i = 0; i < 8; ++i)
            addSkin("apple:" + std::to_string(i), 32.0f, 32.0f);
        for (const char* name :
             {"appleBounce", "appleBig", "appleMud", "appleAcid", "waterSplashSmall", "waterSplashLarge", "mudSplash"})
            addSound(name);
        for (const char* name : {"glint:0"})
            addSkin(name);
        // A splash is looked up as a whole texture, so a Texture is registered under the name and
        // not a single skin. The resource entry gets a raw pointer; the textures vector keeps the
        // object alive.
        for (const char* name : {"splash", "splashCircular"}) {
            textures.push_back(std::make_unique<Texture>(16, 16, 0));
            Skin* skin = new Skin();
            skin->width = skin->height = 16.0f;
            textures.back()->skins.push_back(skin);
            resources->addResource(name, textures.back().get());
        }
        // The pig and the house stand 5000 units out, far past the floor's ends at -1000 and 1000,
        // so they stay clear of the areas and apples under test.
        addPig(V3(-5000.0f, 500.0f, 0.0f));
        A99Object* house = addObject(V3(5000.0f, 500.0f, 0.0f));
        controller->houseList->netAdd(house);
        floor = addHull(HullShape{V3(0.0f, 0.0f, 0.0f), {{V3(-1000.0f, 0.0f, 0.0f), V3(1000.0f, 0.0f, 0.0f)}}});
        mover = addObject(V3(0.0f, 0.0f, 0.0f));
        // The skin gives the mover its bounds, by which setMoverRadius divides.
        mover->set(addSkin("mover", 20.0f, 20.0f), nullptr, nullptr, nullptr);
    }
    // The level goes first, while global still points at a live application. The pointer is then
    // cleared before the application is freed, so it does not dangle.
    void TearDown() override {
        SweepScene::TearDown();
        global = nullptr;
        application.reset();
    }

    // Registers and constructs the area before listing it, then gives it its type by the route a
    // level file uses, which lets through numbers outside the enum such as 7. Shape and scale are
    // written directly, without onEdited, so an entry that checks the look has to call onEdited
    // itself.
    DangerArea* addArea(V3 at, int type, bool rectangular = false, float scale = 1.0f) {
        DangerArea* area = new DangerArea();
        server->registerObject(area, 0);
        area->local_construct();
        area->netPostReplicate();
        controller->dangerAreaList->netAdd(area);
        setType(area, type);
        area->bRectangularArea = rectangular;
        area->scale = V3(scale, scale, 1.0f);
        area->setPosition(at);
        return area;
    }
    // The type as a level file brings it, whatever it is.
    void setType(DangerArea* area, int type) { EXPECT_TRUE(readAsFileBrings(area, "areaType", type)); }
    // A level object whose collision circle has the radius r, centred at p.
    A99Object* roundThing(V3 p, float r) {
        // The collision radius comes from the skin's half diagonal. For r = 10 the side is 14.14,
        // and half of its diagonal of 20 is 10 again.
        A99Object* o = addObject(p);
        // A square skin whose half diagonal is r.
        const float side = r * std::sqrt(2.0f);
        // The radius is part of the skin's name, so things of different radii do not share a skin.
        o->set(addSkin("thing" + std::to_string(r), side, side), nullptr, nullptr, nullptr);
        // The entries place things one unit either side of a limit, which means nothing unless the
        // radius really is r.
        EXPECT_NEAR(o->boundsRadius * o->collisionSensitivity, r, 0.01f);
        return o;
    }
    // Solves radius = boundsRadius * collisionSensitivity for the sensitivity, so one mover can
    // take many sizes without a new skin.
    void setMoverRadius(float r) { mover->collisionSensitivity = r / mover->boundsRadius; }
    // An apple lying on the floor at x, loose (kicked before) or still where it was placed.
    Apple* appleOnFloor(float x, bool loose) {
        // A loose apple is also tied to the floor's first segment, as if it had come to lie there;
        // a resting one gets no segment here.
        Apple* apple = Apple::create(V3(x, 0.0f, 0.0f), false);
        apple->bResting = !loose;
        apple->bHasLanded = loose;
        if (loose)
            apple->setGroundSegment(segmentsOf(floor)[0]);
        return apple;
    }
    // Ticks the apples and not the areas, so whatever happens to an apple here comes out of its
    // own tick. The clock runs on between calls, and the list is fetched anew each frame, so a
    // replacement apple added in one frame is ticked in later ones.
    void tickApples(int frames) {
        for (int i = 0; i < frames; ++i) {
            nextFrame();
            time += FRAME;
            for (QelBase* o : children(controller->appleList))
                o->tick(time, FRAME);
        }
    }
    // Counts the sounds of that name that were not forced; each match adds 1 through the bool.
    int soundsNamed(const std::string& name) const {
        int n = 0;
        for (const PlayedSound& s : playedSounds)
            n += s.name == name && !s.forced;
        return n;
    }
    // Finds a property by name, or returns null. The container is kept in the fixture because the
    // result points into it; the next call replaces the container, so do not hold on to an earlier
    // result.
    Property* property(QelBase* object, const char* name) {
        properties.reset(object->getProperties());
        for (BasicLink* node = properties->firstChild; node; node = node->next)
            if (static_cast<Property*>(node)->name == name)
                return static_cast<Property*>(node);
        return nullptr;
    }
    // The splashes of the area and their particles (the ring counts as one).
    std::vector<int> splashParticles(DangerArea* area) {
        std::vector<int> out;
        // One entry per splash, so an area without splashes gives an empty vector, which differs
        // from a splash without particles, {0}.
        for (QelBase* splash : children(area))
            out.push_back(static_cast<int>(children(splash).size()));
        return out;
    }

    using HeadlessLevel::children;
    using HeadlessLevel::controller;
    using HeadlessLevel::playedSounds;
    using HeadlessLevel::server;
    using SweepScene::segmentsOf;

    std::unique_ptr<Global> application;
    std::vector<std::unique_ptr<Texture>> textures;
    // Owns the container behind the last result of property().
    std::unique_ptr<PropertyContainer> properties;
    A99Object* floor = nullptr;
    A99Object* mover = nullptr;
    // The clock passed to the apples' ticks, in step with the frames run so far.
    double time = 0.0;
};

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct DangerCase {
    const char* name;
    std::function<void(DangerAreas&)> run;
};

const DangerCase dangerCases[] = {
    {"RectangleEdges",
     [](DangerAreas& f) {
         // The rectangle is half open: its left and bottom edges belong to it, its right and top
         // edges do not.
         DangerArea* box = f.addArea(V3(100.0f, 100.0f, 0.0f), DangerArea::AREA_MUD, true);
         // With the centre at 100 and half extents of 32, the edges lie at 68 and 132 on both
         // axes: 68 is in, 132 is out.
         EXPECT_FALSE(box->containsPoint(V3(100.0f + W / 2, 100.0f, 0.0f)));
         EXPECT_TRUE(box->containsPoint(V3(100.0f - W / 2, 100.0f, 0.0f)));
         EXPECT_FALSE(box->containsPoint(V3(100.0f, 100.0f + W / 2, 0.0f)));
         EXPECT_TRUE(box->containsPoint(V3(100.0f, 100.0f - W / 2, 0.0f)));
     }},
    {"ScaledCircleTestsObjectsLocallyAndPointsUnscaled",
     [](DangerAreas& f) {
         DangerArea* circle = f.addArea(V3(0.0f, 300.0f, 0.0f), DangerArea::AREA_WATER, false, 2.0f);
         // Points: within the unscaled half width only, although the circle is drawn twice as
         // large.
         EXPECT_TRUE(circle->containsPoint(V3(31.0f, 300.0f, 0.0f)));
         // Both 33 and 40 lie well inside the drawn radius of 64, so they would pass if the scale
         // counted for points.
         EXPECT_FALSE(circle->containsPoint(V3(33.0f, 300.0f, 0.0f)));
         EXPECT_FALSE(circle->containsPoint(V3(40.0f, 300.0f, 0.0f)));
         // Objects: within the scaled circle widened by their radius, W + R from the centre.
         const float R = 10.0f;
         // The scaled radius is 32 * 2 = 64, which happens to equal W. With R = 10 the limit is
         // 74, so a centre at 73 is in and one at 75 is out. The last check repeats 73 straight
         // below the centre.
         EXPECT_TRUE(circle->containsObject(f.roundThing(V3(W + R - 1.0f, 300.0f, 0.0f), R)));
         EXPECT_FALSE(circle->containsObject(f.roundThing(V3(W + R + 1.0f, 300.0f, 0.0f), R)));
         EXPECT_TRUE(circle->containsObject(f.roundThing(V3(0.0f, 300.0f - (W + R - 1.0f), 0.0f), R)));
     }},
    {"RectangleCorners",
     [](DangerAreas& f) {
         DangerArea* box = f.addArea(V3(0.0f, 300.0f, 0.0f), DangerArea::AREA_MUD, true);
         const float e = W / 2;
         // A small object just past each corner is inside; just past the widened edge, outside.
         const float r = 4.0f;
         for (V3 corner : {V3(1, 1, 0), V3(-1, 1, 0), V3(1, -1, 0), V3(-1, -1, 0)}) {
             // Each object sits 2 units past both edges, about 2.8 from the corner and so within
             // its radius of 4.
             A99Object* o = f.roundThing(V3(corner.x * (e + r / 2), 300.0f + corner.y * (e + r / 2), 0.0f), r);
             EXPECT_TRUE(box->containsObject(o)) << corner.x << ", " << corner.y;
         }
         // The widened edge is at 32 + 4 = 36, and this centre is at 37.
         EXPECT_FALSE(box->containsObject(f.roundThing(V3(e + r + 1.0f, 300.0f, 0.0f), r)));
         // A large object past a corner: inside the widened rectangle but beyond the rounding,
         // which is measured in the area's own half extents.
         const float R = 40.0f;
         // The widened edges are at 32 + 40 = 72, so an offset of 62 passes them on both axes. The
         // first object is (30, 30) past the corner, about 42.4 away and beyond R; the second is
         // (30, 5) past it, about 30.4 away. The third is level with the centre, away from the
         // corners.
         EXPECT_FALSE(box->containsObject(f.roundThing(V3(e + 30.0f, 300.0f + e + 30.0f, 0.0f), R)));
         EXPECT_TRUE(box->containsObject(f.roundThing(V3(e + 30.0f, 300.0f + e + 5.0f, 0.0f), R)));
         EXPECT_TRUE(box->containsObject(f.roundThing(V3(e + 30.0f, 300.0f, 0.0f), R)));
     }},
    {"HighestTypeWinsAndTheEarlierOnEqualTypes",
     [](DangerAreas& f) {
         // All three areas contain the thing. The water is added first, so it would win if list
         // order counted before type.
         DangerArea* water = f.addArea(V3(0.0f, 300.0f, 0.0f), DangerArea::AREA_WATER);
         DangerArea* acid = f.addArea(V3(10.0f, 300.0f, 0.0f), DangerArea::AREA_ACID);
         DangerArea* acid2 = f.addArea(V3(-10.0f, 300.0f, 0.0f), DangerArea::AREA_ACID);
         A99Object* thing = f.roundThing(V3(0.0f, 300.0f, 0.0f), 5.0f);
         EXPECT_EQ(thing->findDangerArea(), acid);
         EXPECT_EQ(thing->findDangerAreaAt(V3(0.0f, 300.0f, 0.0f)), acid);
         // An area waiting for deletion is passed over, which leaves the second acid. The flag was
         // set by hand, so it is taken back before the level is torn down.
         acid->pendingDelete = true;
         EXPECT_EQ(thing->findDangerArea(), acid2);
         acid->pendingDelete = false;
         (void)water;
     }},
    {"CircularHazardPushesLooseApplesOutAndLeavesRestingOnes",
     [](DangerAreas& f) {
         // The apples are 400 apart and a hazard's radius is 32, so each hazard reaches just the
         // apple beside it.
         Apple* loose = f.appleOnFloor(0.0f, true);
         Apple* resting = f.appleOnFloor(400.0f, false);
         Apple* diagonal = f.appleOnFloor(-400.0f, true);
         const V3 p = loose->position, q = resting->position, d = diagonal->position;
         // Each hazard's centre is 20 from its apple. The first two lie straight to the left, so a
         // push would go along +x; the third is offset by (12, 16), which gives the direction
         // (0.6, 0.8).
         DangerArea* hazard = f.addArea(p - V3(20.0f, 0.0f, 0.0f), DangerArea::AREA_HAZARD);
         f.addArea(q - V3(20.0f, 0.0f, 0.0f), DangerArea::AREA_HAZARD);
         f.addArea(d - V3(12.0f, 16.0f, 0.0f), DangerArea::AREA_HAZARD);
         for (QelBase* area : f.children(f.controller->dangerAreaList))
             area->tick(1.0, 0.05);
         // The push runs from the area's centre through the apple, at full speed whatever the
         // distance.
         EXPECT_FLOAT_EQ(loose->velocity.x, DangerArea::HAZARD_PUSH_SPEED);
         EXPECT_FLOAT_EQ(loose->velocity.y, 0.0f);
         // A pushed apple must also let go of its ground segment, or it would still count as lying
         // on the floor.
         EXPECT_EQ(loose->groundSegment.get(), nullptr);
         EXPECT_FLOAT_EQ(diagonal->velocity.x, 0.6f * DangerArea::HAZARD_PUSH_SPEED);
         EXPECT_FLOAT_EQ(diagonal->velocity.y, 0.8f * DangerArea::HAZARD_PUSH_SPEED);
         EXPECT_TRUE(resting->bResting);
         EXPECT_FLOAT_EQ(resting->velocity.x, 0.0f);

         // A rectangular hazard, or a circle of another type, pushes nothing.
         loose->velocity = V3(0.0f, 0.0f, 0.0f);
         // No apple has been ticked, so the loose one is still 20 from the centre, and a push
         // would show in its velocity.
         for (int type : {static_cast<int>(DangerArea::AREA_ACID), 7}) {
             f.setType(hazard, type);
             hazard->tick(2.0, 0.05);
         }
         // The hazard type is restored so that the rectangular shape alone accounts for the
         // missing push.
         hazard->areaType = DangerArea::AREA_HAZARD;
         hazard->bRectangularArea = true;
         hazard->tick(3.0, 0.05);
         EXPECT_FLOAT_EQ(loose->velocity.x, 0.0f);
     }},
    {"RestingAppleInMudStaysUnspoiledAndIsNotReplaced",
     [](DangerAreas& f) {
         // The apple lies at the centre of the mud, so it is the resting state that spares it, not
         // its place.
         Apple* resting = f.appleOnFloor(0.0f, false);
         f.addArea(resting->position, DangerArea::AREA_MUD);
         f.tickApples(4);
         EXPECT_FALSE(resting->bSpoiled);
         EXPECT_EQ(f.children(f.controller->appleList).size(), 1u);
     }},
    {"LooseAppleInAcidIsSpoiledOnceAndItsRestingReplacementStays",
     [](DangerAreas& f) {
         Apple* loose = f.appleOnFloor(0.0f, true);
         f.addArea(loose->position, DangerArea::AREA_ACID);
         f.tickApples(1);
         EXPECT_TRUE(loose->bSpoiled);
         f.tickApples(4);
         // The spoiled apple and the one that replaced it, resting where the first started.
         int unspoiled = 0;
         // The replacement rests in the same acid through the later frames. Were it spoiled too,
         // further replacements would follow and the list would outgrow two. The bound is not
         // exact because the spoiled apple may already have left the list.
         for (QelBase* o : f.children(f.controller->appleList))
             unspoiled += !static_cast<Apple*>(o)->bSpoiled;
         EXPECT_EQ(unspoiled, 1);
         EXPECT_LE(f.children(f.controller->appleList).size(), 2u);
     }},
    {"WaterAndMudSplashWithTheirSounds",
     [](DangerAreas& f) {
         struct Row {
             int type;
             float radius;
             int detail;
             const char* sound; // null: none
             std::vector<int> particles; // drops and ring of each splash
         };
         // Radii 10 and 31 fall on either side of the step from a small splash to a large one: 5
         // drops and a ring make 6, 15 drops and a ring make 16. Detail 0 drops the particles but
         // keeps the sound, and a small mud splash is silent. The other types, 7 included, do
         // nothing.
         const Row rows[] = {
             {DangerArea::AREA_WATER, 10.0f, 1, "waterSplashSmall", {6}},
             {DangerArea::AREA_WATER, 31.0f, 1, "waterSplashLarge", {16}},
             {DangerArea::AREA_WATER, 31.0f, 0, "waterSplashLarge", {}},
             {DangerArea::AREA_MUD, 10.0f, 1, nullptr, {6}},
             {DangerArea::AREA_MUD, 31.0f, 2, "mudSplash", {16}},
             {DangerArea::AREA_MUD, 31.0f, 0, "mudSplash", {}},
             {DangerArea::AREA_SLIPPERY, 31.0f, 1, nullptr, {}},
             {DangerArea::AREA_HAZARD, 31.0f, 1, nullptr, {}},
             {7, 31.0f, 1, nullptr, {}},
         };
         HullSegment* segment = f.segmentsOf(f.floor)[0];
         for (const Row& row : rows) {
             SCOPED_TRACE(testing::Message()
                          << "type " << row.type << " radius " << row.radius << " detail " << row.detail);
             // Set before the crossing, because the splash is built during onWalkthrough.
             global->hst.detail = row.detail;
             DangerArea* area = f.addArea(V3(0.0f, 0.0f, 0.0f), row.type);
             f.setMoverRadius(row.radius);
             f.playedSounds.clear();
             // A crossing made by hand in place of a real sweep: a line straight down from y = 10
             // to y = -10 that meets the floor's segment at the origin.
             Xsect hit(0.0f, 10.0f, 0.0f, 0.0f, -10.0f, 0.0f, Xsect::FLAG_WALKTHROUGH);
             hit.hitSegment = segment;
             hit.hitPointWorld = V3(0.0f, 0.0f, 0.0f);
             area->onWalkthrough(f.mover, &hit);
             EXPECT_EQ(f.splashParticles(area), row.particles);
             // The total catches any extra sound, forced or not; the count by name then makes sure
             // it is the right one.
             EXPECT_EQ(f.playedSounds.size(), row.sound ? 1u : 0u);
             if (row.sound) {
                 EXPECT_EQ(f.soundsNamed(row.sound), 1);
             }
             // The rows all use the origin, so a finished area is flagged to keep it out of later
             // lookups. A new area per row also starts the splash count from none.
             area->pendingDelete = true;
         }
     }},
    {"AnAppleFallingThroughAWaterHullSplashes",
     [](DangerAreas& f) {
         DangerArea* pond = f.addArea(V3(0.0f, 200.0f, 0.0f), DangerArea::AREA_WATER);
         pond->local_createHull();
         pond->pHull->addVertex(-100.0f, 0.0f, 0.0f, false);
         pond->pHull->addVertex(100.0f, 0.0f, 0.0f, true);
         pond->pHull->hullType = Hull::HULL_WALKTHROUGH;
         // The apple starts 60 above the surface. At 400 units per second that takes 0.15 seconds,
         // which the four frames have to cover.
         Apple* apple = Apple::create(V3(0.0f, 260.0f, 0.0f), false);
         apple->bResting = false;
         apple->velocity = V3(0.0f, -400.0f, 0.0f);
         f.tickApples(4);
         // Shows that the apple really went through. The one sound and one splash after it show
         // that a crossing counts once, although the apple is ticked on several frames.
         EXPECT_LT(apple->physPoint.position.y, 200.0f);
         EXPECT_EQ(f.soundsNamed("waterSplashSmall"), 1);
         EXPECT_EQ(f.splashParticles(pond), std::vector<int>{6});
     }},
    {"AnAreaTypeOutOfRange",
     [](DangerAreas& f) {
         DangerArea* area = f.addArea(V3(0.0f, 300.0f, 0.0f), DangerArea::AREA_WATER);
         Property* type = f.property(area, "areaType");
         ASSERT_NE(type, nullptr);
         // Text typed into the property is checked against the range: 7 and -1 leave the old type
         // standing, while 4 is taken.
         type->string2value("7");
         EXPECT_EQ(area->getAreaType(), DangerArea::AREA_WATER);
         type->string2value("-1");
         EXPECT_EQ(area->getAreaType(), DangerArea::AREA_WATER);
         type->string2value("4");
         EXPECT_EQ(area->getAreaType(), DangerArea::AREA_ACID);
         // One that a level file brings stays, wins the choice over a hazard and is white.
         f.setType(area, 7);
         DangerArea* hazard = f.addArea(V3(0.0f, 300.0f, 0.0f), DangerArea::AREA_HAZARD);
         // The choice goes by the type's number, so 7 beats the hazard even though it names no
         // type. Editing must not pull it back into range either.
         EXPECT_EQ(hazard->findDangerAreaAt(V3(0.0f, 300.0f, 0.0f)), area);
         area->onEdited();
         EXPECT_EQ(area->getAreaType(), 7);
         EXPECT_EQ(area->color, UColor(255, 255, 255, 255));
         EXPECT_FALSE(area->isDeadly());
     }},
    {"AnAreaOfType6OverWaterTakesTheWaterAwayAndDoesNothingItself",
     [](DangerAreas& f) {
         // Both areas share one place and size, so the higher number 6 decides, and the water
         // under it is no longer found.
         DangerArea* pond = f.addArea(V3(0.0f, 0.0f, 0.0f), DangerArea::AREA_WATER);
         DangerArea* odd = f.addArea(V3(0.0f, 0.0f, 0.0f), 6);
         A99Object* swimmer = f.roundThing(V3(0.0f, 0.0f, 0.0f), 5.0f);
         EXPECT_EQ(swimmer->findDangerArea(), odd);
         EXPECT_EQ(swimmer->findDangerAreaAt(V3(0.0f, 0.0f, 0.0f)), odd);
         // The pig moves over it as on plain ground, and nothing splashes or sounds.
         EXPECT_EQ(&Pig::movementFor(odd->getAreaType()), &Pig::movementFor(DangerArea::AREA_NONE));
         // Compares addresses, so equality means the very same movement entry. Water having its
         // own shows that the match above is not just every type sharing one.
         EXPECT_NE(&Pig::movementFor(pond->getAreaType()), &Pig::movementFor(DangerArea::AREA_NONE));
         // A radius of 31 would give a large splash and its sound in water, so the silence is due
         // to the type.
         f.setMoverRadius(31.0f);
         f.playedSounds.clear();
         Xsect hit(0.0f, 10.0f, 0.0f, 0.0f, -10.0f, 0.0f, Xsect::FLAG_WALKTHROUGH);
         hit.hitSegment = f.segmentsOf(f.floor)[0];
         hit.hitPointWorld = V3(0.0f, 0.0f, 0.0f);
         odd->onWalkthrough(f.mover, &hit);
         EXPECT_TRUE(f.splashParticles(odd).empty());
         EXPECT_TRUE(f.playedSounds.empty());
     }},
    {"AnEditedAreaTakesTheLookOfItsShapeAndType",
     [](DangerAreas& f) {
         DangerArea* area = f.addArea(V3(0.0f, 300.0f, 0.0f), DangerArea::AREA_MUD);
         area->scale = V3(3.0f, 1.5f, 1.0f);
         area->onEdited();
         // A circle takes skin 1 and its width for both sizes, so 1.5 becomes 3; the rectangle
         // below takes skin 0 and keeps its 1.5.
         EXPECT_EQ(area->pSkin, static_cast<Skin*>(qel->resourceManager->find("editor_areas:1", true)));
         EXPECT_FLOAT_EQ(area->scale.y, 3.0f);
         EXPECT_EQ(area->color, UColor(128, 64, 0, 255));
         area->bRectangularArea = true;
         area->areaType = DangerArea::AREA_SLIPPERY;
         area->scale = V3(3.0f, 1.5f, 1.0f);
         area->onEdited();
         EXPECT_EQ(area->pSkin, static_cast<Skin*>(qel->resourceManager->find("editor_areas:0", true)));
         EXPECT_FLOAT_EQ(area->scale.y, 1.5f);
         EXPECT_EQ(area->color, UColor(0, 255, 255, 255));
         // Indexed by the type's number. Types 0 and 6 are white, like the out of range 7 above.
         const UColor colours[] = {UColor(255, 255, 255, 255), UColor(0, 255, 255, 255), UColor(0, 0, 255, 255),
                                   UColor(128, 64, 0, 255),    UColor(0, 255, 0, 255),   UColor(255, 0, 0, 255),
                                   UColor(255, 255, 255, 255)};
         for (int t = 0; t < 7; ++t)
             EXPECT_EQ(DangerArea::editorColour(t), colours[t]) << t;
     }},
    // A circle given one size (a row typed, a drag along one axis) takes it for both; given both
    // at once (a drag with Shift), its width. So also after it was read at another size.
    {"ACircleGivenOneSizeTakesItForBoth",
     [](DangerAreas& f) {
         // The edits build on each other, starting from 2 by 2. Giving y = 3 makes (2, 3), and the
         // changed size wins: 3 for both. Giving y = 0.5 after 4 yields 0.5, so it is not the
         // larger that wins. With (1.5, 2.5) both differ from 0.5, and the width is taken.
         DangerArea* area = f.addArea(V3(0.0f, 300.0f, 0.0f), DangerArea::AREA_WATER, false, 2.0f);
         const struct {
             float x, y; // given; 0 leaves that size as it is
             float size; // taken for both
         } edits[] = {{0.0f, 3.0f, 3.0f}, {4.0f, 0.0f, 4.0f}, {0.0f, 0.5f, 0.5f}, {1.5f, 2.5f, 1.5f}};
         for (const bool read : {false, true}) {
             if (read) {
                 // To tell which size changed, the area must know the size it had before, and
                 // reading has to refresh that. The first pass ends at 1.5; were that still
                 // remembered, the edit to (5, 3) would look like a change of both and give 5
                 // instead of 3.
                 area->scale = V3(5.0f, 5.0f, 1.0f);
                 area->netPostReplicate();
             }
             for (const auto& e : edits) {
                 SCOPED_TRACE(::testing::Message() << (read ? "read, " : "") << "given " << e.x << ", " << e.y);
                 // Zero marks a size left alone, so a row cannot give a real size of zero.
                 area->scale = V3(e.x == 0.0f ? area->scale.x : e.x, e.y == 0.0f ? area->scale.y : e.y, 1.0f);
                 area->onEdited();
                 EXPECT_EQ(area->scale, V3(e.size, e.size, 1.0f));
             }
         }
         // A rectangle keeps each.
         area->bRectangularArea = true;
         area->scale = V3(1.5f, 4.0f, 1.0f);
         area->onEdited();
         EXPECT_EQ(area->scale, V3(1.5f, 4.0f, 1.0f));
     }},
};

// Named by the case in the test's listing.
void PrintTo(const DangerCase& c, std::ostream* os) { *os << c.name; }

// Adds the table entry as a parameter on top of the fixture; the entries themselves see just
// DangerAreas.
class DangerAreaCases : public DangerAreas, public testing::WithParamInterface<DangerCase> {};

TEST_P(DangerAreaCases, Case) { GetParam().run(*this); }

// Names each test after its entry, as in Table/DangerAreaCases.Case/RectangleEdges, so a single
// one can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Table, DangerAreaCases, testing::ValuesIn(dangerCases),
                         [](const testing::TestParamInfo<DangerCase>& info) { return std::string(info.param.name); });

} // namespace
