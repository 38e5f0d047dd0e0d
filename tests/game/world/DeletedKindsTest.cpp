// A designer deletes from the shipped a1 every object of one kind that the delete key can delete
// (the house among them, and the pig once its sheet no longer marks it undeletable), with a
// piglet and one object of each class of the class list placed beside them. The level is then
// edited on as before: frames ticked, drawn and picked with the pointer where the deleted objects
// stood, the piglet, the compass and the apple copied, saved with Ctrl+Alt+S and opened again
// with Ctrl+Alt+L, and play asked for with the grave key. Nothing of it ends the program or
// loses the level: it opens again as it was saved, and play is refused only for a level without
// its house or its pig, with the reader's line, until the designer places one back from the
// class list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DesignerLevel.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/editor/Editor.h"
#include "game/editor/TestEnvironment.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/EditorObject.h"
#include "game/world/MyServer.h"
#include "object/Event.h"

namespace {

// Every kind of object the shipped a1 holds that the delete key can delete, and its pig.
const char* const DELETABLE_KINDS_OF_A1[] = {"A99Object", "Apple",       "BezierDeform", "House",   "Pig",
                                             "Terrain",   "TerrainDeco", "TriggerHint",  "WoodSign"};

// Why the level without the kind cannot be played, as its reader says it; empty when it can.
std::string playRefusalWithout(const std::string& kind) {
    if (kind == "House")
        return "the level has no house";
    if (kind == "Pig")
        return "the level has no pig";
    return "";
}

// What the designer copies with Ctrl+V after the deletion, where the level still holds it.
const char* const COPIED_CLASSES[] = {"Piglet", "Compass", "Apple"};

} // namespace

class DeletedKindTable : public gametest::DesignerLevel {
protected:
    // The kinds of the level's objects that the delete key can delete, with the pig.
    std::set<std::string> deletableKinds() const {
        std::set<std::string> kinds;
        for (const auto& [id, object] : env->server->objectMap)
            if (auto* e = dynamic_cast<EditorObject*>(object); e && (!e->bUndeletable || e == level()->pigIfAny()))
                kinds.insert(object->getRuntimeClass()->typeName.c_str());
        return kinds;
    }

    // Edit frames, one with the pointer at each place: ticked, drawn and picked under it.
    void editFrames(const std::vector<V3>& places) {
        for (const V3& at : places) {
            level()->contextGame->mouseWorldPos = at;
            step(FRAME);
            int skip = 0;
            env->pickObject(&skip);
            env->renderContents();
            // Drawn, the server is no longer the current role; the next frame's events find it.
            follow();
        }
    }

    // The grave key asks for play. Refused, the designer stays in the editor and the console
    // says why, and nothing else; taken, the level is played for a moment and edited again.
    void askToPlay(const std::string& refusal) {
        const size_t lines = consoleLines().size();
        press(key::DIK_GRAVE);
        if (!refusal.empty()) {
            EXPECT_TRUE(env->server->bEditing) << "played without what it runs on";
            EXPECT_EQ(said(lines), "Level file './levels/a1.lev' refused: " + refusal + "\n");
            return;
        }
        ASSERT_FALSE(env->server->bEditing) << said(lines);
        for (double t = 0.0; t < 0.5; t += 1.0 / 30)
            step(1.0 / 30);
        press(key::DIK_GRAVE);
        ASSERT_TRUE(env->server->bEditing) << said(lines);
        EXPECT_EQ(said(lines).find("Could not"), std::string::npos) << said(lines);
    }
};

class DeletedKinds : public DeletedKindTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeletedKinds, LeaveALevelTheEditorKeepsAndThatPlaysOnceWhole) {
    const std::string kind = GetParam();
    for (const char* name : gametest::DESIGNER_CLASSES)
        place(name);
    ASSERT_EQ(objectsOf("Piglet").size(), 1u);

    // Each object of the kind clicked and deleted; the pig's sheet switch unmarked first.
    const std::vector<EditorObject*> doomed = objectsOf(kind);
    ASSERT_FALSE(doomed.empty());
    std::vector<V3> places{besideThePig()};
    for (EditorObject* object : doomed) {
        if (kind == "Pig")
            object->bUndeletable = false;
        places.push_back(object->position);
        send(object, EVENT_FOCUS_GAINED);
        EXPECT_EQ(levelEditor()->getEdited(), object);
        EXPECT_TRUE(pressKey(object, key::DIK_DELETE));
    }
    editFrames(places);
    EXPECT_TRUE(objectsOf(kind).empty());

    for (const char* name : COPIED_CLASSES)
        if (const std::vector<EditorObject*> objects = objectsOf(name); !objects.empty()) {
            send(objects.front(), EVENT_FOCUS_GAINED);
            EXPECT_TRUE(pressKey(objects.front(), key::DIK_V, QelInput::MOD_CTRL));
        }
    EXPECT_EQ(objectsOf("Piglet").size(), 2u) << "the piglet and its copy";
    editFrames(places);

    // Saved and opened again: the level as it was saved.
    const std::map<std::string, size_t> saved = objectCounts();
    const size_t lines = consoleLines().size();
    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    const MyServer* before = env->server;
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_NE(env->server, before) << "the saved level was not opened again:\n" << said(lines);
    ASSERT_TRUE(env->server->bEditing);
    EXPECT_EQ(objectCounts(), saved);
    editFrames(places);

    askToPlay(playRefusalWithout(kind));
    if (playRefusalWithout(kind).empty())
        return;
    // Put back from the class list, the level plays again.
    ASSERT_NE(place(kind), nullptr);
    editFrames(places);
    askToPlay("");
}

INSTANTIATE_TEST_SUITE_P(, DeletedKinds, ::testing::ValuesIn(DELETABLE_KINDS_OF_A1),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The table above holds every kind of a1 that the delete key can delete, and the pig.
TEST_F(DeletedKindTable, TheTableNamesEveryDeletableKindOfTheShippedLevel) {
    const std::set<std::string> table(std::begin(DELETABLE_KINDS_OF_A1), std::end(DELETABLE_KINDS_OF_A1));
    EXPECT_EQ(deletableKinds(), table);
}
