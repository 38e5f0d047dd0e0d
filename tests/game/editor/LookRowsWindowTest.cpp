// Rows that set how an object looks, typed as a designer types them, in a real window with the
// data set and the shipped a1 ("edit a1"), at 800x600 and 1024x768: the pointer on the row, the
// value typed and Return. a1's pig given 3 (a piglet's figure) and 0 (no figure, refused), a
// compass and a sweet placed from the class list and given another type: the editor's picture
// changes where the object stands at once, and play draws it as the editor did. The pictures go
// to U3_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditorWindowFixture.h"
#include "TestSupport.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/TestEnvironment.h"
#include "game/pig/Compass.h"
#include "game/pig/PigVisuals.h"
#include "game/pig/Sweet.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "object/PropertyClass.h"
#include "object/Resources.h"
#include "qel/Console.h"
#include "render/Skin.h"
#include "scene/EventManager.h"

namespace {

class LookRowsWindow : public editortest::EditorOnShippedLevel {
protected:
    // The view on the pig, the pointer away in the bottom left corner.
    void lookAtThePig() {
        const V3 pig = controller()->findPig()->position;
        controller()->contextGame->getBlender()->jumpTo(pig.x + 150.0f, pig.y + 60.0f, -800.0f);
        moveTo(V3(4.0f, 4.0f, 0.0f));
        frame();
    }
    // F1, a click on the class's row, the pointer to the spot and Ctrl+X.
    EditorObject* placeAt(const std::string& className, V3 at) {
        press(key::DIK_F1);
        auto* entry = dynamic_cast<GUIPropertyClass*>(row(className));
        if (!entry) {
            ADD_FAILURE() << "no row for " << className;
            return nullptr;
        }
        auto* prepared = static_cast<EditorObject*>(static_cast<PropertyClass*>(entry->getProperty())->pInstance);
        moveTo(overSheet(entry->local2world(V3(0.0f, 0.0f, 0.0f))));
        click();
        moveTo(overLevel(at));
        press(key::DIK_X, QelInput::MOD_CTRL);
        return prepared;
    }
    // The object's sheet shown, the pointer on its row, the value typed and Return.
    void typeInto(EditorObject* object, const std::string& rowName, const std::string& value) {
        editor()->edit(object);
        frame();
        ASSERT_EQ(editor()->getEdited(), object);
        GUIProperty* r = row(rowName);
        ASSERT_NE(r, nullptr) << rowName;
        moveTo(overSheet(centre(r)));
        click();
        ASSERT_TRUE(static_cast<GUIPropertyEditable*>(r)->bEditing) << rowName;
        typeText(value);
        type(key::DIK_RETURN, 13);
        moveTo(V3(4.0f, 4.0f, 0.0f));
        frame();
    }
    std::unique_ptr<MemoryImageFile> shot(const std::string& what) {
        draw();
        keep(name(what));
        return u3test::copyPicture(picture());
    }
    bool saidNotSet(const std::string& what) const {
        for (const UString& line : qel->console->lines)
            if (std::string(line.c_str()).find("Not set: " + what) != std::string::npos)
                return true;
        return false;
    }
    EditorObject* inServer(int32_t id) const {
        const auto found = env->server->objectMap.find(id);
        return found == env->server->objectMap.end() ? nullptr : dynamic_cast<EditorObject*>(found->second);
    }
};

TEST_P(LookRowsWindow, ATypedLookIsDrawnAtOnceAndPlaysSo) {
    if (IsSkipped() || HasFatalFailure())
        return;
    lookAtThePig();
    auto* pig = static_cast<PigVisuals*>(controller()->findPig());
    const int32_t pigId = pig->objectUID;
    const V3 pigAt = pig->position;
    const float x = pigAt.x + 160.0f;
    EditorObject* compass = placeAt("Compass", V3(x, groundTop(x) + 40.0f, 0.0f));
    EditorObject* sweet = placeAt("Sweet", V3(x + 120.0f, groundTop(x + 120.0f) + 60.0f, 0.0f));
    ASSERT_NE(compass, nullptr);
    ASSERT_NE(sweet, nullptr);
    const int32_t compassId = compass->objectUID, sweetId = sweet->objectUID;
    const auto before = shot("looks-1-as-placed");

    ASSERT_NO_FATAL_FAILURE(typeInto(pig, "type", "0"));
    EXPECT_TRUE(saidNotSet("'type' 0 builds no figure (1 the pig, 2 to 4 the piglets); kept 1"));
    EXPECT_EQ(pig->type, PigVisuals::TYPE_PIG);
    ASSERT_NO_FATAL_FAILURE(typeInto(pig, "type", "3"));
    ASSERT_NO_FATAL_FAILURE(typeInto(compass, "compassType", "2"));
    ASSERT_NO_FATAL_FAILURE(typeInto(sweet, "type", "12"));
    EXPECT_EQ(pig->type, PigVisuals::TYPE_PIGLET_B);
    const auto typed = shot("looks-2-typed-edited");
    for (const EditorObject* o : {static_cast<EditorObject*>(pig), compass, sweet}) {
        SCOPED_TRACE(o->getRuntimeClass()->typeName.c_str());
        EXPECT_GT(u3test::differingPixels(*before, *typed, around(o->position, 12)), 0) << "the editor drew it anew";
    }

    const std::string body = resourceNameOf(pig->pSkin).c_str(), face = resourceNameOf(pig->detailPart.pSkin).c_str();
    EXPECT_EQ(body, "piglets:3");
    EXPECT_EQ(face, "piglets:1");

    press(key::DIK_GRAVE);
    ASSERT_FALSE(env->server->bEditing);
    for (int i = 0; i < 30; ++i)
        frame();
    lookAtThePig();
    shot("looks-3-typed-played");
    auto* played = dynamic_cast<PigVisuals*>(inServer(pigId));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->type, PigVisuals::TYPE_PIGLET_B);
    EXPECT_EQ(resourceNameOf(played->pSkin).c_str(), body);
    EXPECT_EQ(resourceNameOf(played->detailPart.pSkin).c_str(), face);
    auto* playedCompass = dynamic_cast<Compass*>(inServer(compassId));
    auto* playedSweet = dynamic_cast<Sweet*>(inServer(sweetId));
    ASSERT_NE(playedCompass, nullptr);
    ASSERT_NE(playedSweet, nullptr);
    EXPECT_EQ(playedCompass->compassType, Compass::COMPASS_HOUSE);
    EXPECT_EQ(playedSweet->type, 12);
    press(key::DIK_GRAVE);
    ASSERT_TRUE(env->server->bEditing);
    qel->console->executeCommand("edit");
    frame();
}

INSTANTIATE_TEST_SUITE_P(Sizes, LookRowsWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
