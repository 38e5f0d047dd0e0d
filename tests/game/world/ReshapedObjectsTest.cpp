// What a designer turns, scales or mirrors in the editor plays as the editor drew it. Every class
// of the class list is placed from its row beside the pig in a1, as the designer places it, and
// four of it are reshaped as the designer does: turned (R held while dragging), scaled (S held
// while dragging), mirrored left to right (Ctrl+F) and upside down (Ctrl+G); a fifth is left as it
// comes. Each then plays where and as the editor drew it, or moves as its class says it does once
// played (a loose thing falls and turns upright) at the size and mirroring it was given, or the
// editor left it as it was, said why on the console and shows the row read-only (a strip lies
// along its ground, a creature takes its size and facing from its path). The creatures are placed
// without a path: they stand in play as the editor drew them. Beside the table: a1's own strips
// reshaped, saved, opened again and played; a springboard scaled under the pig that throws it
// twice; and the shipped levels, which hold nothing turned, scaled or mirrored that the editor
// refuses to reshape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DesignerLevel.h"
#include "GeneratedLevel.h"
#include "FatalPath.h"
#include "WorldTestHelpers.h"
#include "engine/Angles.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/TerrainSkin.h"
#include "game/geometry/VegetationBend.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/Springboard.h"
#include "game/pig/PigVisuals.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/PathFollower.h"
#include "game/world/PhysicsObject.h"
#include "object/Event.h"
#include "object/LiveChildren.h"
#include "object/Property.h"
#include "object/PropertyContainer.h"
#include "render/Quad.h"
#include "scene/Context.h"

namespace {

// The designer's four reshapings, and LEFT_AS_IT_COMES for an object placed and not reshaped.
enum Reshaping {
    TURNED,
    SCALED,
    MIRRORED_LEFT_TO_RIGHT,
    MIRRORED_UPSIDE_DOWN,
    RESHAPINGS,
    LEFT_AS_IT_COMES = RESHAPINGS
};
const char* const RESHAPED[] = {"turned", "scaled", "mirrored left to right", "mirrored upside down",
                                "left as it comes"};
// The console's word for a refusal of each.
const char* const REFUSED_AS[] = {"Not turned: ", "Not scaled: ", "Not mirrored: ", "Not mirrored: "};

// The drag of R turns by a sixth of a half turn; the drag of S scales by 1.33.
constexpr float TURN = PI / 6.0f;
constexpr float SCALE = 1.33f;

// The classes that do not play as the editor drew them throughout, and why. Every other class
// of the list plays where and as the editor drew it.
struct ClassRule {
    const char* className;
    // The reshapings the editor refuses (bits of Reshaping), and a word of its reason.
    int refused;
    const char* reason;
    // Once played it moves on its own, as its class says, at the size and mirroring it was given.
    bool movesOnItsOwn;
    // Its class turns it as it plays (a swing): it is mirrored across its own axes, turned so.
    bool mirroredAcrossItsOwnAxes = false;
};
constexpr int ALL = (1 << RESHAPINGS) - 1;
constexpr int SIZE_AND_MIRRORS = ALL & ~(1 << TURNED);
const ClassRule CLASS_RULES[] = {
    // A ground shaped sample by sample, and a strip along it.
    {"Terrain", ALL, "a ground is shaped sample by sample", false},
    {"TerrainDeco", ALL, "a strip lies along its ground", false},
    // Their turn is their own: a swing, a tilt, a deck raised or lowered.
    {"Rotator", 1 << TURNED, "a rotator takes the turn of its swing", true, true},
    {"Seesaw", 1 << TURNED, "a seesaw starts at its tilt", false},
    {"Drawbridge", 1 << TURNED, "a drawbridge turns its deck", true},
    // A creature takes its size and facing from its path, a walker its tilt too; a flier and a
    // swimmer keep their turn. Without a path each stands where and as it was put.
    {"Bear", ALL, "a bear takes its size, tilt and facing from its path", false},
    {"Bee", SIZE_AND_MIRRORS, "a bee takes its size and facing from its path", false},
    {"Butterfly", SIZE_AND_MIRRORS, "a butterfly takes its size and facing from its path", false},
    {"FishA", SIZE_AND_MIRRORS, "a fish takes its size and facing from its path", false},
    {"FishB", SIZE_AND_MIRRORS, "a fish takes its size and facing from its path", false},
    {"Hedgehog", ALL, "a hedgehog takes its size, tilt and facing from its path", false},
    {"Snail", ALL, "a snail takes its size, tilt and facing from its path", false},
    {"Worm", ALL, "a worm takes its size, tilt and facing from its path", false},
    // The pig and its piglets stand at their own size, lean with the ground and face their way.
    {"Pig", ALL, "the pig stands at its own size", true},
    {"Piglet", ALL, "a piglet stands at its own size", true},
    // Loose things fall and turn upright when free.
    {"Basket", 0, "", true},
    {"BasketA", 0, "", true},
    {"BasketB", 0, "", true},
    {"BasketC", 0, "", true},
    {"BasketD", 0, "", true},
    {"Cargo", 0, "", true},
    {"Compass", 0, "", true},
    {"Umbrella", 0, "", true},
    {"WingedHat", 0, "", true},
    // A sweet bobs, the chicken peeks.
    {"Sweet", 0, "", true},
    {"ChickenCameo", 0, "", true},
};

const ClassRule* ruleOf(const std::string& className) {
    for (const ClassRule& rule : CLASS_RULES)
        if (className == rule.className)
            return &rule;
    return nullptr;
}

// The part of a world matrix that places a picture in the plane: its two axes and its origin.
struct Placement {
    float ax, ay, bx, by, x, y;
};
Placement placementOf(const Matrix& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }

std::string placementText(const Placement& p) {
    return "axes (" + std::to_string(p.ax) + ", " + std::to_string(p.ay) + ") (" + std::to_string(p.bx) + ", " +
           std::to_string(p.by) + ") at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The size and mirroring of a placement, whatever its turn: the lengths of its axes, and whether
// they are mirrored.
::testing::AssertionResult sameSizeAndMirroring(const Placement& a, const Placement& b) {
    const auto length = [](float x, float y) { return std::sqrt(x * x + y * y); };
    const bool mirroredA = a.ax * a.by - a.ay * a.bx < 0.0f, mirroredB = b.ax * b.by - b.ay * b.bx < 0.0f;
    if (std::fabs(length(a.ax, a.ay) - length(b.ax, b.ay)) < 1e-3f &&
        std::fabs(length(a.bx, a.by) - length(b.bx, b.by)) < 1e-3f && mirroredA == mirroredB)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << placementText(a) << " against " << placementText(b);
}

::testing::AssertionResult samePlacement(const Placement& a, const Placement& b) {
    const float axes =
        std::max({std::fabs(a.ax - b.ax), std::fabs(a.ay - b.ay), std::fabs(a.bx - b.bx), std::fabs(a.by - b.by)});
    const float place = std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
    if (axes < 1e-3f && place < 1e-2f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << placementText(a) << " against " << placementText(b);
}

// Where the editor's key puts a picture placed so, reshaped in the world about its position p.
Placement reshaped(const Placement& before, Reshaping how, V3 p) {
    // The world's linear map of the reshaping.
    float m00 = 1.0f, m01 = 0.0f, m10 = 0.0f, m11 = 1.0f;
    switch (how) {
    case TURNED: m00 = std::cos(TURN), m01 = -std::sin(TURN), m10 = std::sin(TURN), m11 = std::cos(TURN); break;
    case SCALED: m00 = m11 = SCALE; break;
    case MIRRORED_LEFT_TO_RIGHT: m00 = -1.0f; break;
    default: m11 = -1.0f; break;
    }
    const auto map = [&](float x, float y) { return std::pair(m00 * x + m01 * y, m10 * x + m11 * y); };
    const auto [ax, ay] = map(before.ax, before.ay);
    const auto [bx, by] = map(before.bx, before.by);
    const auto [x, y] = map(before.x - p.x, before.y - p.y);
    return {ax, ay, bx, by, x + p.x, y + p.y};
}

} // namespace

class ReshapedInTheEditor : public gametest::DesignerLevel {
protected:
    // The designer's reshaping of the object.
    void reshape(EditorObject* object, Reshaping how) {
        const V3 p = object->position;
        switch (how) {
        case TURNED:
            dragOver(object, p + V3(100.0f, 0.0f, 0.0f), p + V3(100.0f * std::cos(TURN), 100.0f * std::sin(TURN), 0.0f),
                     {key::DIK_R});
            break;
        case SCALED:
            // S goes down, then the drag: from a point of the picture to one 1.33 times as far out.
            pressKey(object, key::DIK_S);
            dragOver(object, object->local2world(V3(20.0f, 20.0f, 0.0f)),
                     object->local2world(V3(20.0f * SCALE, 20.0f * SCALE, 0.0f)), {key::DIK_S});
            break;
        case MIRRORED_LEFT_TO_RIGHT: pressKey(object, key::DIK_F, QelInput::MOD_CTRL); break;
        default: pressKey(object, key::DIK_G, QelInput::MOD_CTRL); break;
        }
    }
    // Into play or back to editing with the grave key: the level is read anew, and nothing of it
    // has ticked yet.
    void switchMode() {
        const bool editing = env->server->bEditing;
        step(FRAME, {key::DIK_GRAVE});
        ASSERT_NE(env->server->bEditing, editing) << said(0);
    }
    // How far the strip's first terrain point is drawn from the sample it stands for.
    static float offItsGround(TerrainDeco* strip) {
        const int line = (strip->skinFlags & TerrainDeco::FLAG_BOTTOM_LINE) ? 1 : 0;
        const V3 drawn = strip->local2world(strip->skin()->anchorOffset);
        return (drawn - strip->pTerrain.get()->getVertexWorld(line, strip->skinStartingSegment)).length();
    }
};

class ClassesReshaped : public ReshapedInTheEditor, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClassesReshaped, PlayAsTheEditorDrewThemOrAsTheirClassMovesThemOrAreLeftAsTheyWere) {
    const std::string name = GetParam();
    const ClassRule* rule = ruleOf(name);
    const size_t lines = consoleLines().size();

    struct Reshaped {
        Reshaping how;
        int32_t id;
        Placement edited;
    };
    std::vector<Reshaped> objects;
    for (int how = 0; how <= LEFT_AS_IT_COMES; ++how) {
        SCOPED_TRACE(RESHAPED[how]);
        EditorObject* object = place(name);
        ASSERT_NE(object, nullptr) << said(lines);
        // Each of the four dragged to a place of its own.
        dragOver(object, object->position, object->position + V3(400.0f * static_cast<float>(how), 0.0f, 0.0f));
        const Placement before = placementOf(object->xform);
        const V3 rotation = object->rotation, scale = object->scale;
        const size_t saidBefore = consoleLines().size();
        if (how != LEFT_AS_IT_COMES)
            reshape(object, static_cast<Reshaping>(how));
        if (how == LEFT_AS_IT_COMES) {
            // Nothing said, nothing changed.
            EXPECT_EQ(said(saidBefore), "");
            EXPECT_TRUE(samePlacement(placementOf(object->xform), before));
        } else if (rule && (rule->refused & (1 << how))) {
            // Left as it was, and the console says why.
            EXPECT_EQ(object->rotation, rotation);
            EXPECT_EQ(object->scale, scale);
            const std::string why = said(saidBefore);
            EXPECT_NE(why.find(std::string(REFUSED_AS[how]) + rule->reason), std::string::npos) << why;
            // Nor does its sheet take a value the key would not give (mirroring is the scale's sign).
            const std::string refusedRow = how == TURNED ? "rotation" : "scale";
            std::unique_ptr<PropertyContainer> rows(object->getProperties());
            const Property* row = nullptr;
            for (BasicLink* node = rows->firstChild; node && !row; node = node->next)
                if (static_cast<Property*>(node)->name == refusedRow.c_str())
                    row = static_cast<Property*>(node);
            EXPECT_NE(row, nullptr) << "no " << refusedRow << " row";
            for (BasicLink* part = row ? row->firstChild : nullptr; part; part = part->next) {
                EXPECT_TRUE(static_cast<Property*>(part)->flags & PROP_NOEDIT)
                    << refusedRow << "." << static_cast<Property*>(part)->name.c_str() << " can be typed";
            }
        } else if (rule && rule->mirroredAcrossItsOwnAxes && how >= MIRRORED_LEFT_TO_RIGHT) {
            EXPECT_EQ(object->rotation, rotation);
            EXPECT_EQ(object->scale,
                      how == MIRRORED_LEFT_TO_RIGHT ? V3(-scale.x, scale.y, scale.z) : V3(scale.x, -scale.y, scale.z));
        } else {
            // The key does what the guide says, in the world as the picture stands.
            EXPECT_TRUE(samePlacement(placementOf(object->xform),
                                      reshaped(before, static_cast<Reshaping>(how), object->position)));
        }
        objects.push_back({static_cast<Reshaping>(how), object->objectUID, placementOf(object->xform)});
    }

    // Played: the level is read from what the editor kept, and each is drawn as the editor drew it.
    switchMode();
    for (const Reshaped& r : objects) {
        SCOPED_TRACE(RESHAPED[r.how]);
        EditorObject* played = objectWithId(r.id);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->getRuntimeClass()->typeName, name.c_str());
        EXPECT_TRUE(samePlacement(placementOf(played->xform), r.edited)) << "when play starts";
    }
    // And stays so; one its class moves keeps the size and mirroring it was given.
    stepFor(1.5, 1.0 / 60);
    for (const Reshaped& r : objects) {
        SCOPED_TRACE(RESHAPED[r.how]);
        EditorObject* played = objectWithId(r.id);
        ASSERT_NE(played, nullptr);
        if (!rule || !rule->movesOnItsOwn) {
            EXPECT_TRUE(samePlacement(placementOf(played->xform), r.edited)) << "after 1.5 s of play";
        } else if (!(rule->refused & (1 << r.how))) {
            EXPECT_TRUE(sameSizeAndMirroring(placementOf(played->xform), r.edited)) << "after 1.5 s of play";
        }
    }
    EXPECT_EQ(said(lines).find("Could not"), std::string::npos) << said(lines);
}

INSTANTIATE_TEST_SUITE_P(, ClassesReshaped, ::testing::ValuesIn(gametest::DESIGNER_CLASSES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The table's rules name classes of the list.
TEST(ReshapingRules, NameClassesOfTheList) {
    for (const ClassRule& rule : CLASS_RULES)
        EXPECT_NE(std::find_if(std::begin(gametest::DESIGNER_CLASSES), std::end(gametest::DESIGNER_CLASSES),
                               [&rule](const char* c) { return std::string(c) == rule.className; }),
                  std::end(gametest::DESIGNER_CLASSES))
            << rule.className;
}

// a1's own strips, reshaped as the designer reshapes them: each key is refused with its reason,
// said once a drag; S over a strip means its nudge only. Saved, opened again and played, every
// pair is drawn where the editor drew it, the first glued to its ground sample.
TEST_F(ReshapedInTheEditor, AStripOfTheShippedLevelIsLeftOnItsGroundSavedAndPlayedSo) {
    const std::vector<EditorObject*> shipped = objectsOf("TerrainDeco");
    ASSERT_FALSE(shipped.empty());
    std::map<int32_t, std::vector<V3>> drawn;
    for (EditorObject* object : shipped) {
        auto* strip = static_cast<TerrainDeco*>(object);
        SCOPED_TRACE(strip->objectUID);
        const std::vector<V3> before = gametest::drawnPairs(strip);
        const float nudged = strip->skinNudgeAbs[1];
        const size_t lines = consoleLines().size();
        const V3 p = strip->position;
        // R held over two frames of one drag: one line; a new drag (a click) says it again.
        send(strip, EVENT_CLICK);
        for (int frame = 0; frame < 2; ++frame)
            dragOver(strip, p + V3(100.0f, 0.0f, 0.0f), p + V3(90.0f, 40.0f, 0.0f), {key::DIK_R});
        send(strip, EVENT_CLICK);
        dragOver(strip, p + V3(100.0f, 0.0f, 0.0f), p + V3(90.0f, 40.0f, 0.0f), {key::DIK_R});
        send(strip, EVENT_CLICK);
        reshape(strip, SCALED);
        dragOver(strip, p + V3(30.0f, 30.0f, 0.0f), p + V3(60.0f, 60.0f, 0.0f), {key::DIK_S});
        reshape(strip, MIRRORED_LEFT_TO_RIGHT);
        reshape(strip, MIRRORED_UPSIDE_DOWN);
        const std::vector<std::string> all = consoleLines();
        std::map<std::string, int> refusals;
        for (size_t i = lines; i < all.size(); ++i)
            for (const char* verb : {"Not turned: ", "Not scaled: ", "Not mirrored: "})
                if (all[i].find(verb) != std::string::npos) {
                    ++refusals[verb];
                    EXPECT_NE(all[i].find("a strip lies along its ground"), std::string::npos) << all[i];
                }
        EXPECT_EQ(refusals,
                  (std::map<std::string, int>{{"Not turned: ", 2}, {"Not scaled: ", 1}, {"Not mirrored: ", 2}}));
        EXPECT_EQ(strip->rotation, V3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(strip->scale, V3(1.0f, 1.0f, 1.0f));
        // The one meaning of S over a strip: one unit down along its normals.
        EXPECT_EQ(strip->skinNudgeAbs[1], nudged - 1.0f);
        drawn[strip->objectUID] = gametest::drawnPairs(strip);
        EXPECT_LT(offItsGround(strip), 0.01f);
        EXPECT_GT(gametest::farthestApart(drawn[strip->objectUID], before), 0.5f);
        EXPECT_LT(gametest::farthestApart(drawn[strip->objectUID], before), 1.01f);
    }

    // Ctrl+Alt+S saves, Ctrl+Alt+L opens the level again; then it is played.
    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    MyServer* before = env->server;
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_NE(env->server, before) << said(0);
    for (const char* mode : {"opened again", "played"}) {
        SCOPED_TRACE(mode);
        if (std::string(mode) == "played")
            switchMode();
        for (const auto& [id, pairs] : drawn) {
            auto* strip = dynamic_cast<TerrainDeco*>(objectWithId(id));
            ASSERT_NE(strip, nullptr);
            EXPECT_LT(gametest::farthestApart(gametest::drawnPairs(strip), pairs), 0.01f);
            EXPECT_LT(offItsGround(strip), 0.01f);
        }
    }
}

// A springboard scaled to 1.6 and put under the pig in a1 throws it twice in play: it wobbles
// within its scale and comes back to it, as the editor drew it.
TEST_F(ReshapedInTheEditor, ASpringboardScaledUnderThePigKeepsItsScaleThroughItsThrows) {
    EditorObject* placed = place("Springboard");
    ASSERT_NE(placed, nullptr);
    const V3 pig = level()->findPig()->position;
    dragOver(placed, placed->position, V3(pig.x, pig.y - 20.0f, placed->position.z));
    pressKey(placed, key::DIK_S);
    dragOver(placed, placed->local2world(V3(20.0f, 20.0f, 0.0f)), placed->local2world(V3(32.0f, 32.0f, 0.0f)),
             {key::DIK_S});
    const V3 scaled = placed->scale;
    EXPECT_NEAR(scaled.x, 1.6f, 1e-4f);
    EXPECT_NEAR(scaled.y, 1.6f, 1e-4f);
    const int32_t id = placed->objectUID;

    switchMode();
    auto* board = dynamic_cast<Springboard*>(objectWithId(id));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->scale, scaled);
    // Squeezed in its height only, the board drawn over its base at the placed scale.
    const auto squeezedInItsHeightOnly = [&] {
        EXPECT_EQ(board->scale.x, scaled.x);
        EXPECT_EQ(board->board.scale, scaled);
    };
    // The moments of a wobble where its sine is known exactly: with c seconds of it left the
    // base stands at 1 - c sin(2 pi c) of the placed height.
    const struct {
        float left;
        float height;
    } moments[] = {{0.75f, 1.75f}, {0.5f, 1.0f}, {0.25f, 0.75f}};
    int throws = 0;
    float wobbleLeft = 0.0f;
    for (double t = 0.0; t < 10.0 && throws < 2; t += 1.0 / 60) {
        SCOPED_TRACE(t);
        step(1.0 / 60);
        squeezedInItsHeightOnly();
        if (board->cooldown > wobbleLeft) {
            ++throws;
            // Thrown up.
            auto* thrown = dynamic_cast<PhysicsObject*>(level()->findPig());
            ASSERT_NE(thrown, nullptr);
            EXPECT_GT(thrown->velocity.y, 500.0f);
            // Frames of a sixtieth up to each moment, the last one as long as it takes.
            for (const auto& moment : moments) {
                SCOPED_TRACE(moment.left);
                while (board->cooldown - 1.0f / 60 > moment.left) {
                    step(1.0 / 60);
                    squeezedInItsHeightOnly();
                }
                step(board->cooldown - moment.left);
                ASSERT_EQ(board->cooldown, moment.left);
                EXPECT_NEAR(board->scale.y, scaled.y * moment.height, 1e-5f);
                squeezedInItsHeightOnly();
            }
        }
        wobbleLeft = board->cooldown;
    }
    EXPECT_EQ(throws, 2);
    // The pig walks off; the wobble ends at the placed scale.
    level()->findPig()->setPosition(pig + V3(600.0f, 200.0f, 0.0f));
    stepFor(1.1, 1.0 / 60);
    EXPECT_EQ(board->cooldown, 0.0f);
    EXPECT_EQ(board->scale, scaled);
    EXPECT_EQ(board->board.scale, scaled);
}

// A level saved before the editor refused these reshapings may hold a creature, the pig or a
// piglet turned, scaled or mirrored, which the editor would draw and play would drop. Opened, each
// is drawn as it plays, with a line in the log: a bear unturned at its own size, facing as its
// picture stands; a bee at its own size, still turned, since it plays turned; the pig and a piglet
// unturned at their own sizes. Played, each starts so.
TEST_F(ReshapedInTheEditor, ACreatureOrPigOfAnOlderLevelIsOpenedAndPlayedAsItPlays) {
    const float pigletSize = PigVisuals::PIGLET_SIZE;
    struct Old {
        const char* className;
        V3 openedRotation, openedScale;
        int32_t id = 0;
    };
    Old olds[] = {
        {"Bear", V3(0.0f, 0.0f, 0.0f), V3(1.0f, 1.0f, 1.0f)},
        {"Bee", V3(0.0f, 0.0f, 0.5f), V3(1.0f, 1.0f, 1.0f)},
        {"Pig", V3(0.0f, 0.0f, 0.0f), V3(1.0f, 1.0f, 1.0f)},
        {"Piglet", V3(0.0f, 0.0f, 0.0f), V3(pigletSize, pigletSize, pigletSize)},
    };
    for (Old& old : olds) {
        EditorObject* object = std::string(old.className) == "Pig" ? level()->findPig() : place(old.className);
        ASSERT_NE(object, nullptr) << old.className;
        // As the older file holds it.
        object->rotation = V3(0.0f, 0.0f, 0.5f);
        object->scale = V3(-1.6f, 1.6f, 1.0f);
        object->updateVisuals();
        old.id = object->objectUID;
    }
    const size_t logged = logLines().size();
    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    MyServer* before = env->server;
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_NE(env->server, before) << said(0);
    std::string log;
    const std::vector<std::string> lines = logLines();
    for (size_t i = logged; i < lines.size(); ++i)
        log += lines[i] + "\n";
    for (const char* mode : {"opened again", "played"}) {
        SCOPED_TRACE(mode);
        if (std::string(mode) == "played")
            switchMode();
        for (const Old& old : olds) {
            SCOPED_TRACE(old.className);
            EditorObject* object = objectWithId(old.id, old.className);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->rotation, old.openedRotation);
            EXPECT_EQ(object->scale, old.openedScale);
            const std::string named = std::string(old.className) + " " + std::to_string(old.id) + " drawn ";
            EXPECT_NE(log.find(named + "at its own size unmirrored, as it plays: "), std::string::npos) << log;
            EXPECT_EQ(log.find(named + "unturned") != std::string::npos, old.openedRotation.z == 0.0f) << log;
        }
    }
}

// A class that names a row its sheet does not have is at fault: the fatal path names the row and
// the class, where the row would otherwise be left open to typing without a word.
TEST(ReadOnlyRows, ARowTheSheetDoesNotHaveIsAFaultOfTheClass) {
    struct NamesARowItLacks : EditorObject {
        void addPropertiesTo(QelBase* list) override {
            EditorObject::addPropertiesTo(list);
            showOnly(list, "rotatoin");
        }
    };
    NamesARowItLacks object;
    EXPECT_FATAL(delete object.getProperties(), "class 'EditorObject' has no row 'rotatoin'");
}

// The shipped levels, as the designer opens them, hold nothing that the editor would draw other
// than it plays: no strip, springboard, creature, platform or pig turned, scaled or mirrored, and
// no bendy plant turned from its standing (its strip lies turned a quarter), scaled or mirrored;
// nothing is put back as they are read, nor given its own picture back. (Their piglets come with
// play.)
class ShippedLevelsReshapings : public gametest::GeneratedLevel {};

TEST_F(ShippedLevelsReshapings, HoldNoStripSpringboardBendyPlantCreatureOrPigTurnedScaledOrMirrored) {
    for (int number = 0; number < 32; ++number) {
        SCOPED_TRACE(number);
        const size_t logged = logLines().size();
        load(number, true);
        if (HasFatalFailure())
            return;
        int strips = 0;
        for (QelBase* list : {controller->objectList, controller->pigList})
            for (QelBase* object : liveChildren(list)) {
                auto* drawn = dynamic_cast<EditorObject*>(object);
                if (!drawn)
                    continue;
                SCOPED_TRACE(drawn->getRuntimeClass()->typeName.c_str());
                strips += IS_KIND_OF(drawn, TerrainDeco);
                if (IS_KIND_OF(drawn, VegetationBend)) {
                    EXPECT_EQ(drawn->rotation, V3(0.0f, 0.0f, HALF_PI));
                    EXPECT_EQ(drawn->scale, V3(1.0f, 1.0f, 1.0f));
                } else if (IS_KIND_OF(drawn, TerrainDeco) || IS_KIND_OF(drawn, Springboard) ||
                           IS_KIND_OF(drawn, PathFollower) || IS_KIND_OF(drawn, PigVisuals)) {
                    EXPECT_EQ(drawn->rotation, V3(0.0f, 0.0f, 0.0f));
                    EXPECT_EQ(drawn->scale, V3(1.0f, 1.0f, 1.0f));
                }
            }
        EXPECT_GT(strips, 0);
        const std::vector<std::string> lines = logLines();
        for (size_t i = logged; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find(" drawn unturned"), std::string::npos) << lines[i];
            EXPECT_EQ(lines[i].find(" drawn at its own size"), std::string::npos) << lines[i];
            EXPECT_EQ(lines[i].find(" drawn with its own picture"), std::string::npos) << lines[i];
        }
    }
}
