// What the class list places plays as, and where, the editor drew it. Every row of the list is
// placed in the shipped a1 beside the pig with its arguments as they come (Ctrl+X on the row, no
// argument filled in), looked at in the editor (the pictures its proxy draws and where), played
// for a while and looked at again: the same pictures in the same place, unless its class moves
// it (a loose object falls, a piglet starts at the house); or the row says why it places
// nothing ("Not run: ...").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesignerLevel.h"
#include "WorldTestHelpers.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/TestEnvironment.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "game/pig/PigVisuals.h"
#include "object/Event.h"
#include "object/PropertyClass.h"

namespace {

// Where a placed object is in play against where the editor drew it.
enum class InPlay {
    STAYS, // its pictures drawn where the editor drew them (in the pose of play: a lean, a step)
    MOVES, // stays where it was put, its parts moving as its class moves them
    FALLS, // a loose object: it falls or slides down from where it was put
    AT_HOUSE, // a piglet starts at the house, as the level's own do
    NOT_RUN, // the row places nothing as it comes and says why
};

struct RowInPlay {
    const char* className;
    InPlay inPlay;
};

// The classes that do not stay where they are drawn; every other row's object does.
const RowInPlay MOVED_OR_REFUSED[] = {
    {"BendyFlower", InPlay::NOT_RUN},    {"TerrainDeco", InPlay::NOT_RUN}, {"Vegetation", InPlay::NOT_RUN},
    {"VegetationBend", InPlay::NOT_RUN}, {"Piglet", InPlay::AT_HOUSE},     {"Pig", InPlay::FALLS},
    {"BasketA", InPlay::FALLS},          {"BasketB", InPlay::FALLS},       {"BasketC", InPlay::FALLS},
    {"BasketD", InPlay::FALLS},          {"Compass", InPlay::FALLS},       {"Umbrella", InPlay::FALLS},
    {"WingedHat", InPlay::FALLS},        {"Basket", InPlay::FALLS},        {"Cargo", InPlay::FALLS},
    {"Drawbridge", InPlay::MOVES},       {"ChickenCameo", InPlay::MOVES},
};

InPlay inPlayOf(const std::string& className) {
    for (const RowInPlay& row : MOVED_OR_REFUSED)
        if (className == row.className)
            return row.inPlay;
    return InPlay::STAYS;
}

std::string drawnAs(const gametest::DesignerLevel::Drawing& d) {
    std::string out;
    for (const std::string& p : d.pictures)
        out += p + " ";
    char box[160];
    std::snprintf(box, sizeof box, "from (%.1f, %.1f) to (%.1f, %.1f)", d.low.x, d.low.y, d.high.x, d.high.y);
    return out + box;
}

// The pig's pictures, part by part (see gametest::figureParts).
const std::vector<std::string> PIG_PARTS = {"pig-body:0", "pig-tail",   "pig-eyes",   "pig-blink",
                                            "pig-mouth",  "pig-body:1", "santaHat:0", "pig-body:2",
                                            "pig-body:2", "pig-body:2", "pig-body:2"};

// Within this of the editor's drawing: the pose of play (a bear's lean, a sweet's bob) moves a
// picture's place by a unit or two.
constexpr float POSE_SHIFT = 2.0f;
// What moves in place, and a loose object's slide along the ground as it lands, stays within
// this of where it was put.
constexpr float MOVED_IN_PLACE = 16.0f;

bool nearTo(V3 a, V3 b, float within) { return std::fabs(a.x - b.x) <= within && std::fabs(a.y - b.y) <= within; }

} // namespace

class ClassListPlay : public gametest::DesignerLevel, public ::testing::WithParamInterface<const char*> {
protected:
    static QelBase*& instanceOf(GUIPropertyClass* row) {
        return static_cast<PropertyClass*>(row->getProperty())->pInstance;
    }
};

TEST_P(ClassListPlay, PlaysAsAndWhereTheEditorDrewIt) {
    const std::string name = GetParam();
    const InPlay expected = inPlayOf(name);
    const size_t lines = consoleLines().size();

    GUIPropertyClass* row = classRow(name);
    ASSERT_NE(row, nullptr);
    auto* placed = static_cast<EditorObject*>(instanceOf(row));
    pressKey(row, key::DIK_X, QelInput::MOD_CTRL);
    if (instanceOf(row)) {
        EXPECT_EQ(expected, InPlay::NOT_RUN) << "nothing placed:\n" << said(lines);
        EXPECT_NE(said(lines).find("Not run: 'construct' of " + name + ": "), std::string::npos) << said(lines);
        return;
    }
    ASSERT_NE(expected, InPlay::NOT_RUN) << name << " was placed";
    const int32_t id = placed->objectUID;
    const V3 at = placed->position;
    stepFor(0.1);
    const Drawing edited = drawingOf(placed);

    ASSERT_TRUE(switchTo(false));
    stepFor(2.0);
    EditorObject* played = objectWithId(id, name);
    ASSERT_NE(played, nullptr) << "the placed object is not in play";
    const Drawing inPlay = drawingOf(played);
    SCOPED_TRACE("in the editor: " + drawnAs(edited));
    SCOPED_TRACE("in play: " + drawnAs(inPlay));

    // The same pictures, each part drawn with the picture the editor drew it with; where they
    // are drawn (and, for what draws no picture in play or as it comes, where it stands) as its
    // class keeps it.
    EXPECT_EQ(inPlay.pictures, edited.pictures);
    switch (expected) {
    case InPlay::STAYS:
        EXPECT_TRUE(nearTo(inPlay.low, edited.low, POSE_SHIFT) && nearTo(inPlay.high, edited.high, POSE_SHIFT));
        EXPECT_TRUE(nearTo(played->position, at, POSE_SHIFT)) << played->position.x << ", " << played->position.y;
        break;
    case InPlay::MOVES:
        EXPECT_TRUE(nearTo(played->position, at, MOVED_IN_PLACE)) << played->position.x << ", " << played->position.y;
        break;
    case InPlay::FALLS:
        EXPECT_NEAR(inPlay.middle().x, edited.middle().x, MOVED_IN_PLACE);
        EXPECT_LE(inPlay.middle().y, edited.middle().y);
        EXPECT_NEAR(played->position.x, at.x, MOVED_IN_PLACE);
        EXPECT_LT(played->position.y, at.y);
        break;
    case InPlay::AT_HOUSE: {
        A99Object* house = level()->findHouse();
        ASSERT_NE(house, nullptr);
        EXPECT_LT(std::fabs(inPlay.middle().x - house->position.x), 100.0f);
        break;
    }
    case InPlay::NOT_RUN: break;
    }
}

INSTANTIATE_TEST_SUITE_P(, ClassListPlay, ::testing::ValuesIn(gametest::DESIGNER_CLASSES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The pig and the piglets: what the editor drew is the figure of the row's type, whole (body,
// tail, eyes, lids, the pig's mouth and hat, the face detail, four legs), and so it plays, is
// saved and is read back.
class FigureRows : public ClassListPlay {
protected:
    static std::vector<std::string> partsOf(const PigVisuals* figure) { return gametest::figureParts(figure); }
    // The row's construct call with its type argument set as the designer types it.
    GUIPropertyClass* rowOfType(const std::string& className, const std::string& type) {
        GUIPropertyClass* row = classRow(className);
        if (!row)
            return nullptr;
        gametest::typeConstructArgument(static_cast<PropertyClass*>(row->getProperty()), "_type", type);
        return row;
    }
    // Placed with Ctrl+X on the row; null when it placed nothing.
    PigVisuals* placeFrom(GUIPropertyClass* row) {
        auto* prepared = static_cast<PigVisuals*>(instanceOf(row));
        pressKey(row, key::DIK_X, QelInput::MOD_CTRL);
        return instanceOf(row) ? nullptr : prepared;
    }
};

TEST_F(FigureRows, ThePigPlacedBackIntoA1PlaysIsSavedAndReadBackWhole) {
    A99Object* shipped = level()->findPig();
    shipped->bUndeletable = false;
    send(shipped, EVENT_FOCUS_GAINED);
    ASSERT_TRUE(pressKey(shipped, key::DIK_DELETE));
    step(FRAME);
    ASSERT_EQ(level()->pigIfAny(), nullptr);

    const size_t lines = consoleLines().size();
    PigVisuals* pig = placeFrom(classRow("Pig"));
    ASSERT_NE(pig, nullptr) << said(lines);
    const int32_t id = pig->objectUID;
    EXPECT_EQ(pig->type, PigVisuals::TYPE_PIG);
    EXPECT_EQ(partsOf(pig), PIG_PARTS);
    const Drawing edited = drawingOf(pig);
    SCOPED_TRACE("in the editor: " + drawnAs(edited));
    EXPECT_EQ(edited.pictures,
              (std::vector<std::string>{"pig-body", "pig-body", "pig-tail", "pig-body", "pig-eyes", "pig-blink",
                                        "pig-mouth", "pig-body", "pig-body", "pig-body", "santaHat"}));

    const auto playedWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(switchTo(false));
        stepFor(1.0);
        auto* played = dynamic_cast<PigVisuals*>(objectWithId(id, "Pig"));
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played, level()->pigIfAny()) << "the level's pig";
        EXPECT_EQ(played->type, PigVisuals::TYPE_PIG);
        EXPECT_EQ(partsOf(played), PIG_PARTS);
        const Drawing inPlay = drawingOf(played);
        EXPECT_EQ(inPlay.pictures, edited.pictures) << drawnAs(inPlay);
        EXPECT_NEAR(inPlay.middle().x, edited.middle().x, POSE_SHIFT) << drawnAs(inPlay);
        ASSERT_TRUE(switchTo(true));
    };
    playedWhole("played");

    // Saved and read back: the same pig, whole, in the editor and in play.
    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    const MyServer* before = env->server;
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_NE(env->server, before) << said(lines);
    auto* readBack = dynamic_cast<PigVisuals*>(objectWithId(id, "Pig"));
    ASSERT_NE(readBack, nullptr);
    EXPECT_EQ(readBack->type, PigVisuals::TYPE_PIG);
    EXPECT_EQ(partsOf(readBack), PIG_PARTS);
    EXPECT_EQ(drawingOf(readBack).pictures, edited.pictures);
    playedWhole("read back and played");
}

TEST_F(FigureRows, EachPigletTypeIsPlacedAndPlaysWithItsFace) {
    const struct {
        const char* type;
        PigVisuals::TypeEnum figure;
        const char* detail;
    } piglets[] = {
        {"2", PigVisuals::TYPE_PIGLET_A, "piglets:2"},
        {"3", PigVisuals::TYPE_PIGLET_B, "piglets:1"},
        {"4", PigVisuals::TYPE_PIGLET_C, "piglets:0"},
    };
    std::vector<std::pair<int32_t, PigVisuals::TypeEnum>> placed;
    for (const auto& p : piglets) {
        SCOPED_TRACE(p.type);
        PigVisuals* piglet = placeFrom(rowOfType("Piglet", p.type));
        ASSERT_NE(piglet, nullptr);
        EXPECT_EQ(piglet->type, p.figure);
        const std::vector<std::string> parts = {"piglets:3",  "pig-tail",   "pig-eyes",  "pig-blink",
                                                "none",       p.detail,     "none",      "pig-body:2",
                                                "pig-body:2", "pig-body:2", "pig-body:2"};
        EXPECT_EQ(partsOf(piglet), parts);
        placed.emplace_back(piglet->objectUID, p.figure);
    }
    ASSERT_TRUE(switchTo(false));
    stepFor(1.0);
    const std::vector<std::string> pictures = {"pig-body",  "pig-body", "pig-tail", "piglets", "pig-eyes",
                                               "pig-blink", "piglets",  "pig-body", "pig-body"};
    for (const auto& [id, figure] : placed) {
        auto* played = dynamic_cast<PigVisuals*>(objectWithId(id, "Piglet"));
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->type, figure);
        EXPECT_NE(played->legFrontA.pSkin, nullptr) << "legs";
        EXPECT_EQ(drawingOf(played).pictures, pictures);
    }
}

// Ctrl+X with a type that builds no figure places nothing and names the types that do; the rows
// as they come build the pig and the first piglet.
TEST_F(FigureRows, ATypeThatBuildsNoFigureIsNotRunAndTheRowsComeWithOneThatDoes) {
    for (const char* className : {"Pig", "Piglet", "PigVisuals"}) {
        for (const char* type : {"0", "5", "-1"}) {
            SCOPED_TRACE(std::string(className) + " of type " + type);
            const size_t lines = consoleLines().size();
            const size_t count = objectsOf(className).size();
            EXPECT_EQ(placeFrom(rowOfType(className, type)), nullptr);
            EXPECT_EQ(objectsOf(className).size(), count);
            EXPECT_NE(said(lines).find(std::string("Not run: 'construct' of ") + className + ": _type " + type +
                                       " builds no figure (1 the pig, 2 to 4 the piglets)."),
                      std::string::npos)
                << said(lines);
        }
        PigVisuals* asItComes = placeFrom(classRow(className));
        ASSERT_NE(asItComes, nullptr);
        EXPECT_EQ(asItComes->type,
                  className == std::string("Piglet") ? PigVisuals::TYPE_PIGLET_A : PigVisuals::TYPE_PIG);
    }
}
