// A row that sets how an object looks redraws it in the editor at once, as it will play. In the
// shipped a1, every such row of every class's sheet is given values as a designer gives them
// (typed into the row's box and committed, or the switch clicked); the editor's drawing right
// after is compared with play's: the pictures drawn, and the parts behind them (each part's
// picture, the figure's parts, the turn and size). A value the row refuses is said on the
// console ("Not set: ...") and leaves the value and the drawing as they were.
//
// A picture the object sets itself (from its type, its state, the frames of a creature's motion)
// is not chosen by the designer: its skin row is shown but not typed into, and the frame keys and
// the browser say why. Every other class of the class list plays with the picture it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesignerLevel.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/editor/Editor.h"
#include "WorldTestHelpers.h"
#include "game/editor/GUIProperty.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/GUIPropertyBool.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/BezierPath.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/Telescope.h"
#include "game/pig/Compass.h"
#include "game/pig/PigVisuals.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "menu/items/GUIeditbox.h"
#include "object/Event.h"
#include "object/Property.h"
#include "object/PropertyClass.h"
#include "object/Resources.h"
#include "render/Skin.h"

namespace {

// A value given to a row of the object's sheet: typed text, or a click on a switch (CLICKED).
constexpr const char* CLICKED = "click";
struct Given {
    const char* row; // a row below a group as "lookAt.y"
    const char* value;
    // What the console says of it after "Not set: "; empty when the row takes it.
    std::string refused = "";
};

// The rows of a class's sheet that set how its object looks, given values in turn.
struct LookRows {
    const char* className; // "Pig": a1's own pig; any other is placed from the class list
    std::vector<Given> values;
};

std::string noFigure(const char* type) {
    return std::string("'type' ") + type + " builds no figure (1 the pig, 2 to 4 the piglets)";
}

const std::vector<Given> FIGURE_TYPES = {
    {"type", "0", noFigure("0")},
    {"type", "3"},
    {"type", "1"},
    {"type", "2"},
    {"type", "4"},
    {"type", "5", noFigure("5")},
    {"type", "-1", noFigure("-1")},
    {"type", "pig", "'type' takes a whole number, not 'pig'"},
};

// Compass first: it falls in play, below the others, which stand still.
const LookRows LOOK_ROWS[] = {
    {"Compass",
     {{"compassType", "1"},
      {"compassType", "2"},
      {"compassType", "0"},
      {"compassType", "3", "'compassType' is 3, outside 0 to 2"}}},
    {"Pig", FIGURE_TYPES},
    {"Piglet", FIGURE_TYPES},
    {"PigVisuals", FIGURE_TYPES},
    // A sweet's type is held to the pictures there are, as in play and with its keys.
    {"Sweet", {{"type", "9"}, {"type", "15"}, {"type", "20"}, {"type", "-3"}}},
    {"Switch",
     {{"bOn", CLICKED},
      {"bOnceOnly", CLICKED},
      {"bInvisible", CLICKED},
      {"bInvisible", CLICKED},
      {"bOnceOnly", CLICKED}}},
    {"Apple", {{"bSuperApple", CLICKED}, {"bSuperApple", CLICKED}}},
    {"Rotator", {{"angle2", "1.2"}, {"angle1", "-1"}, {"rotatorAlpha", "0.25"}, {"bSinusoidal", CLICKED}}},
    {"Seesaw", {{"currentAngle", "0.3"}, {"currentAngle", "2"}, {"maxAngle", "0.1"}, {"minAngle", "0.2"}}},
    {"Telescope", {{"lookAt.y", "900"}, {"lookAt.x", "-400"}}},
    {"WoodSign",
     {{"type", "2"},
      {"type", "0"},
      {"type", "4"},
      {"type", "5", "'type' is 5, outside 0 to 4"},
      {"decoRotationZ", "0.7"}}},
    {"Fence", {{"fenceType", "2"}, {"stakeCount", "7"}, {"bCrossbeams", CLICKED}}},
};

// The placed objects stand this far apart, one above the other, so that none meets another.
constexpr float STACKED = 400.0f;

// Within this the turns and sizes of the editor and play agree: play has run the frame of the
// switch (a swing moves on by a few thousandths of its way).
constexpr float LOOK_TOLERANCE = 0.02f;

std::string shownSkin(const Skin* skin) { return skin ? std::string(resourceNameOf(skin).c_str()) : "none"; }

// How an object looks, past the pictures its proxy draws: a figure's parts, else its picture,
// turn and size, with a compass's needle and a telescope's tube.
struct Look {
    std::vector<std::string> parts;
    std::vector<float> measures;

    std::string text() const {
        std::string out;
        for (const std::string& p : parts)
            out += p + " ";
        for (float m : measures)
            out += std::to_string(m) + " ";
        return out;
    }
};

Look lookOf(EditorObject* object) {
    Look look;
    // The figure's own pose (its lean, its facing) is that of play; the parts make the figure,
    // and its height the size it stands at (a piglet at 0.6 of the pig).
    if (const auto* figure = dynamic_cast<const PigVisuals*>(object)) {
        look.parts = gametest::figureParts(figure);
        look.measures = {std::fabs(object->scale.y)};
        return look;
    }
    look.parts.push_back(shownSkin(object->pSkin));
    look.measures = {object->rotation.z, object->scale.x, object->scale.y};
    if (const auto* compass = dynamic_cast<const Compass*>(object))
        look.parts.push_back(shownSkin(compass->needle.pSkin));
    if (const auto* telescope = dynamic_cast<const Telescope*>(object))
        look.measures.push_back(telescope->tube.rotation.z);
    return look;
}

::testing::AssertionResult looksAlike(const Look& edited, const Look& played) {
    bool same = edited.parts == played.parts && edited.measures.size() == played.measures.size();
    for (size_t i = 0; same && i < edited.measures.size(); ++i)
        same = std::fabs(edited.measures[i] - played.measures[i]) <= LOOK_TOLERANCE;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "in the editor: " << edited.text() << "\nin play: " << played.text();
}

std::string picturesText(const gametest::DesignerLevel::Drawing& d) {
    std::string out;
    for (const std::string& p : d.pictures)
        out += p + " ";
    return out;
}

} // namespace

class LookRowTable : public gametest::DesignerLevel {
protected:
    // The object whose rows are given values: a1's pig, or one placed from the class list.
    EditorObject* objectOf(const std::string& className) {
        if (className == "Pig")
            return level()->findPig();
        return place(className);
    }
    // The value given as the designer gives it: typed into the row's box and committed, or the
    // switch clicked. The sheet then tells the edited object of the change.
    void give(EditorObject* object, const std::string& rowName, const std::string& value) {
        levelEditor()->edit(object);
        GUIProperty* row = rowNamed(rowName);
        ASSERT_NE(row, nullptr) << "no row '" << rowName << "' in the sheet";
        if (value == CLICKED) {
            ASSERT_NE(dynamic_cast<GUIPropertyBool*>(row), nullptr) << "'" << rowName << "' is no switch";
            send(row, EVENT_CLICK);
            return;
        }
        auto* text = dynamic_cast<GUIPropertyEditable*>(row);
        ASSERT_NE(text, nullptr) << "'" << rowName << "' takes no text";
        text->openEdit();
        ASSERT_TRUE(text->bEditing) << "'" << rowName << "' does not open";
        text->editBox->text = value;
        text->commitEdit();
    }
    std::string valueOf(EditorObject* object, const std::string& rowName) {
        levelEditor()->edit(object);
        GUIProperty* row = rowNamed(rowName);
        return row ? row->getProperty()->value2string().c_str() : "(no row)";
    }
};

// Round after round, each class's next value is given; a value taken is then played.
TEST_F(LookRowTable, WhatARowSetsIsDrawnInTheEditorAsItPlaysOrTheRowSaysWhyNot) {
    // A compass's needle shows in play only while there is something of its type to point at:
    // the level's apples, a basket (placed on the pig's other side), the house.
    EditorObject* basket = place("BasketA");
    ASSERT_NE(basket, nullptr);
    basket->setPosition(besideThePig() - V3(300.0f, 0.0f, 0.0f));
    std::vector<int32_t> ids;
    size_t rounds = 0;
    for (const LookRows& rows : LOOK_ROWS) {
        EditorObject* object = objectOf(rows.className);
        ASSERT_NE(object, nullptr) << rows.className;
        if (rows.className != std::string("Pig"))
            object->setPosition(object->position + V3(0.0f, STACKED * static_cast<float>(ids.size()), 0.0f));
        ids.push_back(object->objectUID);
        rounds = std::max(rounds, rows.values.size());
    }
    struct Taken {
        const LookRows* rows;
        const Given* given;
        int32_t id;
        Look edited;
        Drawing drawn;
        std::string value;
    };
    for (size_t round = 0; round < rounds; ++round) {
        std::vector<Taken> taken;
        for (size_t i = 0; i < std::size(LOOK_ROWS); ++i) {
            const LookRows& rows = LOOK_ROWS[i];
            if (round >= rows.values.size())
                continue;
            const Given& given = rows.values[round];
            SCOPED_TRACE(std::string(rows.className) + "'s '" + given.row + "' given " + given.value);
            EditorObject* object = objectWithId(ids[i], rows.className);
            ASSERT_NE(object, nullptr);
            const std::string before = valueOf(object, given.row);
            const Look lookBefore = lookOf(object);
            const size_t lines = consoleLines().size();
            ASSERT_NO_FATAL_FAILURE(give(object, given.row, given.value));
            step(FRAME);
            if (!given.refused.empty()) {
                EXPECT_NE(said(lines).find("Not set: " + given.refused + "; kept " + before), std::string::npos)
                    << said(lines);
                EXPECT_EQ(valueOf(object, given.row), before);
                EXPECT_TRUE(looksAlike(lookBefore, lookOf(object)));
                continue;
            }
            EXPECT_EQ(said(lines).find("Not "), std::string::npos) << said(lines);
            taken.push_back({&rows, &given, ids[i], lookOf(object), drawingOf(object), valueOf(object, given.row)});
        }
        if (taken.empty())
            continue;
        // Played: looked at as play starts (a swing moves on from there).
        ASSERT_TRUE(switchTo(false));
        for (const Taken& t : taken) {
            SCOPED_TRACE(std::string(t.rows->className) + "'s '" + t.given->row + "' given " + t.given->value +
                         ", played");
            EditorObject* played = objectWithId(t.id, t.rows->className);
            ASSERT_NE(played, nullptr);
            EXPECT_TRUE(looksAlike(t.edited, lookOf(played)));
            const Drawing inPlay = drawingOf(played);
            EXPECT_EQ(inPlay.pictures, t.drawn.pictures)
                << "in the editor: " << picturesText(t.drawn) << "\nin play: " << picturesText(inPlay);
        }
        ASSERT_TRUE(switchTo(true));
        for (const Taken& t : taken) {
            EditorObject* back = objectWithId(t.id, t.rows->className);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(valueOf(back, t.given->row), t.value) << t.rows->className << " back in the editor";
        }
    }
}

// The figure typed into a pig's row is the one its construct call builds for the type: the pig's
// mouth and hat come and go with the type, and the body is the figure's.
TEST_F(LookRowTable, ATypedFigureIsTheFigureItsConstructCallBuilds) {
    std::vector<std::vector<std::string>> built(PigVisuals::TYPE_COUNT);
    for (int type = PigVisuals::TYPE_PIG; type < PigVisuals::TYPE_COUNT; ++type) {
        GUIPropertyClass* row = classRow("PigVisuals");
        ASSERT_NE(row, nullptr);
        auto* entry = static_cast<PropertyClass*>(row->getProperty());
        gametest::typeConstructArgument(entry, "_type", std::to_string(type));
        auto* prepared = static_cast<PigVisuals*>(entry->pInstance);
        pressKey(row, key::DIK_X, QelInput::MOD_CTRL);
        ASSERT_EQ(entry->pInstance, nullptr) << "type " << type << " placed nothing";
        built[type] = gametest::figureParts(prepared);
    }
    auto* pig = static_cast<PigVisuals*>(level()->findPig());
    for (const int type : {3, 1, 4, 2, 1}) {
        SCOPED_TRACE(type);
        give(pig, "type", std::to_string(type));
        EXPECT_EQ(gametest::figureParts(pig), built[type]);
    }
}

// The picture of an object that sets it itself is not chosen: its skin row is shown only, and
// the frame key and the browser leave it and say why. One whose picture is the designer's
// takes the frame key and plays with it; a sweet's frame key steps its type.
TEST_F(LookRowTable, APictureTheObjectSetsItselfIsNotChosenInTheEditor) {
    const struct {
        const char* className;
        bool frameKeyChanges; // and so it plays
        const char* why; // what the console says of Ctrl+B (and of the frame key that changes nothing)
    } pictures[] = {
        {"Compass", false, "a compass shows the pictures of its compassType"},
        {"Sweet", true, "a sweet shows the picture of its type"},
        {"Switch", false, "a switch shows the picture of bOn and bOnceOnly"},
        {"Apple", false, "an apple shows the picture of what befalls it in play"},
        {"DangerArea", false, "an area's picture follows its shape"},
        {"Bee", false, "a bee shows the frames of its wing beat as it plays"},
        {"Butterfly", false, "a butterfly shows the frames of its wings as it plays"},
        {"FishA", false, "a fish shows the frames of its swim as it plays"},
        {"FishB", false, "a fish shows the frames of its swim as it plays"},
        {"Hedgehog", false, "a hedgehog shows the frames of its blink as it plays"},
        {"Snail", false, "a snail shows the frames of its crawl as it plays"},
        {"Worm", false, "a worm shows the frames of its wriggle as it plays"},
        {"WoodSign", true, nullptr},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.className);
        EditorObject* object = place(p.className);
        ASSERT_NE(object, nullptr);
        const int32_t id = object->objectUID;
        levelEditor()->edit(object);
        GUIProperty* skinRow = rowNamed("pSkin");
        ASSERT_NE(skinRow, nullptr);
        EXPECT_EQ((skinRow->getProperty()->flags & PROP_NOEDIT) != 0, p.why != nullptr);
        const Skin* before = object->pSkin;
        const size_t lines = consoleLines().size();
        pressKey(object, key::DIK_2);
        // The frame key says why by itself, also over a creature that has no picture yet.
        if (p.why && !p.frameKeyChanges) {
            EXPECT_NE(said(lines).find(std::string("Not changed: ") + p.why), std::string::npos) << said(lines);
        }
        if (p.why) {
            pressKey(object, key::DIK_B, QelInput::MOD_CTRL);
            EXPECT_NE(said(lines).find(std::string("Not changed: ") + p.why), std::string::npos) << said(lines);
        }
        if (!p.frameKeyChanges) {
            EXPECT_EQ(object->pSkin, before);
            continue;
        }
        EXPECT_NE(object->pSkin, before) << "the frame key left " << shownSkin(before);
        const std::string chosen = shownSkin(object->pSkin);
        ASSERT_TRUE(switchTo(false));
        step(FRAME);
        EditorObject* played = objectWithId(id, p.className);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(shownSkin(played->pSkin), chosen);
        ASSERT_TRUE(switchTo(true));
    }
}

// A drawbridge's deck is drawn in the editor where it comes to rest once played: raised, or
// lowered when bLowered says so (played, a bridge starts raised and swings there in its first
// second), between its angles as typed, and mirrored as its picture stands.
TEST_F(LookRowTable, ADrawbridgesDeckIsDrawnWhereItRestsInPlay) {
    EditorObject* bridge = place("Drawbridge");
    ASSERT_NE(bridge, nullptr);
    const int32_t id = bridge->objectUID;
    const struct {
        const char* row; // a row given a value, or "Ctrl+F" / "Ctrl+G" for the mirror keys
        const char* value;
    } steps[] = {
        {"as placed", ""}, {"bLowered", CLICKED}, {"loweredAngle", "-0.2"},
        {"Ctrl+F", ""},    {"bLowered", CLICKED}, {"raisedAngle", "1.0"},
        {"Ctrl+G", ""},    {"Ctrl+F", ""},        {"bLowered", CLICKED},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.row) + " " + s.value);
        bridge = objectWithId(id, "Drawbridge");
        ASSERT_NE(bridge, nullptr);
        if (s.row == std::string("Ctrl+F")) {
            pressKey(bridge, key::DIK_F, QelInput::MOD_CTRL);
        } else if (s.row == std::string("Ctrl+G")) {
            pressKey(bridge, key::DIK_G, QelInput::MOD_CTRL);
        } else if (*s.value) {
            ASSERT_NO_FATAL_FAILURE(give(bridge, s.row, s.value));
        }
        step(FRAME);
        const float edited = bridge->rotation.z;
        const Drawing drawn = drawingOf(bridge);
        ASSERT_TRUE(switchTo(false));
        stepFor(1.5);
        EditorObject* played = objectWithId(id, "Drawbridge");
        ASSERT_NE(played, nullptr);
        EXPECT_NEAR(played->rotation.z, edited, 1e-5f);
        const Drawing inPlay = drawingOf(played);
        EXPECT_LT((inPlay.low - drawn.low).length(), 0.01f);
        EXPECT_LT((inPlay.high - drawn.high).length(), 0.01f);
        ASSERT_TRUE(switchTo(true));
    }
}

// A pig typed into a piglet's figure (and back) stands on its feet in the editor as it stands in
// play: smaller, its body's bottom as far above them. (Played, the pig first drops the few units
// from where the editor sets it down onto the ground it walks on; its feet are the reference.)
TEST_F(LookRowTable, APigTypedIntoAnotherFigureStandsOnItsFeetAsItPlays) {
    const int32_t id = level()->findPig()->objectUID;
    const auto aboveTheFeet = [](const Drawing& d, EditorObject* figure) {
        const V3 feet = static_cast<PigVisuals*>(figure)->physPoint.position;
        return std::vector<float>{d.low.x - feet.x, d.low.y - feet.y, d.high.x - feet.x, d.high.y - feet.y};
    };
    for (const char* type : {"3", "1", "2"}) {
        SCOPED_TRACE(std::string("type ") + type);
        EditorObject* pig = objectWithId(id, "Pig");
        ASSERT_NE(pig, nullptr);
        give(pig, "type", type);
        step(FRAME);
        const std::vector<float> edited = aboveTheFeet(drawingOf(pig), pig);
        ASSERT_TRUE(switchTo(false));
        stepFor(1.0);
        EditorObject* played = objectWithId(id, "Pig");
        ASSERT_NE(played, nullptr);
        const std::vector<float> inPlay = aboveTheFeet(drawingOf(played), played);
        for (size_t i = 0; i < edited.size(); ++i)
            EXPECT_NEAR(inPlay[i], edited[i], 1.0f) << "bound " << i;
        ASSERT_TRUE(switchTo(true));
    }
}

// A picture the designer gives an object is the one it plays with, or the object refuses it with
// its reason: every class of the class list that has a picture row (those that make their picture
// of what they are built from have none) is given another picture, typed into its 'pSkin' row,
// and played. A class that shows pictures of its own in play (a creature's frames, an apple's
// state) shows the row only and Ctrl+B says why; a level saved before it refused the picture holds
// one, which the level read in the editor puts back, with a line in the log, as play does.
class ChosenPictures : public LookRowTable, public ::testing::WithParamInterface<const char*> {
protected:
    // No class of the list shows this picture of its own.
    static constexpr const char* CHOSEN = "flowers1:1";
};

TEST_P(ChosenPictures, ArePlayedOrRefusedWithTheirReason) {
    EditorObject* object = place(GetParam());
    ASSERT_NE(object, nullptr);
    const int32_t id = object->objectUID;
    levelEditor()->edit(object);
    GUIProperty* skinRow = rowNamed("pSkin");
    if (!skinRow)
        return;
    Skin* chosen = findResource<Skin>(CHOSEN);
    ASSERT_NE(object->pSkin, chosen);
    const std::string why = object->whyNotPictured().c_str();
    const size_t lines = consoleLines().size();
    if (why.empty()) {
        EXPECT_FALSE(skinRow->isReadOnly());
        ASSERT_NO_FATAL_FAILURE(give(object, "pSkin", CHOSEN));
        EXPECT_EQ(said(lines).find("Not "), std::string::npos) << said(lines);
        EXPECT_EQ(object->pSkin, chosen);
    } else {
        EXPECT_TRUE(skinRow->isReadOnly());
        const Skin* own = object->pSkin;
        pressKey(object, key::DIK_B, QelInput::MOD_CTRL);
        EXPECT_NE(said(lines).find("Not changed: " + why), std::string::npos) << said(lines);
        EXPECT_EQ(object->pSkin, own);
        // As a level saved before the editor refused it holds it: saved and opened again.
        object->pSkin = chosen;
        object->updateVisuals();
        const bool putBack = object->ownPicture() != chosen;
        const size_t logged = logLines().size();
        press(key::DIK_S, QelInput::MOD_CTRL_ALT);
        MyServer* before = env->server;
        press(key::DIK_L, QelInput::MOD_CTRL_ALT);
        ASSERT_NE(env->server, before) << said(lines);
        object = objectWithId(id, GetParam());
        ASSERT_NE(object, nullptr);
        std::string log;
        const std::vector<std::string> all = logLines();
        for (size_t i = logged; i < all.size(); ++i)
            log += all[i] + "\n";
        const std::string line =
            std::string(GetParam()) + " " + std::to_string(id) + " drawn with its own picture, as it plays: " + why;
        EXPECT_EQ(log.find(line) != std::string::npos, putBack) << log;
    }
    // The chosen picture shows in the editor where it shows in play, and only there.
    const bool shownChosen = object->pSkin == chosen;
    const Drawing drawn = drawingOf(object);
    ASSERT_TRUE(switchTo(false));
    for (int frame = 0; frame < 3; ++frame)
        step(FRAME);
    EditorObject* played = objectWithId(id, GetParam());
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->pSkin == chosen, shownChosen) << "in play: " << shownSkin(played->pSkin);
    // Drawn as the editor drew it (a danger area, which sets its own picture, is never drawn in
    // play).
    if (why.empty()) {
        const Drawing inPlay = drawingOf(played);
        EXPECT_EQ(inPlay.pictures, drawn.pictures)
            << "in the editor: " << picturesText(drawn) << "\nin play: " << picturesText(inPlay);
    }
}

INSTANTIATE_TEST_SUITE_P(, ChosenPictures, ::testing::ValuesIn(gametest::DESIGNER_CLASSES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A value taken may change which rows the object lets the designer type into: the shown sheet
// follows at once, without the object being selected again. A platform given a path orientation
// takes its turn from its path; a super apple has its own size.
TEST_F(LookRowTable, ARowTheObjectNowSetsItselfIsShownOnlyAtOnce) {
    const struct {
        const char* className;
        const char* row;
        const char* value;
        const char* followingRow; // a row below the group "rotation" or "scale"
    } cases[] = {
        {"Platform", "orientationEnum", "1", "rotation.z"},
        {"Apple", "bSuperApple", CLICKED, "scale.x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        EditorObject* object = place(c.className);
        ASSERT_NE(object, nullptr);
        if (auto* platform = dynamic_cast<Platform*>(object)) {
            auto* path = dynamic_cast<BezierPath*>(place("BezierPath"));
            ASSERT_NE(path, nullptr);
            // Points added at the pointer, as the designer adds them with A.
            levelEditor()->edit(path);
            for (const V3 at : {V3(0.0f, 0.0f, 0.0f), V3(200.0f, 50.0f, 0.0f)}) {
                level()->contextGame->mouseWorldPos = path->position + at;
                pressKey(path, key::DIK_A);
            }
            platform->pPath.set(path);
            ASSERT_TRUE(platform->onPath());
        }
        levelEditor()->edit(object);
        GUIProperty* following = rowNamed(c.followingRow);
        ASSERT_NE(following, nullptr);
        EXPECT_FALSE(following->isReadOnly());
        ASSERT_NO_FATAL_FAILURE(give(object, c.row, c.value));
        step(FRAME);
        following = rowNamed(c.followingRow);
        ASSERT_NE(following, nullptr);
        EXPECT_TRUE(following->isReadOnly());
        // And back.
        ASSERT_NO_FATAL_FAILURE(give(object, c.row, c.value == std::string(CLICKED) ? CLICKED : "0"));
        step(FRAME);
        EXPECT_FALSE(rowNamed(c.followingRow)->isReadOnly());
    }
}
