// The editor's class list in a real window with the data set and the shipped a1, used as a
// designer uses it with the debug lock open ("edit a1"), at 800x600 and 1024x768:
// - every class of the list in turn, in the level opened afresh: F1, a click on the class's row,
//   the pointer over the sky and then over the ground, Ctrl+X on the row. What is placed is
//   drawn at the pointer (its picture, or the editor's icon with its name), a click there
//   selects it, Ctrl+V copies it and the delete key removes the copy; a class whose construct
//   call lacks what it is built from places nothing and the console says why. Then the level is
//   played, saved, opened again with what was placed, and played again;
// - objects that a level file holds unbuilt, as the class list placed them before it built them,
//   are drawn by the icon with their name, picked, copied and deleted.
// Nothing of it ends the program. The pictures go to U3_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorWindowFixture.h"
#include "TestSupport.h"
#include "WorldTestHelpers.h"
#include "app/LevelTable.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryFile.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/Terrain.h"
#include "game/pig/PigVisuals.h"
#include "game/world/EditorObject.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "game/world/PathFollower.h"
#include "menu/items/GUIthemeStandard.h"
#include "net/NetRole.h"
#include "object/PropertyClass.h"
#include "qel/Console.h"
#include "scene/Camera.h"
#include "scene/EventManager.h"

namespace {

// How near its place (in window pixels) an object must change the picture at the least: well
// within the editor's icon, at every zoom the test uses.
constexpr int NEAR_PLACE = 6;

class ClassListWindow : public editortest::EditorOnShippedLevel {
protected:
    void SetUp() override {
        EditorOnShippedLevel::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // The shipped a1 on the disk again, opened with Ctrl+Alt+L; the view beside the pig.
    void reopen() {
        u3test::writeFile("levels/a1.lev", shippedLevel);
        MyServer* before = env->server;
        press(key::DIK_L, QelInput::MOD_CTRL_ALT);
        ASSERT_NE(env->server, before) << "the level did not open again";
        ASSERT_TRUE(env->server->bEditing);
        const V3 pig = controller()->findPig()->position;
        controller()->contextGame->getBlender()->jumpTo(pig.x + 150.0f, pig.y + 60.0f, -800.0f);
        frame();
    }
    // A point over the sky or over the ground picture, left of the pig and away from the sheet
    // (further along by along).
    V3 spot(bool overGround, float along = 0.0f) const {
        const float x = controller()->findPig()->position.x - 260.0f + along;
        return V3(x, groundTop(x) + (overGround ? -70.0f : 190.0f), 0.0f);
    }

    // The pointer away in the level's bottom left corner, where it neither covers nor marks
    // what is looked at.
    void parkPointer() { moveTo(V3(4.0f, 4.0f, 0.0f)); }
    // A picture of the window with the pointer parked.
    std::unique_ptr<MemoryImageFile> pictureWithPointerParked() {
        parkPointer();
        draw();
        return u3test::copyPicture(picture());
    }

    int countOf(const std::string& className) const {
        int n = 0;
        for (const auto& [id, object] : env->server->objectMap)
            n += object->getRuntimeClass()->typeName == className.c_str() && !object->pendingDelete;
        return n;
    }
    // The class's row of the class list.
    GUIPropertyClass* classRow(const std::string& className) const {
        return dynamic_cast<GUIPropertyClass*>(row(className));
    }
    // The class's row of the class list that F1 shows afresh; null, failing, when it has none.
    GUIPropertyClass* listedRow(const std::string& className) {
        press(key::DIK_F1);
        GUIPropertyClass* entry = classRow(className);
        if (!entry)
            ADD_FAILURE() << "the class list has no row for " << className;
        return entry;
    }
    static QelBase*& instanceOf(GUIPropertyClass* r) {
        return static_cast<PropertyClass*>(r->getProperty())->pInstance;
    }
    // The names of the class list's rows.
    std::vector<std::string> listedClasses() {
        press(key::DIK_F1);
        std::vector<std::string> names;
        for (BasicLink* node = editor()->propertyRoot->firstChild->firstChild; node; node = node->next)
            names.push_back(static_cast<Property*>(node)->name.c_str());
        return names;
    }
    // The console's lines that say something went wrong.
    std::vector<std::string> complaints() const {
        std::vector<std::string> out;
        for (const UString& said : qel->console->lines) {
            const std::string line = said.c_str();
            if (line.find("refused") != std::string::npos || line.find("Could not") != std::string::npos)
                out.push_back(line);
        }
        return out;
    }

    // A click on the object selects it, Ctrl+V copies it (unless it may not be copied) and the
    // delete key takes the copy away again.
    void pickCopyAndDelete(EditorObject* object, V3 at, const std::string& className) {
        moveTo(overLevel(at));
        click();
        EXPECT_EQ(editor()->getEdited(), object) << "a click on it selects it";
        const int before = countOf(className);
        press(key::DIK_V, QelInput::MOD_CTRL);
        if (object->bUnduplicatable) {
            EXPECT_EQ(countOf(className), before);
            return;
        }
        ASSERT_EQ(countOf(className), before + 1) << "Ctrl+V copies it";
        auto* copy = dynamic_cast<EditorObject*>(qel->eventManager->pFocus.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, object);
        EXPECT_EQ(copy->proxy == nullptr, object->proxy == nullptr) << "built as its source is";
        press(key::DIK_DELETE);
        frame();
        EXPECT_EQ(countOf(className), before) << "the delete key removes the copy";
    }

    // F1, a click on the class's row, the pointer to the spot, Ctrl+X; then what was placed is
    // drawn where it stands (at the pointer, or where its class puts what is placed there: a pig
    // on the ground above) and used. Null when the console says why nothing was placed.
    EditorObject* placeAt(const std::string& className, V3 spot) {
        GUIPropertyClass* entry = listedRow(className);
        if (!entry)
            return nullptr;
        auto* prepared = dynamic_cast<EditorObject*>(instanceOf(entry));
        moveTo(overSheet(entry->local2world(V3(0.0f, 0.0f, 0.0f))));
        click();
        EXPECT_EQ(qel->eventManager->pFocus.get(), entry) << "a click gives the row the keys";
        const std::unique_ptr<MemoryImageFile> before = pictureWithPointerParked();
        moveTo(overLevel(spot));
        const size_t lines = qel->console->lines.size();
        const int count = countOf(className);
        press(key::DIK_X, QelInput::MOD_CTRL);
        if (instanceOf(entry)) {
            EXPECT_NE(saidSince(lines).find("Not run: 'construct' of " + className + ": "), std::string::npos)
                << "nothing placed and nothing said:\n"
                << saidSince(lines);
            EXPECT_EQ(prepared->proxy, nullptr) << "nothing built";
            EXPECT_EQ(countOf(className), count);
            return nullptr;
        }
        EXPECT_EQ(countOf(className), count + 1);
        EXPECT_NE(prepared->proxy, nullptr) << "placed unbuilt";
        const std::unique_ptr<MemoryImageFile> after = pictureWithPointerParked();
        // What it draws lies within its bounds; an icon covers its middle.
        const float pixelsPerUnit = 1.0f / controller()->contextGame->pCamera->getScaleAtDepth(0.0f);
        const int reach = std::clamp(static_cast<int>(prepared->boundsRadius * pixelsPerUnit), NEAR_PLACE, 64);
        EXPECT_GT(u3test::differingPixels(*before, *after, around(prepared->boundsCenter, reach)), 0)
            << "nothing drawn where it was placed";
        pickCopyAndDelete(prepared, prepared->boundsCenter, className);
        return prepared;
    }

    // Play (the key left of 1) for a while and back to editing.
    void playAndComeBack() {
        press(key::DIK_GRAVE);
        ASSERT_FALSE(env->server->bEditing);
        frames(20);
        press(key::DIK_GRAVE);
        ASSERT_TRUE(env->server->bEditing);
    }
};

TEST_P(ClassListWindow, EveryClassIsPlacedBuiltDrawnAndPickedOrSaysWhyNot) {
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::vector<std::string> classes = listedClasses();
    ASSERT_GT(classes.size(), 50u);
    for (const std::string& c : classes) {
        SCOPED_TRACE(c);
        ASSERT_NO_FATAL_FAILURE(reopen());
        const int shippedCount = countOf(c);
        int placed = 0;
        for (const bool overGround : {false, true}) {
            SCOPED_TRACE(overGround ? "over the ground" : "over the sky");
            placed += placeAt(c, spot(overGround)) != nullptr;
            if (HasFatalFailure())
                return;
        }
        draw();
        keep(name("classlist-" + c));

        ASSERT_NO_FATAL_FAILURE(playAndComeBack());
        press(key::DIK_S, QelInput::MOD_CTRL_ALT);
        MyServer* saved = env->server;
        press(key::DIK_L, QelInput::MOD_CTRL_ALT);
        ASSERT_NE(env->server, saved) << "the level did not open again";
        EXPECT_EQ(countOf(c), shippedCount + placed) << "what was placed is in the saved level";
        ASSERT_NO_FATAL_FAILURE(playAndComeBack());
        EXPECT_EQ(countOf(c), shippedCount + placed);
    }
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    qel->console->executeCommand("edit");
    frame();
}

// A level file that holds objects as the class list placed them before it built them: a ground
// of no samples, a strip of no pairs, a path of no segments, a path skin, a waterfall, a row of
// sweets and a fence on no segments, a follower on such a path, and objects nothing draws.
TEST_P(ClassListWindow, UnbuiltObjectsOfALevelFileAreShownByTheIconAndPickedCopiedAndDeleted) {
    if (IsSkipped() || HasFatalFailure())
        return;
    const char* const kinds[] = {"Terrain",   "TerrainDeco", "BezierPath",   "BezierDeform", "Waterfall",
                                 "SweetPath", "Fence",       "PathFollower", "Bear",         "EditorObject"};
    ASSERT_NO_FATAL_FAILURE(reopen());
    NetRole* role = NetRole::current();
    press(key::DIK_F1);
    BezierPath* path = nullptr;
    std::vector<V3> spots;
    for (const char* kind : kinds) {
        GUIPropertyClass* entry = classRow(kind);
        ASSERT_NE(entry, nullptr) << kind;
        auto* object = static_cast<EditorObject*>(instanceOf(entry));
        instanceOf(entry) = nullptr;
        const V3 at = spot(spots.size() % 2 == 1, 120.0f * static_cast<float>(spots.size() / 2) - 120.0f);
        spots.push_back(at);
        NetRole::setCurrent(env->server);
        gametest::placeUnbuilt(object, at);
        if (auto* p = dynamic_cast<BezierPath*>(object); p && !path)
            path = p;
        if (auto* follower = dynamic_cast<PathFollower*>(object))
            follower->pPath.set(path);
    }
    NetRole::setCurrent(role);
    // The level as it was, and as the file holds it with them.
    press(key::DIK_F1);
    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    const std::string withThem = u3test::readFile("levels/a1.lev");
    ASSERT_NO_FATAL_FAILURE(reopen());
    press(key::DIK_F1);
    const std::unique_ptr<MemoryImageFile> without = pictureWithPointerParked();
    u3test::writeFile("levels/a1.lev", withThem);
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_TRUE(env->server->bEditing);
    const V3 pig = controller()->findPig()->position;
    controller()->contextGame->getBlender()->jumpTo(pig.x + 150.0f, pig.y + 60.0f, -800.0f);
    press(key::DIK_F1);
    const std::unique_ptr<MemoryImageFile> with = pictureWithPointerParked();
    keep(name("classlist-unbuilt"));

    const std::vector<EditorObject*> unbuilt = Editor::objectsWithoutProxy(controller());
    ASSERT_EQ(unbuilt.size(), std::size(kinds)) << "read back unbuilt";
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        EditorObject* object = unbuilt[i];
        ASSERT_EQ(object->getRuntimeClass()->typeName, kinds[i]);
        EXPECT_GT(u3test::differingPixels(*without, *with, around(spots[i], NEAR_PLACE)), 0)
            << "not drawn at its place";
        pickCopyAndDelete(object, spots[i], kinds[i]);
    }
    ASSERT_NO_FATAL_FAILURE(playAndComeBack());
    EXPECT_EQ(Editor::objectsWithoutProxy(controller()).size(), std::size(kinds));
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    qel->console->executeCommand("edit");
    frame();
}

// What a designer places back and beside it, drawn in the editor and then played: a1's pig
// deleted and placed back with the Pig row as it comes, a piglet of each type, and a bee, a
// snail and a hedgehog without a path. In play the pig is whole, each piglet has the face of its
// type, and the creatures stand where they were drawn. The pictures of both go to
// U3_SCREENSHOT_DIR when it is set.
TEST_P(ClassListWindow, ThePigPlacedBackPigletsAndCreaturesWithoutAPathPlayAsTheyAreDrawn) {
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(reopen());
    // The spots beside the pig, before it goes.
    const V3 overSky = spot(false);
    const float x = spot(true, -150.0f).x;
    A99Object* shipped = controller()->findPig();
    shipped->bUndeletable = false;
    // Selected as a click selects it (whatever stands in front of it in a1).
    qel->eventManager->setFocus(shipped);
    frame();
    press(key::DIK_DELETE);
    frame();
    ASSERT_EQ(controller()->pigIfAny(), nullptr);

    // F1, a click on the row, its type typed in when given, the pointer to the spot, Ctrl+X.
    const auto placeHere = [this](const std::string& className, const char* type, V3 at) -> EditorObject* {
        GUIPropertyClass* entry = listedRow(className);
        if (!entry)
            return nullptr;
        auto* prepared = static_cast<EditorObject*>(instanceOf(entry));
        if (type)
            gametest::typeConstructArgument(static_cast<PropertyClass*>(entry->getProperty()), "_type", type);
        moveTo(overSheet(entry->local2world(V3(0.0f, 0.0f, 0.0f))));
        click();
        moveTo(overLevel(at));
        press(key::DIK_X, QelInput::MOD_CTRL);
        EXPECT_EQ(instanceOf(entry), nullptr) << className << " placed nothing";
        return instanceOf(entry) ? nullptr : prepared;
    };
    struct Placed {
        std::string className;
        int32_t id;
        V3 at;
    };
    std::vector<Placed> placed;
    const auto keepPlaced = [&placed](EditorObject* object) {
        ASSERT_NE(object, nullptr);
        placed.push_back({object->getRuntimeClass()->typeName.c_str(), object->objectUID, object->position});
    };
    keepPlaced(placeHere("Pig", nullptr, overSky));
    for (const char* type : {"2", "3", "4"})
        keepPlaced(placeHere("Piglet", type, overSky + V3(60.0f * static_cast<float>(type[0] - '1'), 0.0f, 0.0f)));
    keepPlaced(placeHere("Bee", nullptr, V3(x, groundTop(x) + 120.0f, 0.0f)));
    keepPlaced(placeHere("Snail", nullptr, V3(x + 80.0f, groundTop(x + 80.0f), 0.0f)));
    keepPlaced(placeHere("Hedgehog", nullptr, V3(x - 80.0f, groundTop(x - 80.0f) + 32.0f, 0.0f)));
    ASSERT_EQ(placed.size(), 7u);
    parkPointer();
    draw();
    keep(name("classlist-placed-edited"));

    press(key::DIK_GRAVE);
    ASSERT_FALSE(env->server->bEditing);
    frames(60);
    const auto inPlay = [this](const Placed& p) {
        const auto found = env->server->objectMap.find(p.id);
        return found == env->server->objectMap.end() ? nullptr : dynamic_cast<EditorObject*>(found->second);
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.className);
        EditorObject* object = inPlay(p);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(object->getRuntimeClass()->typeName, p.className.c_str());
        if (auto* figure = dynamic_cast<PigVisuals*>(object)) {
            EXPECT_NE(figure->legFrontA.pSkin, nullptr) << "on its legs";
            EXPECT_NE(figure->detailPart.pSkin, nullptr) << "with its face";
        } else {
            EXPECT_EQ(object->position, p.at) << "where it was drawn";
        }
    }
    EXPECT_EQ(static_cast<PigVisuals*>(inPlay(placed[0]))->type, PigVisuals::TYPE_PIG);
    EXPECT_EQ(controller()->pigIfAny(), inPlay(placed[0]));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(static_cast<PigVisuals*>(inPlay(placed[i]))->type, PigVisuals::TYPE_PIG + i);
    draw();
    keep(name("classlist-placed-played"));
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    qel->console->executeCommand("edit");
    frame();
}

// A plant placed fresh from the class list with the picture it is cut from (a flower, given to
// the construct call's '_pRefQuad') is drawn at the pointer, and a click on what it draws (the
// changed pixel nearest the middle of those it changed) selects it. The pictures go to
// U3_SCREENSHOT_DIR when it is set.
TEST_P(ClassListWindow, APlantPlacedWithItsPictureIsSelectedByAClickOnWhatItDraws) {
    if (IsSkipped() || HasFatalFailure())
        return;
    const DisplayInfo display = getDisplayInfo();
    // The pointer over the middle of a window pixel.
    const auto overPixel = [&display](int x, int y) {
        return V3((static_cast<float>(x) + 0.5f) * display.fovWidth / static_cast<float>(display.screenWidth),
                  (static_cast<float>(display.screenHeight - 1 - y) + 0.5f) * display.fovHeight /
                      static_cast<float>(display.screenHeight),
                  0.0f);
    };
    for (const char* plant : {"Vegetation", "VegetationBend", "BendyFlower"}) {
        SCOPED_TRACE(plant);
        ASSERT_NO_FATAL_FAILURE(reopen());
        GUIPropertyClass* entry = listedRow(plant);
        ASSERT_NE(entry, nullptr);
        auto* prepared = static_cast<EditorObject*>(instanceOf(entry));
        gametest::typeConstructArgument(static_cast<PropertyClass*>(entry->getProperty()), "_pRefQuad", "flowers1:1");
        moveTo(overSheet(entry->local2world(V3(0.0f, 0.0f, 0.0f))));
        click();
        const std::unique_ptr<MemoryImageFile> before = pictureWithPointerParked();
        moveTo(overLevel(spot(false)));
        press(key::DIK_X, QelInput::MOD_CTRL);
        ASSERT_EQ(instanceOf(entry), nullptr) << "nothing placed";
        const std::unique_ptr<MemoryImageFile> after = pictureWithPointerParked();
        keep(name(std::string("classlist-placed-") + plant));
        // What it draws, within its bounds (the sheet changes too).
        const float pixelsPerUnit = 1.0f / controller()->contextGame->pCamera->getScaleAtDepth(0.0f);
        const u3test::PixelBox near =
            around(prepared->boundsCenter, static_cast<int>(prepared->boundsRadius * pixelsPerUnit) + 1);
        int bestX = -1, bestY = -1;
        long bestDistance = -1;
        const V3 middle = windowPixel(overLevel(prepared->boundsCenter));
        for (int y = std::max(near.top, 0); y <= std::min(near.bottom, after->height - 1); ++y)
            for (int x = std::max(near.left, 0); x <= std::min(near.right, after->width - 1); ++x) {
                if (before->pixelRow(y)[x] == after->pixelRow(y)[x])
                    continue;
                const long dx = x - static_cast<long>(middle.x), dy = y - static_cast<long>(middle.y);
                if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
                    bestDistance = dx * dx + dy * dy;
                    bestX = x;
                    bestY = y;
                }
            }
        ASSERT_GE(bestDistance, 0) << "nothing drawn where it was placed";
        moveTo(overPixel(bestX, bestY));
        click();
        EXPECT_EQ(editor()->getEdited(), prepared) << "a click at pixel " << bestX << ", " << bestY << " selects "
                                                   << (editor()->getEdited() ? "another" : "nothing");
    }
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    qel->console->executeCommand("edit");
    frame();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClassListWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
