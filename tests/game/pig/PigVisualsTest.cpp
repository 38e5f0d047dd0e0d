/*
 * Checks the look of pig and piglet figures without loading images. The fixture registers skins
 * that log each draw, so the skin a part points to can be turned back into a name or frame number,
 * and drawing a figure yields a list of its parts. Tests build figures through the level's server,
 * set a few fields, call animate with a chosen time and step, and compare the result. Time moves
 * only through those calls, so the expected numbers follow from the steps; where looks and blinks
 * are random, the tests check ranges instead.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/Angles.h"
#include "game/pig/PigVisuals.h"
#include "game/world/MyServer.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

// A skin that writes down which renderable drew it.
class RecordingPartSkin : public Skin {
public:
    // The log belongs to the fixture and is shared by its recording skins, so it must outlive them
    // for as long as anything is drawn. The height of 64 is why the tests take the body's bottom
    // as 32 × scale.y below its centre.
    RecordingPartSkin(std::string skinName, std::vector<std::pair<std::string, Renderable*>>* log)
        : name(std::move(skinName)), drawn(log) {
        width = 96.0f;
        height = 64.0f;
    }
    // Both halves of the entry are needed: the renderable tells apart parts that share a skin,
    // such as the legs, and the name identifies a renderable that is not a known part.
    void draw(Renderable* r) override { drawn->push_back({name, r}); }

    std::string name;
    std::vector<std::pair<std::string, Renderable*>>* drawn;
};

// The pig's and piglets' skins as recording stand-ins: single skins by name, and the four frame
// lists as textures of five frames each.
class PigLooks : public u3test::HeadlessLevel {
protected:
    // Expected frames are derived from this count. The shares between 0 and 1 used below fall on
    // the whole part of share × (FRAMES - 1): 0.5 gives the middle frame 2, 1 gives the last frame
    // 4. An odd count is needed for a true middle frame.
    static constexpr int FRAMES = 5;

    void SetUp() override {
        HeadlessLevel::SetUp();
        for (const char* name : {"pig-body:0", "pig-body:1", "pig-body:2", "piglets:0", "piglets:1", "piglets:2",
                                 "piglets:3", "chefHat:0", "santaHat:0"}) {
            // The resource table gets only the raw pointer, while the fixture keeps ownership. The
            // vector may grow freely, because the skins live on the heap and don't move with it.
            skins.push_back(std::make_unique<RecordingPartSkin>(name, &drawn));
            resources->addResource(UString(name), skins.back().get());
        }
        for (const char* name : {"pig-tail", "pig-eyes", "pig-blink", "pig-mouth"}) {
            auto texture = std::make_unique<Texture>(96, 64, 0);
            // Any skins the texture made for itself are freed first, since clearing a vector of
            // raw pointers doesn't delete what they point to.
            for (Skin* skin : texture->skins)
                delete skin;
            texture->skins.clear();
            for (int i = 0; i < FRAMES; ++i)
                texture->skins.push_back(new RecordingPartSkin(std::string(name) + ":" + std::to_string(i), &drawn));
            resources->addResource(UString(name), texture.get());
            textures[name] = std::move(texture);
        }
    }
    void TearDown() override {
        // The level goes first, because its resources and figures still point to the skins and
        // textures released below.
        HeadlessLevel::TearDown();
        textures.clear();
        skins.clear();
    }

    // A pig or piglet standing with its collision point at the point.
    PigVisuals* make(int type, V3 point = V3(0.0f, 0.0f, 0.0f)) {
        // A figure is registered and listed before the construct call, which picks its skins from
        // the resources set up above. Only the collision point is placed here; the body takes its
        // place in animate, so a test that reads the body's position has to animate first. A
        // standing pig's centre then lies 8 + 32 = 40 above the point, a piglet's 8 + 0.6 × 32 =
        // 27.2.
        PigVisuals* visuals = new PigVisuals();
        server->registerObject(visuals, 0);
        controller->objectList->netAdd(visuals);
        PigVisuals::sendConstruct(visuals, type);
        visuals->physPoint.position = point;
        return visuals;
    }

    // The frame a part shows in its frame list, -1 for another skin.
    int frameOf(const Renderable& part, const char* list) {
        // The list must be one of the four frame lists from SetUp: for another name the map would
        // insert an empty pointer, which is then dereferenced. Frames are matched by address, so a
        // skin that merely has the same name doesn't count.
        const std::vector<Skin*>& frames = textures[list]->skins;
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] == part.pSkin)
                return static_cast<int>(i);
        return -1;
    }

    std::string skinName(const Renderable& part) {
        // The cast is unchecked and relies on the figures getting their skins from this fixture. A
        // null skin is a valid answer and reads "none", as for the hat of a piglet.
        return part.pSkin ? static_cast<RecordingPartSkin*>(part.pSkin)->name : std::string("none");
    }

    // Names the parts of a figure in what renderObject drew.
    std::vector<std::string> drawOrder(PigVisuals* v) {
        // Starting with an empty log makes the result describe this one draw, and an empty result
        // mean that the figure was not drawn at all.
        drawn.clear();
        v->renderObject();
        // The key is the address of the part, not its skin. The figure itself is the body, so it
        // stands in the map beside its member parts.
        const std::map<Renderable*, std::string> names = {{v, "body"},
                                                          {&v->tailPart, "tail"},
                                                          {&v->eyesPart, "eyes"},
                                                          {&v->lidsPart, "lids"},
                                                          {&v->mouthPart, "mouth"},
                                                          {&v->detailPart, "detail"},
                                                          {&v->hatPart, "hat"},
                                                          {&v->legFrontA, "legFrontA"},
                                                          {&v->legFrontB, "legFrontB"},
                                                          {&v->legBackA, "legBackA"},
                                                          {&v->legBackB, "legBackB"}};
        std::vector<std::string> order;
        for (const auto& [skin, part] : drawn) {
            auto it = names.find(part);
            // An unknown renderable is kept under its skin's name with a question mark, so an
            // extra draw makes the comparison fail and shows what it was.
            order.push_back(it == names.end() ? "?" + skin : it->second);
        }
        return order;
    }

    std::vector<std::pair<std::string, Renderable*>> drawn;
    std::vector<std::unique_ptr<RecordingPartSkin>> skins;
    std::map<std::string, std::unique_ptr<Texture>> textures;
};

} // namespace

TEST_F(PigLooks, TheConstructCallChoosesTheSkinsOfThePigAndOfEachPiglet) {
    struct Case {
        int type;
        const char* body;
        const char* detail;
        const char* hat;
    };
    // The piglets share one body skin and differ in the detail, whose frame is 4 - type: type 2
    // shows piglets:2, type 4 shows piglets:0. Only type 1 wears a hat.
    const Case cases[] = {
        {1, "pig-body:0", "pig-body:1", "santaHat:0"},
        {2, "piglets:3", "piglets:2", "none"},
        {3, "piglets:3", "piglets:1", "none"},
        {4, "piglets:3", "piglets:0", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PigVisuals* v = make(c.type);
        EXPECT_EQ(c.type, static_cast<int>(v->type));
        EXPECT_EQ(c.body, skinName(*v));
        EXPECT_EQ(c.detail, skinName(v->detailPart));
        EXPECT_EQ(c.hat, skinName(v->hatPart));
        // The legs use the pig's leg skin for every type, piglets included.
        EXPECT_EQ("pig-body:2", skinName(v->legBackB));
        EXPECT_NE(nullptr, v->proxy);
    }
}

// A level file and a joining peer carry the body and the type, not the construct call: the
// loaded figures still have every part.
TEST_F(PigLooks, FiguresLoadedFromASavedLevelHaveTheirParts) {
    std::vector<PigVisuals*> made;
    for (int type : {1, 2, 3, 4})
        made.push_back(make(type));
    // The packet is written while the originals are alive, and they stay alive as the reference
    // for the comparisons below.
    std::unique_ptr<Packet> state(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));

    MyServer* fresh = newServer();
    fresh->bEditing = true;
    ASSERT_TRUE(fresh->loadState(state.get())) << state->failure();
    for (PigVisuals* original : made) {
        SCOPED_TRACE(static_cast<int>(original->type));
        // The loaded figure is found by the object id of the original, so this also shows that ids
        // survive the round trip.
        auto* loaded = dynamic_cast<PigVisuals*>(fresh->findObject(original->objectUID));
        ASSERT_NE(loaded, nullptr);
        // Without this check, finding the original itself would make every comparison below pass
        // trivially.
        ASSERT_NE(loaded, original);
        EXPECT_EQ(skinName(*original), skinName(*loaded));
        for (auto part : {&PigVisuals::detailPart, &PigVisuals::hatPart, &PigVisuals::legFrontA, &PigVisuals::legBackB,
                          &PigVisuals::eyesPart, &PigVisuals::lidsPart, &PigVisuals::tailPart, &PigVisuals::mouthPart})
            EXPECT_EQ(skinName(original->*part), skinName(loaded->*part));
        EXPECT_EQ(original->eyesPart.position.y, loaded->eyesPart.position.y);
    }
    // The second server is deleted while no role is current; then the fixture's server is made
    // current again for the tear-down that follows.
    NetRole::setCurrent(nullptr);
    delete fresh;
    NetRole::setCurrent(server);
}

// The order is the depth: back legs and tail lie behind the body, the face and detail on it, the
// front legs and hat before it. A piglet draws nine parts instead of eleven, as it has neither
// mouth nor hat.
TEST_F(PigLooks, APigAndAPigletDrawTheirPartsInTheFixedOrder) {
    PigVisuals* pig = make(1, V3(0.0f, 0.0f, 0.0f));
    pig->animate(1.0, 0.02);
    EXPECT_EQ((std::vector<std::string>{"legBackB", "legBackA", "tail", "body", "eyes", "lids", "mouth", "detail",
                                        "legFrontB", "legFrontA", "hat"}),
              drawOrder(pig));

    PigVisuals* piglet = make(4, V3(200.0f, 0.0f, 0.0f));
    piglet->animate(1.0, 0.02);
    EXPECT_EQ((std::vector<std::string>{"legBackB", "legBackA", "tail", "body", "eyes", "lids", "detail", "legFrontB",
                                        "legFrontA"}),
              drawOrder(piglet));
}

TEST_F(PigLooks, APigletIsSixTenthsOfThePigWithEveryPartFollowingItsBody) {
    PigVisuals* pig = make(1, V3(0.0f, 0.0f, 0.0f));
    PigVisuals* piglet = make(2, V3(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 3; ++i) {
        pig->animate(1.0 + 0.02 * i, 0.02);
        piglet->animate(1.0 + 0.02 * i, 0.02);
    }
    EXPECT_NEAR(0.6f, piglet->scale.x, 1e-5f);
    EXPECT_NEAR(0.6f, piglet->scale.y, 1e-5f);
    EXPECT_NEAR(1.0f, pig->scale.x, 1e-5f);
    // The front leg of the piglet stands at 0.6 of the pig's leg's distance from the centre.
    const V3 pigLeg = pig->legFrontA.local2world(V3(0.0f, 0.0f, 0.0f)) - pig->position;
    // Going through world coordinates includes the body's scale, which the leg's own position
    // leaves out. Standing, the pig's leg is at (6, -32) from the centre, so the piglet's is at
    // (3.6, -19.2).
    const V3 pigletLeg = piglet->legFrontA.local2world(V3(0.0f, 0.0f, 0.0f)) - piglet->position;
    EXPECT_NEAR(0.6f * pigLeg.x, pigletLeg.x, 1e-3f);
    EXPECT_NEAR(0.6f * pigLeg.y, pigletLeg.y, 1e-3f);
    // Both stand on their collision points: the body's bottom is 8 above it.
    for (PigVisuals* v : {pig, piglet})
        EXPECT_NEAR(8.0f, v->position.y - v->scale.y * 32.0f, 1e-3f);
}

TEST_F(PigLooks, ASquashOfOneStartsAtFullSizeAndReturnsToItAfterAQuarterSecond) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        PigVisuals* pig = make(1, V3(0.0f, 100.0f, 0.0f));
        pig->facing = facing;
        pig->squash = 1.0f;
        const double dt = 0.05;
        std::vector<float> widths;
        // Pass i runs i × 0.05 s after the first, so widths[5] belongs to the quarter-second mark
        // and widths[6] shows that the size then stays put.
        for (int i = 0; i <= 6; ++i) {
            pig->animate(2.0 + dt * i, dt);
            // Facing the other way mirrors the figure through a negative scale.x; multiplying by
            // facing gives a positive width for both directions.
            widths.push_back(pig->scale.x * static_cast<float>(facing));
            // The body keeps its bottom on the ground while squashed.
            EXPECT_NEAR(108.0f, pig->position.y - pig->scale.y * 32.0f, 1e-3f);
            // Width and height are reciprocal, so the area stays the same: 1.25 times as wide
            // means 0.8 times as high.
            EXPECT_NEAR(1.0f, pig->scale.x * pig->scale.y * static_cast<float>(facing), 1e-5f);
        }
        EXPECT_NEAR(1.0f, widths[0], 1e-5f); // m = 1 at the first frame
        EXPECT_GT(widths[1], 1.05f); // then wider and lower
        EXPECT_LT(widths[4], 1.0f); // and a short stretch at the end
        // Next to zero this comparison leaves practically no tolerance, so the squash has to end
        // at zero itself and not at a rounding remainder.
        EXPECT_FLOAT_EQ(0.0f, pig->squash);
        EXPECT_FLOAT_EQ(1.0f, widths[5]); // 0.25 s later: full size again
        EXPECT_FLOAT_EQ(1.0f, widths[6]);
    }
}

TEST_F(PigLooks, TheLegsSwingWithTheWalkPhaseAndRestWhenStanding) {
    struct Leg {
        float x, y, angle;
    };
    struct Case {
        const char* what;
        float phase, blend;
        Leg frontA, frontB, backA, backB;
        float rock;
    };
    const float r = 0.70710678f; // cos and sin of π/4
    // With c and s the cosine and sine of 2π × phase, front leg A at full blend is at (6 + 3c, -32
    // - 2s) with angle π/4 × c, and leg B swings opposite. The back legs run an eighth of a cycle
    // behind, hence r: at phase 0, c = r and s = -r give back leg A (18 + 3r, -32 + 2r). The blend
    // mixes this linearly with the standing pose: half blended, front leg A has the angle (π/16 +
    // π/4) / 2 = 5π/32. The body rocks by π/64 × c × blend. The standing case has phase 0.3 to
    // show that the phase has no effect at blend 0.
    const Case cases[] = {
        {"standing",
         0.3f,
         0.0f,
         {6, -32, PI / 16},
         {-18, -32, -PI / 16},
         {18, -32, PI / 16},
         {-6, -32, -PI / 16},
         0.0f},
        {"phase 0",
         0.0f,
         1.0f,
         {9, -32, PI / 4},
         {-21, -32, -PI / 4},
         {18 + 3 * r, -32 + 2 * r, PI / 4 * r},
         {-6 - 3 * r, -32 - 2 * r, -PI / 4 * r},
         PI / 64},
        {"a quarter step",
         0.25f,
         1.0f,
         {6, -34, 0},
         {-18, -30, 0},
         {18 + 3 * r, -32 - 2 * r, PI / 4 * r},
         {-6 - 3 * r, -32 + 2 * r, -PI / 4 * r},
         0.0f},
        {"half a step",
         0.5f,
         1.0f,
         {3, -32, -PI / 4},
         {-15, -32, PI / 4},
         {18 - 3 * r, -32 - 2 * r, -PI / 4 * r},
         {-6 + 3 * r, -32 + 2 * r, PI / 4 * r},
         -PI / 64},
        {"phase 0 half blended",
         0.0f,
         0.5f,
         {7.5f, -32, 5 * PI / 32},
         {-19.5f, -32, -5 * PI / 32},
         {18 + 1.5f * r, -32 + r, PI / 32 + PI / 8 * r},
         {-6 - 1.5f * r, -32 - r, -PI / 32 - PI / 8 * r},
         PI / 128},
    };
    PigVisuals* pig = make(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pig is reused for all cases, so each one sets everything its pose depends on.
        pig->walkPhase = c.phase;
        pig->walkBlend = c.blend;
        pig->bWalking = c.blend > 0.0f;
        pig->animate(3.0, 0.0); // no time passes: phase and blend stay
        const std::pair<const Renderable*, Leg> legs[] = {{&pig->legFrontA, c.frontA},
                                                          {&pig->legFrontB, c.frontB},
                                                          {&pig->legBackA, c.backA},
                                                          {&pig->legBackB, c.backB}};
        for (const auto& [part, leg] : legs) {
            EXPECT_NEAR(leg.x, part->position.x, 1e-4f);
            EXPECT_NEAR(leg.y, part->position.y, 1e-4f);
            EXPECT_NEAR(leg.angle, part->rotation.z, 1e-4f);
        }
        EXPECT_NEAR(c.rock, pig->rotation.z, 1e-5f);
    }
}

TEST_F(PigLooks, TheWalkBlendAndPhaseRunTwiceAsFastForPiglets) {
    PigVisuals* pig = make(1);
    PigVisuals* piglet = make(3);
    for (PigVisuals* v : {pig, piglet})
        v->bWalking = true;
    for (int i = 1; i <= 3; ++i) {
        pig->animate(0.05 * i, 0.05);
        piglet->animate(0.05 * i, 0.05);
    }
    // The blend grows by 2 a second for the pig and 4 for the piglet, so 0.15 s gives 0.3 and 0.6.
    // The phase wraps at 1: the piglet's 8 × 0.15 = 1.2 becomes 0.2.
    EXPECT_NEAR(0.3f, pig->walkBlend, 1e-5f);
    EXPECT_NEAR(0.6f, piglet->walkBlend, 1e-5f);
    EXPECT_NEAR(0.6f, pig->walkPhase, 1e-5f); // 4 steps a second, 8 for the piglet
    EXPECT_NEAR(0.2f, piglet->walkPhase, 1e-5f);
    for (int i = 4; i <= 6; ++i) {
        pig->animate(0.05 * i, 0.05);
        piglet->animate(0.05 * i, 0.05);
    }
    EXPECT_NEAR(0.6f, pig->walkBlend, 1e-5f);
    EXPECT_FLOAT_EQ(1.0f, piglet->walkBlend); // no further than 1
    // Standing again: the blend runs back down.
    pig->bWalking = false;
    // One step of 0.05 s takes off 2 × 0.05 = 0.1, the same rate as on the way up.
    pig->animate(0.35, 0.05);
    EXPECT_NEAR(0.5f, pig->walkBlend, 1e-5f);
}

TEST_F(PigLooks, TheFirstPassOnlySchedulesTheEyesAndTheBlinks) {
    for (int type : {1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        PigVisuals* v = make(type);
        v->animate(5.0, 0.02);
        EXPECT_EQ(0.0f, v->eyeLook.to);
        EXPECT_EQ(0.0f, v->blink.value);
        EXPECT_EQ(0, frameOf(v->eyesPart, "pig-eyes"));
        EXPECT_EQ(0, frameOf(v->lidsPart, "pig-blink"));
        // Type 2 is the restless one: its eyes are due again after a fixed tenth of a second,
        // while its blinks may be up to 20 s away. The other types wait between 0.25 and 3 s for
        // either.
        if (type == 2) {
            EXPECT_DOUBLE_EQ(5.1, v->eyeTime);
            EXPECT_GE(v->blinkTime, 5.25);
            EXPECT_LT(v->blinkTime, 25.0);
        } else {
            EXPECT_GE(v->eyeTime, 5.25);
            EXPECT_LT(v->eyeTime, 8.0);
            EXPECT_GE(v->blinkTime, 5.25);
            EXPECT_LT(v->blinkTime, 8.0);
        }
        // The next pass after the scheduled time moves them: a blink starts with closed lids.
        const double blinkAt = v->blinkTime + 0.01;
        const double eyeAt = v->eyeTime + 0.01;
        // The later of the two times makes both events due in one pass. With a step of zero the
        // lids can't start to open, so the closed frame is seen.
        v->animate(std::max(blinkAt, eyeAt), 0.0);
        EXPECT_EQ(FRAMES - 1, frameOf(v->lidsPart, "pig-blink"));
        EXPECT_GT(v->eyeTime, eyeAt);
        EXPECT_GT(v->blinkTime, blinkAt);
    }
}

TEST_F(PigLooks, ThePigletOfTypeThreeKeepsItsEyesHalfClosedAndLooksToOneSide) {
    struct Case {
        int type;
        int widestLids; // the most open lid frame after the first blink
        // The pig's look stays below 1, so 4 × look stays below 4 and frame 3 is the largest. For
        // type 3 it stays below 0.5, which makes frame 1 the largest.
        int largestLook;
    };
    // Looks are drawn from [0, 1) (the sleepy piglet: [0, 0.5)), so the last frame of each range
    // is never reached.
    const Case cases[] = {{1, 0, FRAMES - 2}, {3, (FRAMES - 1) / 2, (FRAMES - 1) / 2 - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PigVisuals* v = make(c.type);
        bool blinked = false;
        // FRAMES is one more than the last frame number, so the first recorded lid frame replaces
        // it.
        int widest = FRAMES, largest = 0;
        for (int i = 1; i <= 3000; ++i) { // a minute of frames
            v->animate(0.02 * i, 0.02);
            const int lids = frameOf(v->lidsPart, "pig-blink");
            blinked = blinked || lids == FRAMES - 1;
            // Until the first blink, type 3 too has its lids at frame 0, as on its first pass;
            // counting those frames would hide the half-closed rest position.
            if (blinked)
                widest = std::min(widest, lids);
            largest = std::max(largest, frameOf(v->eyesPart, "pig-eyes"));
        }
        EXPECT_TRUE(blinked);
        EXPECT_EQ(c.widestLids, widest);
        EXPECT_EQ(c.largestLook, largest);
    }
}

TEST_F(PigLooks, WhileProtectedTheFigureIsHiddenInTheFirstHalfOfEveryTenthOfASecond) {
    struct Case {
        double protection;
        bool drawn;
    };
    // What counts is the remainder of the protection time within a tenth of a second: up to and
    // including 0.05 the figure is hidden, above that it is drawn. So 1.06 is drawn and 1.03
    // hidden. Zero is the exception: its remainder would hide the figure, but protection is over.
    const Case cases[] = {{1.06, true}, {1.05, false}, {1.03, false}, {1.0, false},
                          {0.99, true}, {0.56, true},  {0.04, false}, {0.0, true}};
    PigVisuals* pig = make(1);
    pig->animate(1.0, 0.02);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protection);
        pig->protectionTime = c.protection;
        EXPECT_EQ(c.drawn, !drawOrder(pig).empty());
    }
    // Counting down from 1.06 at 60 frames a second: three frames hidden, three drawn, in turn.
    std::string pattern;
    // The field is set by hand and animate isn't called, so the flicker comes from drawing alone.
    // For i = 1 to 3 the time is about 1.043, 1.027 and 1.01, all hidden; i = 4 gives 0.993, drawn
    // again.
    for (int i = 0; i < 12; ++i) {
        pig->protectionTime = 1.06 - i / 60.0;
        pattern += drawOrder(pig).empty() ? '-' : '#';
    }
    EXPECT_EQ("#---###---##", pattern);
}

TEST_F(PigLooks, AFaintRollsThePigOntoItsBackWithClosedEyesAndResetPoseStandsItUp) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        PigVisuals* pig = make(1);
        pig->facing = facing;
        pig->animate(1.0, 0.02);
        pig->startFaint();
        // Taken after the faint starts, so the exact comparisons below cover the whole second of
        // fainting and not the call that began it.
        const double eyeTime = pig->eyeTime, blinkTime = pig->blinkTime;
        for (int i = 1; i <= 50; ++i)
            pig->animate(1.0 + 0.02 * i, 0.02);
        // Both signs end upside down, but the roll goes the opposite way when the pig faces the
        // other way.
        EXPECT_NEAR(static_cast<float>(facing) * PI, pig->rotation.z, 1e-4f);
        EXPECT_EQ(FRAMES - 1, frameOf(pig->lidsPart, "pig-blink"));
        EXPECT_EQ(2, frameOf(pig->mouthPart, "pig-mouth")); // 0.6875 of five frames
        // Fainted eyes neither look around nor blink.
        EXPECT_EQ(eyeTime, pig->eyeTime);
        EXPECT_EQ(blinkTime, pig->blinkTime);

        pig->resetPose();
        pig->animate(3.0, 0.02);
        EXPECT_FALSE(pig->bFainted);
        EXPECT_NEAR(0.0f, pig->rotation.z, 1e-5f);
        EXPECT_EQ(0, frameOf(pig->mouthPart, "pig-mouth"));
        int widest = FRAMES;
        for (int i = 1; i <= 20; ++i) {
            pig->animate(3.0 + 0.02 * i, 0.02);
            // The most open frame is kept rather than the last one, because a random blink may
            // fall into these 0.4 s.
            widest = std::min(widest, frameOf(pig->lidsPart, "pig-blink"));
        }
        EXPECT_EQ(0, widest); // the eyes open again
    }
}

TEST_F(PigLooks, ASlurpOpensTheMouthOnceAndAWagSwingsTheTailBackToRest) {
    PigVisuals* pig = make(1);
    pig->animate(1.0, 0.02);
    pig->startSlurp();
    pig->startWag();
    std::vector<int> mouths, tails;
    // Sixty passes cover 1.2 s, longer than both the mouth's opening and the wag, so the last
    // entries show the resting state.
    for (int i = 1; i <= 60; ++i) {
        pig->animate(1.0 + 0.02 * i, 0.02);
        mouths.push_back(frameOf(pig->mouthPart, "pig-mouth"));
        tails.push_back(frameOf(pig->tailPart, "pig-tail"));
    }
    // The mouth opens through every frame in 2/3 s and stays at the last.
    EXPECT_EQ(0, mouths.front());
    EXPECT_EQ(FRAMES - 1, mouths.back());
    // Frames that never go down show that the mouth doesn't close again or start over.
    for (size_t i = 1; i < mouths.size(); ++i)
        EXPECT_LE(mouths[i - 1], mouths[i]);
    // The tail swings to both ends and rests in the middle frame after a second.
    EXPECT_NE(tails.end(), std::find(tails.begin(), tails.end(), 0));
    EXPECT_NE(tails.end(), std::find(tails.begin(), tails.end(), FRAMES - 1));
    EXPECT_EQ((FRAMES - 1) / 2, tails.back());
    EXPECT_FLOAT_EQ(0.0f, pig->wag);
    // The detail part turns with the wag, so it too must be back at its rest angle.
    EXPECT_FLOAT_EQ(0.0f, pig->detailPart.rotation.z);
}

TEST_F(PigLooks, TheHatFadesWithItsAmount) {
    PigVisuals* pig = make(1);
    pig->animate(1.0, 0.02);
    EXPECT_EQ(255, pig->hatPart.color.a);
    // Setting the target changes nothing yet; the fade happens in animate at 4 a second, so 0.125
    // s takes the amount from 1 to 0.5 and another 0.125 s to 0. The alpha of 127 shows that 127.5
    // is cut off, not rounded.
    pig->hatAmount.setTarget(0.0f, 0.0f);
    pig->animate(1.125, 0.125);
    EXPECT_EQ(127, pig->hatPart.color.a); // int(255 × 0.5)
    pig->animate(1.25, 0.125);
    EXPECT_EQ(0, pig->hatPart.color.a);
}
