#include <cmath>
#include <functional>
#include <numbers>

#include "WorldTestHelpers.h"
#include "engine/Angles.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "game/editor/Editor.h"
#include "game/editor/EditorResourceBrowser.h"
#include "game/geometry/Hull.h"
#include "game/world/RenderProxy.h"
#include "net/PacketMemory.h"
#include "object/Resources.h"
#include "object/ReferenceBase.h"
#include "render/Skin.h"
#include "scene/EventManager.h"

using namespace gametest;

namespace {

class EditMode : public DrawnLevel {
protected:
    void SetUp() override {
        DrawnLevel::SetUp();
        setEditing(true);
        ASSERT_TRUE(controller->isEditMode());
    }
    Editor* editor() { return static_cast<Editor*>(controller->editor); }
    std::vector<QelBase*> proxyOwners() {
        std::vector<QelBase*> out;
        for (QelBase* p : children(controller->proxyList))
            out.push_back(static_cast<RenderProxy*>(p)->pOwner);
        return out;
    }
    // A drag of the mouse from before to now with the keys held.
    void drag(EditorObject* o, V3 before, V3 now, const std::vector<int>& keys = {},
              int modifiers = QelInput::MOD_NONE) {
        setMouse(before, now);
        EXPECT_TRUE(send(o, EVENT_DRAG, keys, modifiers));
    }
    V3 at(double angle, float r = 100.0f) {
        return V3(r * static_cast<float>(cos(angle)), r * static_cast<float>(sin(angle)), 0.0f);
    }
};

// Records its edits and holds a weak reference to another object.
class Linked : public EditorObject {
public:
    Linked() { editorSkin = nullptr; }
    void onEdited() override { ++edits; }
    Reference<EditorObject> other{this};
    int edits = 0;
};

} // namespace

TEST_F(EditMode, ARotationDragStaysWithinOneTurn) {
    struct Case {
        float start;
        double from, to;
        double expected;
    } cases[] = {
        {0.1f, 0.05, -0.3, TWO_PI_D - 0.25}, // down across 0
        {6.2f, 0.0, 0.2, 6.4 - TWO_PI_D}, // up across 2π
        {1.0f, 0.5, 0.7, 1.2}, // inside the turn
        {0.0f, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        A99Object* o = addObject();
        o->setRotation(V3(0.3f, 0.2f, c.start));
        drag(o, at(c.from), at(c.to), {key::DIK_R});
        SCOPED_TRACE(c.start);
        EXPECT_GE(o->rotation.z, 0.0f);
        EXPECT_LT(o->rotation.z, static_cast<float>(TWO_PI_D));
        EXPECT_NEAR(o->rotation.z, c.expected, 1e-4);
        EXPECT_EQ(o->rotation.x, 0.0f);
        EXPECT_EQ(o->rotation.y, 0.0f);
    }
}

TEST_F(EditMode, AScaleDragKeepsScalesAwayFromZeroWithTheirSign) {
    struct Case {
        const char* name;
        V3 scale;
        V3 before, now; // world positions of the mouse, the object at the origin
        int modifiers;
        float x, y;
    } cases[] = {
        {"uniform shrink below the minimum", V3(0.1f, 0.1f, 1.0f), V3(1, 1, 0), V3(0.04f, 0.04f, 0), QelInput::MOD_NONE,
         0.01f, 0.01f},
        {"mirrored keeps its sign", V3(-0.1f, 0.1f, 1.0f), V3(1, 1, 0), V3(0.04f, 0.04f, 0), QelInput::MOD_NONE, -0.01f,
         0.01f},
        {"exactly zero becomes negative", V3(1, 1, 1), V3(5, 5, 0), V3(0, 5, 0), QelInput::MOD_SHIFT, -0.01f, 1.0f},
        {"shift scales each axis", V3(1, 1, 1), V3(10, 10, 0), V3(20, 5, 0), QelInput::MOD_SHIFT, 2.0f, 0.5f},
        {"uniform takes the mean", V3(1, 1, 1), V3(10, 10, 0), V3(20, 5, 0), QelInput::MOD_NONE, 1.25f, 1.25f},
        {"alt keeps the axis of the smaller movement", V3(1, 1, 1), V3(10, 10, 0), V3(20, 11, 0), QelInput::MOD_ALT,
         1.55f, 1.0f},
        {"ctrl resets", V3(3, -2, 1), V3(10, 10, 0), V3(20, 5, 0), QelInput::MOD_CTRL, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        A99Object* o = addObject();
        o->setScale(c.scale);
        drag(o, c.before, c.now, {key::DIK_S}, c.modifiers);
        EXPECT_NEAR(o->scale.x, c.x, 1e-5);
        EXPECT_NEAR(o->scale.y, c.y, 1e-5);
        EXPECT_EQ(o->scale.z, 1.0f);
    }
}

TEST_F(EditMode, AMoveDragTruncatesAndTheGroupFollows) {
    A99Object* o = addObject(V3(10, 20, 0));
    A99Object* member = addObject(V3(-5, 3, 0));
    A99Object* other = addObject(V3(7, 7, 0));
    // The right button over another object while the mouse moves adds it to the group.
    engine.input().mouseButtons[1] = 1;
    events->pUnderMouse.set(member);
    EXPECT_FALSE(send(o, EVENT_POINTER_MOVED));
    EXPECT_EQ(o->nextSelected, member);
    EXPECT_FALSE(send(o, EVENT_POINTER_MOVED)); // already a member: not handled
    events->pUnderMouse.set(nullptr);
    engine.input().mouseButtons[1] = 0;

    drag(o, V3(0, 0, 0), V3(0.7f, -1.6f, 0));
    EXPECT_EQ(o->position.x, 10.0f);
    EXPECT_EQ(o->position.y, 19.0f);
    EXPECT_EQ(member->position.x, -5.0f);
    EXPECT_EQ(member->position.y, 2.0f);
    drag(o, V3(0, 0, 0), V3(-2.9f, 3.2f, 0));
    EXPECT_EQ(o->position.x, 8.0f);
    EXPECT_EQ(o->position.y, 22.0f);
    EXPECT_EQ(member->position.x, -7.0f);
    EXPECT_EQ(other->position.x, 7.0f);
    EXPECT_EQ(other->position.y, 7.0f);

    // Left Shift with the right button removes it again.
    engine.input().mouseButtons[1] = 1;
    events->pUnderMouse.set(member);
    EXPECT_TRUE(send(o, EVENT_POINTER_MOVED, {key::DIK_LSHIFT}, QelInput::MOD_SHIFT));
    EXPECT_EQ(o->nextSelected, nullptr);
    engine.input().mouseButtons[1] = 0;
}

TEST_F(EditMode, CtrlVCopiesTheObjectAndItsGroupAsTheNewSelection) {
    A99Object* a = addObject(V3(100, 100, 0));
    A99Object* b = addObject(V3(200, 100, 0));
    A99Object* c = addObject(V3(300, 100, 0));
    A99Object* after = addObject(V3(400, 100, 0));
    b->bUnduplicatable = true;
    c->minAmbientRadius = 42.0f;
    a->nextSelected = b;
    b->nextSelected = c;
    events->setFocus(a);
    a->nextSelected = b; // the selection started the group afresh
    const int before = countMapped(A99Object::classDescriptor());

    EXPECT_TRUE(pressKey(a, key::DIK_V, QelInput::MOD_CTRL));

    EXPECT_EQ(countMapped(A99Object::classDescriptor()), before + 2);
    std::vector<QelBase*> tree = children(controller->objectList);
    ASSERT_EQ(tree.size(), 6u);
    auto* copyA = static_cast<A99Object*>(tree[1]);
    EXPECT_EQ(tree[0], a);
    EXPECT_NE(copyA, a);
    EXPECT_EQ(copyA->getRuntimeClass(), A99Object::classDescriptor());
    EXPECT_EQ(copyA->position.x, 110.0f);
    EXPECT_EQ(copyA->position.y, 90.0f);
    // c's copy sits right after c, and follows the first copy in the new group.
    EXPECT_EQ(tree[2], b);
    EXPECT_EQ(tree[3], c);
    auto* copyC = static_cast<A99Object*>(tree[4]);
    EXPECT_EQ(tree[5], after);
    EXPECT_EQ(copyC->position.x, 310.0f);
    EXPECT_EQ(copyC->minAmbientRadius, 42.0f);
    EXPECT_EQ(copyA->nextSelected, copyC);
    EXPECT_EQ(copyC->nextSelected, nullptr);
    // Each copy has its own proxy, drawn right after its source's.
    EXPECT_EQ(proxyOwners(), (std::vector<QelBase*>{a, copyA, b, c, copyC, after}));
    EXPECT_NE(copyA->proxy, a->proxy);
    EXPECT_EQ(copyA->proxy->pOwner, copyA);
    // The first copy is selected and edited.
    EXPECT_EQ(events->pFocus.get(), copyA);
    EXPECT_EQ(editor()->getEdited(), copyA);

    // An unduplicatable object copies nothing, group or not.
    EXPECT_TRUE(pressKey(b, key::DIK_V, QelInput::MOD_CTRL));
    EXPECT_EQ(children(controller->objectList).size(), 6u);
}

TEST_F(EditMode, ACopyLargerThanTheFirstPacketIsMade) {
    // Well over a mebibyte: an object with a great many children, each written with it.
    A99Object* big = addObject(V3(0, 0, 0));
    const int children = 150000;
    for (int i = 0; i < children; ++i)
        big->add(new Hull());
    {
        PacketMemory measure(PACKET_DEBUG, EditorObject::DUPLICATE_PACKET_SIZE);
        measure.setGrowable(true);
        QelBase* object = big;
        measure.doPointer2(object);
        ASSERT_GT(measure.getContentLength(), static_cast<int>(EditorObject::DUPLICATE_PACKET_SIZE));
    }
    EditorObject* copy = big->duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(this->children(copy).size(), static_cast<size_t>(children));
    controller->objectList->add(copy);
}

TEST_F(EditMode, DeleteLeavesUndeletableObjectsButHandlesTheKey) {
    A99Object* kept = addObject();
    A99Object* gone = addObject();
    kept->bUndeletable = true;
    EXPECT_TRUE(pressKey(kept, key::DIK_DELETE));
    EXPECT_FALSE(kept->pendingDelete);
    EXPECT_TRUE(pressKey(gone, key::DIK_DELETE));
    EXPECT_TRUE(gone->pendingDelete);
    frame();
    EXPECT_EQ(children(controller->objectList), (std::vector<QelBase*>{kept}));
}

TEST_F(EditMode, PeriodAndCommaReLayerTheProxy) {
    DrawnThing* a = addThing("a");
    DrawnThing* b = addThing("b");
    DrawnThing* c = addThing("c");
    using Owners = std::vector<QelBase*>;
    ASSERT_EQ(proxyOwners(), (Owners{a, b, c}));

    // Period: after the object under the mouse; nothing when that is the object itself.
    events->pUnderMouse.set(a);
    pressKey(c, key::DIK_PERIOD);
    EXPECT_EQ(proxyOwners(), (Owners{a, c, b}));
    events->pUnderMouse.set(c);
    pressKey(c, key::DIK_PERIOD);
    EXPECT_EQ(proxyOwners(), (Owners{a, c, b}));
    // With right Shift to the end, and Comma with it to the front.
    pressKey(a, key::DIK_PERIOD, QelInput::MOD_SHIFT, {key::DIK_RSHIFT});
    EXPECT_EQ(proxyOwners(), (Owners{c, b, a}));
    pressKey(a, key::DIK_COMMA, QelInput::MOD_SHIFT, {key::DIK_RSHIFT});
    EXPECT_EQ(proxyOwners(), (Owners{a, c, b}));
    // Comma with the object itself under the mouse goes before the object beneath it.
    b->underMouse = true;
    a->underMouse = true;
    events->pUnderMouse.set(b);
    pressKey(b, key::DIK_COMMA);
    EXPECT_EQ(proxyOwners(), (Owners{b, a, c}));

    // With nothing under the mouse: next to the pig, and the pig itself does not move.
    events->pUnderMouse.set(nullptr);
    A99Object* pig = addPig(V3(0, 0, 0));
    ASSERT_EQ(proxyOwners(), (Owners{b, a, c, pig}));
    pressKey(b, key::DIK_PERIOD);
    EXPECT_EQ(proxyOwners(), (Owners{a, c, pig, b}));
    pressKey(b, key::DIK_COMMA);
    EXPECT_EQ(proxyOwners(), (Owners{a, c, b, pig}));
    pressKey(pig, key::DIK_COMMA, QelInput::MOD_SHIFT, {key::DIK_RSHIFT});
    pressKey(pig, key::DIK_PERIOD);
    EXPECT_EQ(proxyOwners(), (Owners{a, c, b, pig}));
}

TEST_F(EditMode, KeysOneAndTwoStepTheSkinFrame) {
    Skin* frame0 = addSkin("bush:0");
    addSkin("bush:2");
    Skin* frame3 = addSkin("bush:3");
    Skin* frame4 = addSkin("bush:4");
    Skin* plain = addSkin("plain");
    A99Object* o = addObject();
    o->set(frame3, nullptr, nullptr, nullptr);
    EXPECT_TRUE(pressKey(o, key::DIK_2));
    EXPECT_EQ(o->pSkin, frame4);
    EXPECT_TRUE(pressKey(o, key::DIK_2)); // frame 5 is missing
    EXPECT_EQ(o->pSkin, frame4);
    pressKey(o, key::DIK_1);
    pressKey(o, key::DIK_1);
    EXPECT_EQ(o->pSkin, resources->find("bush:2", true));
    o->set(frame0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(pressKey(o, key::DIK_1)); // frame -1 is missing
    EXPECT_EQ(o->pSkin, frame0);
    o->set(plain, nullptr, nullptr, nullptr); // no frame number
    EXPECT_TRUE(pressKey(o, key::DIK_2));
    EXPECT_EQ(o->pSkin, plain);
    // With a modifier the keys do nothing.
    o->set(frame3, nullptr, nullptr, nullptr);
    pressKey(o, key::DIK_2, QelInput::MOD_CTRL);
    EXPECT_EQ(o->pSkin, frame3);
}

TEST_F(EditMode, MirrorAndArrowKeysAndTheRememberedPosition) {
    A99Object* o = addObject(V3(5, 6, 0));
    o->setScale(V3(2, 3, 1));
    events->setFocus(o);
    EXPECT_EQ(editor()->getEdited(), o);
    EXPECT_EQ(editor()->pickPosition.x, 5.0f);
    EXPECT_TRUE(pressKey(o, key::DIK_F, QelInput::MOD_CTRL));
    EXPECT_TRUE(pressKey(o, key::DIK_G, QelInput::MOD_CTRL));
    EXPECT_EQ(o->scale.x, -2.0f);
    EXPECT_EQ(o->scale.y, -3.0f);
    pressKey(o, key::DIK_UP);
    pressKey(o, key::DIK_RIGHT);
    pressKey(o, key::DIK_RIGHT);
    EXPECT_EQ(o->position.x, 7.0f);
    EXPECT_EQ(o->position.y, 7.0f);
    EXPECT_TRUE(pressKey(o, key::DIK_Z, QelInput::MOD_CTRL));
    EXPECT_EQ(o->position.x, 5.0f);
    EXPECT_EQ(o->position.y, 6.0f);
    // Losing the selection to nothing leaves the editor without an edited object.
    events->setFocus(nullptr);
    EXPECT_EQ(editor()->getEdited(), nullptr);
}

// Whatever moves, turns or scales an object in the editor reaches its onEdited, which brings
// what the object derives from its place up to date; a mirror key only flips the picture.
TEST_F(EditMode, EveryMoveTurnAndScaleRunsOnEditedButMirroringDoesNot) {
    struct Case {
        const char* name;
        std::function<void(Linked*)> act;
        int edits; // the setter's onEdited, and one more where the edit is announced (event 8)
    } cases[] = {
        {"arrow key", [this](Linked* o) { pressKey(o, key::DIK_LEFT); }, 1},
        {"Ctrl+Z back to the remembered position", [this](Linked* o) { pressKey(o, key::DIK_Z, QelInput::MOD_CTRL); },
         2},
        {"move drag", [this](Linked* o) { drag(o, V3(0, 0, 0), V3(3, 4, 0)); }, 2},
        {"rotate drag", [this](Linked* o) { drag(o, at(0.1), at(0.4), {key::DIK_R}); }, 2},
        {"scale drag", [this](Linked* o) { drag(o, V3(10, 10, 0), V3(20, 20, 0), {key::DIK_S}); }, 2},
        {"setPosition", [](Linked* o) { o->setPosition(V3(1, 2, 0)); }, 1},
        {"setRotation", [](Linked* o) { o->setRotation(V3(0, 0, 1)); }, 1},
        {"setScale", [](Linked* o) { o->setScale(V3(2, 2, 1)); }, 1},
        {"Ctrl+F", [this](Linked* o) { pressKey(o, key::DIK_F, QelInput::MOD_CTRL); }, 0},
        {"Ctrl+G", [this](Linked* o) { pressKey(o, key::DIK_G, QelInput::MOD_CTRL); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Linked* o = new Linked();
        controller->objectList->add(o);
        c.act(o);
        EXPECT_EQ(o->edits, c.edits);
    }
}

// The default onEdited updates the transform that drawing and picking use.
TEST_F(EditMode, TheDefaultOnEditedUpdatesTheTransform) {
    A99Object* o = addObject(V3(0, 0, 0));
    o->position = V3(40, 0, 0);
    o->onEdited();
    EXPECT_FLOAT_EQ(o->local2world(V3(0, 0, 0)).x, 40.0f);
}

// Ctrl+B offers a plain skinned object's skin to the resource browser; a skin that the object
// makes itself is not offered.
TEST_F(EditMode, CtrlBBrowsesTheSkinOfAnObjectThatDoesNotOwnIt) {
    Skin* skin = addSkin("plain:0");
    A99Object* o = addObject();
    o->set(skin, nullptr, nullptr, nullptr);
    QelBase** field = nullptr;
    RuntimeClass* resourceClass = nullptr;
    ASSERT_TRUE(o->getBrowsableResource(&field, &resourceClass));
    EXPECT_EQ(field, reinterpret_cast<QelBase**>(&o->pSkin));
    EXPECT_EQ(resourceClass, Skin::classDescriptor());

    EditorResourceBrowser* browser = editor()->resourceBrowser;
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(pressKey(o, key::DIK_B, QelInput::MOD_CTRL));
    EXPECT_EQ(browser->editedObject, o);
    EXPECT_EQ(browser->targetField, reinterpret_cast<QelBase**>(&o->pSkin));
    EXPECT_EQ(browser->resourceClass, Skin::classDescriptor());

    A99Object* owner = addObject();
    owner->bOwnsSkin = true;
    EXPECT_FALSE(owner->getBrowsableResource(&field, &resourceClass));
    browser->editedObject = nullptr;
    pressKey(owner, key::DIK_B, QelInput::MOD_CTRL);
    EXPECT_EQ(browser->editedObject, nullptr);
    owner->bOwnsSkin = false; // it holds no skin of its own to free
}

TEST_F(EditMode, CtrlHCreatesOneHull) {
    A99Object* o = addObject();
    EXPECT_FALSE(o->bHasInvXform);
    EXPECT_TRUE(pressKey(o, key::DIK_H, QelInput::MOD_CTRL));
    ASSERT_NE(o->pHull, nullptr);
    Hull* hull = o->pHull;
    EXPECT_EQ(hull->pRef.get(), o);
    EXPECT_TRUE(hull->isValidUID());
    EXPECT_TRUE(o->bHasInvXform);
    EXPECT_EQ(editor()->getEdited(), hull);
    EXPECT_TRUE(pressKey(o, key::DIK_H, QelInput::MOD_CTRL));
    EXPECT_EQ(o->pHull, hull);
    EXPECT_EQ(children(controller->hullList), (std::vector<QelBase*>{hull}));
    EXPECT_EQ(countMapped(Hull::classDescriptor()), 1);
    // H without Ctrl is not the shortcut.
    A99Object* other = addObject();
    pressKey(other, key::DIK_H);
    EXPECT_EQ(other->pHull, nullptr);
}

TEST_F(EditMode, ObjectsReferringToEachOtherRefreshOnceEach) {
    Linked* a = new Linked();
    Linked* b = new Linked();
    controller->objectList->add(a);
    controller->objectList->add(b);
    a->other.set(b);
    b->other.set(a);
    send(a, 8);
    EXPECT_EQ(a->edits, 1);
    EXPECT_EQ(b->edits, 1);
    // A later change notifies again.
    send(b, 8);
    EXPECT_EQ(a->edits, 2);
    EXPECT_EQ(b->edits, 2);
}

// A picture that records which object it was drawn for.
class RecordedPicture : public Skin {
public:
    RecordedPicture(float w, float h) {
        width = w;
        height = h;
    }
    void draw(Renderable* r) override { drawnFor.push_back(r); }
    std::vector<Renderable*> drawnFor;
};

// In edit mode an object that shows no picture of its own (none built, or none at all) is drawn
// and picked by its icon, or the editor's generic icon when its class has none; with no icon
// loaded at all it is drawn nowhere and never under the pointer, and the program goes on. An
// object scaled to nothing (an old level may hold one) is shown and picked by its icon at the
// icon's own size, so that it can be found, scaled back or deleted.
TEST_F(EditMode, AnObjectWithoutAPictureIsShownAndPickedByItsIconOrTheGenericOne) {
    RecordedPicture generic(32.0f, 32.0f), own(16.0f, 16.0f), picture(200.0f, 200.0f);
    const struct {
        const char* what;
        bool built;
        Skin* skin;
        Skin* icon;
        bool genericLoaded;
        Skin* drawn;
        float reach; // how far right of the object the pointer still finds it
        V3 scale = V3(1.0f, 1.0f, 1.0f);
    } cases[] = {
        {"built, with a picture", true, &picture, nullptr, true, &picture, 99.0f},
        {"built, without a picture", true, nullptr, nullptr, true, &generic, 15.0f},
        {"built, with an icon of its own", true, nullptr, &own, true, &own, 7.0f},
        {"unbuilt, with a picture", false, &picture, nullptr, true, &generic, 15.0f},
        {"unbuilt, without a picture", false, nullptr, nullptr, true, &generic, 15.0f},
        {"no icon loaded", true, nullptr, nullptr, false, nullptr, 0.0f},
        {"built, with a picture, scaled to nothing", true, &picture, nullptr, true, &generic, 15.0f, V3(0, 0, 1)},
        {"built, with an icon of its own, scaled to nothing across", true, nullptr, &own, true, &own, 7.0f,
         V3(0, 2, 1)},
        {"scaled to nothing, no icon loaded", true, &picture, nullptr, false, nullptr, 0.0f, V3(0, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager icons;
        if (c.genericLoaded)
            icons.addResource(EditorObject::GENERIC_ICON, &generic);
        ResourceManager* before = setResourceDirectory(&icons);
        Linked* object = new Linked();
        server->registerObject(object, 0);
        controller->objectList->netAdd(object);
        if (c.built)
            object->local_construct();
        object->pSkin = c.skin;
        object->editorSkin = c.icon;
        object->setPosition(V3(300.0f, 50.0f, 0.0f));
        object->setScale(c.scale);
        for (RecordedPicture* p : {&generic, &own, &picture})
            p->drawnFor.clear();

        object->renderObject();
        for (RecordedPicture* p : {&generic, &own, &picture})
            EXPECT_EQ(p->drawnFor, p == c.drawn ? std::vector<Renderable*>{object} : std::vector<Renderable*>{});
        setMouse(V3(0.0f, 0.0f, 0.0f), V3(300.0f + c.reach, 50.0f, 0.0f));
        EXPECT_EQ(object->isMouseInside(), c.drawn != nullptr);
        setMouse(V3(0.0f, 0.0f, 0.0f), V3(300.0f + c.reach + 2.0f, 50.0f, 0.0f));
        EXPECT_FALSE(object->isMouseInside());
        EXPECT_EQ(object->pSkin, c.skin) << "the skin is the object's again";
        EXPECT_EQ(object->scale, c.scale) << "and so is the scale";

        // Played, an object draws its own picture and nothing in its place.
        for (RecordedPicture* p : {&generic, &own, &picture})
            p->drawnFor.clear();
        setEditing(false);
        object->renderObject();
        EXPECT_EQ(generic.drawnFor.size() + own.drawnFor.size(), 0u);
        EXPECT_EQ(picture.drawnFor.size(), c.skin ? 1u : 0u);
        setEditing(true);
        object->pSkin = object->editorSkin = nullptr;
        object->deleteMe();
        setResourceDirectory(before);
    }
}
