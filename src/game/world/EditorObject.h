#pragma once
// The root class of every level object. A level object is never drawn by the walk of the tree
// (its render is empty): its render proxy in the level controller's proxy list draws it
// through renderObject, so the proxy list's order is the level's draw order.
//
// While the level is edited, an object that shows no picture of its own (hasPicture) is drawn
// and picked as its editor icon with its class name and id, so that the designer finds it
// whatever it is made of; and the object answers the mouse and keys: selection and its group,
// move, rotate and scale drags, mirroring, re-layering, skin frame steps, duplication and
// deletion.
#include "engine/UColor.h"
#include "engine/UString.h"
#include "engine/V3.h"
#include "render/Renderable.h"

class RenderProxy;
class Skin;

class EditorObject : public Renderable {
    U3_DECLARE_CLASS()
public:
    // The size of the memory packet a copy is first written into; it grows when an object needs
    // more.
    enum { DUPLICATE_PACKET_SIZE = 1048576 };

    EditorObject();
    // Takes the proxy out of its list and destroys it.
    ~EditorObject() override;

    void render() override {}
    bool isMouseInside() override;
    bool onEvent(Event* event) override;
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    // A level object takes on its inverse at any time: pointed at in the editor, or given a hull.
    bool mayKeepInverse() const override { return true; }

    // Draws the object for its proxy; in edit mode with its icon, label and the editor's marks.
    virtual void renderObject();
    // Whether the object shows a picture of its own while the level is edited: by default one
    // that is built (it has its proxy) and has a skin. Objects whose skin is made of what they
    // are built from answer from that.
    virtual bool hasPicture() const { return proxy && pSkin; }
    // How far the proxy draws the object off its place; only the drawing moves.
    virtual V3 drawnOffset() const { return V3(0.0f, 0.0f, 0.0f); }
    // Runs onEdited (event 9) and tells every object that refers to this one (event 1).
    virtual void refresh();
    // Called after the object changed in the editor (and by every setter below); updates the
    // visuals. Subclasses bring what they derive from their properties up to date.
    virtual void onEdited();
    // A copy through a memory packet, with everything it refers to; without a parent. Null,
    // said on the console, when the copy cannot be read back.
    virtual EditorObject* duplicate();
    virtual void setPosition(V3 p);
    virtual void setRotation(V3 r);
    virtual void setScale(V3 s);

    // What the editor's R, S, Ctrl+F and Ctrl+G do to an object.
    enum Reshaping { TURNING, SCALING, MIRRORING };
    // Why the object is not turned, scaled or mirrored in the editor, for the console; empty
    // when it is. An object whose class sets that part of its transform itself in play (a strip
    // along its ground, a mechanism that turns between its own angles) refuses it, so that what
    // the editor shows is what plays.
    virtual UString whyNot(Reshaping reshaping) const { return UString(); }
    // Mirrors the object as its picture stands: left to right (Ctrl+F) or upside down (Ctrl+G).
    // By default across its own vertical or horizontal axis; a class that lays its picture turned
    // in its frame mirrors across that picture's axes.
    virtual void mirror(bool leftToRight);
    // The resource field the editor's browser sets for this object and the class of its
    // resources: by default the skin, unless the object owns it; false when there is none.
    virtual bool getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass);
    // Why the designer does not choose the object's picture, for the console; empty when the
    // designer does. An object whose class sets its picture itself (from its type, its state)
    // would replace a chosen one when played: its skin row is shown but not typed into, and the
    // browser (Ctrl+B) and the frame keys (1, 2) leave the picture as it is and say why.
    virtual UString whyNotPictured() const { return UString(); }
    // The picture such an object shows as the editor draws it (by default the one it has). A
    // level saved before the editor refused the choice may hold another, which the editor would
    // draw and play would replace: read into the editor, the object shows its own again, with a
    // line in the log.
    virtual Skin* ownPicture() const { return pSkin; }

    // Creates the proxy: registered with the current role, given this object as its owner and
    // added to the level controller's proxy list on every peer.
    void local_construct();
    void sendConstruct();
    // Moves the proxy right after (before) the other object's proxy, or to the end (front) of
    // the proxy list when other is null.
    void placeProxyAfter(EditorObject* other);
    void placeProxyBefore(EditorObject* other);
    // Has the object drawn with the other one: its proxy goes right after the other's proxy, or
    // back to the end of the proxy list when other is null (or has no proxy).
    void setProxyParent(EditorObject* other);

    // The editor's marks, each a skin drawn once in the colour.
    static void drawEditorCircle(V3 position, float radius, UColor colour);
    static void drawEditorArrow(V3 from, V3 to, UColor colour);

    // Whether the current level is being edited.
    static bool isEditMode();
    // Whether the current level's editor edits the object.
    static bool isEdited(const QelBase* object);
    // Whether the current level has an editor that shows trigger areas: then trigger areas, the
    // goal house, danger areas, geysers and sound ranges draw their editor circles and sprites.
    static bool triggerAreasShown();

    // The icon the editor shows for the object while it shows no picture; without one the
    // editor's generic icon (GENERIC_ICON) stands in.
    Skin* editorSkin = nullptr;
    static constexpr const char* GENERIC_ICON = "editor_icons:0";
    // The level controller's list the object belongs to.
    QelBase* homeList = nullptr;
    RenderProxy* proxy = nullptr;
    // The next member of the selection group that starts at the selected object.
    EditorObject* nextSelected = nullptr;
    bool bUndeletable = false;
    bool bUnduplicatable = false;

    // The object's transform has no inverse (a scale of 0, which an old level may hold): the
    // editor shows and picks it by its icon at the icon's own size.
    bool scaledToNothing() const;

protected:
    // Marks the row of the list with the name, and its parts, as shown but not typed into: a value
    // the object sets itself and would replace at once without a word. A name the list does not
    // hold is a fault of the class, which the fatal path names.
    void showOnly(QelBase* list, const char* name) const;
    // Puts back what the editor refuses to reshape (whyNot) and the class sets itself in play:
    // unturned, or at its own scale (1 unless given) unmirrored, with a line in the log. A level
    // saved before the editor refused it may hold such a reshaping, which the editor would draw
    // and play would drop.
    void dropRefusedReshapings(V3 ownScale = V3(1.0f, 1.0f, 1.0f));
    // Draws the editor icon in place of the skin, with the class name and id beside it; nothing
    // when no icon is loaded.
    void renderWithIcon();
    // The editor's keys (EDITOR_KEYS): the first that is pressed with its modifiers acts.
    bool onEditorKey(Event* event);
    void onDrag();
    void duplicateWithGroup();
    // Copies the object for the duplicate key: in the tree and proxy list after this one,
    // offset by (10, -10).
    EditorObject* placeCopy();
    bool isPig();

private:
    // One key of the editor: the modifiers it needs (MOD_..., or any), and what it does with the
    // row's two numbers; the answer is onEditorKey's.
    struct EditorKey {
        int key;
        int modifiers;
        bool (EditorObject::*run)(Event* event, int x, int y);
        int x, y;
    };
    static const EditorKey EDITOR_KEYS[];
    bool deleteKey(Event* event, int, int);
    bool drawAfterKey(Event* event, int, int);
    bool drawBeforeKey(Event* event, int, int);
    bool duplicateKey(Event* event, int, int);
    bool mirrorKey(Event* event, int leftToRight, int);
    bool browseKey(Event* event, int, int);
    bool recallPositionKey(Event* event, int, int);
    bool frameKey(Event* event, int step, int);
    bool nudgeKey(Event* event, int x, int y);
    void placeProxy(EditorObject* other, bool after);
    // The object's own icon, else the generic one; null when neither is loaded.
    Skin* iconSkin() const;
    bool pointedAtByIcon();

    // Whether the editor may reshape the object so; if not, says why on the console, once a drag
    // for R and S (drags start with a click) and at every press of Ctrl+F or Ctrl+G.
    bool mayReshape(Reshaping reshaping);
    // Whether the designer chooses the object's picture; if not, the console says why.
    bool mayChoosePicture() const;
    // Puts back the object's own picture (ownPicture) in place of a refused one.
    void dropRefusedPicture();

    // Set while a notification runs refresh, so that a cycle of references ends.
    bool bRefreshing = false;
    // The reshapings refused and said in this drag, one bit each.
    int refusalsSaid = 0;
};
