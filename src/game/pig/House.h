#pragma once
// The level's goal house: the pig's home, where the level is won. Its solid outline is built by
// its construct call. Every tick it tests whether the pig is inside its trigger circle, shifts
// the pig's carried object as the pig reaches the door, puffs chimney smoke while the pig is
// home, and closes its door (with a sound and a note of the apples still missing) while the pig
// and every piglet are home. The level controller polls both as the level's goal. It is drawn
// over the pig only while the pig is home: a pig anywhere else is never hidden behind its walls.
#include "game/mechanisms/TriggerArea.h"
#include "game/world/LevelGoal.h"
#include "object/ReferenceBase.h"
#include "render/Renderable.h"

class House : public TriggerArea, public LevelGoal {
    U3_DECLARE_CLASS()
public:
    // The corners of the solid outline in the house's frame, in outline order (closed).
    static constexpr int HULL_POINTS = 10;
    static const float hullPoints[HULL_POINTS][2];
    // A piglet is home within this distance of the house.
    static constexpr float NEAR_DISTANCE = 70.0f;
    // The chimney's smoke rises from here, in the house's frame.
    static constexpr float SMOKE_X = -10.0f;
    static constexpr float SMOKE_Y = 225.0f;

    House();
    ~House() override;

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    // Puts the door in the house's frame.
    void updateVisuals() override;
    void renderObject() override;

    // Sends the construct call (every peer builds the proxy and the outline) and runs it here.
    void construct();
    // The proxy and the solid outline; a second call changes nothing.
    void local_construct();
    // Shows or hides the door; closing plays "doorClose" and says how many required apples are
    // still missing, opening plays "doorOpen". Nothing happens when the door is already so.
    void setDoorClosed(bool bClosed);
    // The factor the pig's carried object's offset is multiplied by for a pig at the position
    // with the radius: 1 away from the door, falling to -1 at it.
    float carryScaleFor(V3 pigPosition, float pigRadius) const;
    // Whether the pig is in and every live piglet of the level is near the house.
    bool isEveryoneHome();
    // Sets the pig's carryScale from carryScaleFor.
    void updatePigCarryScale(A99Object* pig);
    // Keeps the pig in sight: while the level is played and the pig is near the house but not
    // home, the pig, what it carries and the piglets are drawn over the house; otherwise in their
    // own place in the draw order, and while the pig is home behind the house (inside, the pig
    // shows only through the doorway).
    void placeDrawing(bool inPlay);
    bool pigInside() const override { return bPigInside; }
    bool allHome() const override { return bAllHome; }

    // The door sprite, shown only while the door is closed.
    Renderable door;
    double smokeTimer = 0.0;
    double smokeInterval = 1.25;
    // The pig is inside and every piglet is near the house.
    bool bAllHome = false;
    bool bDoorClosed = false;
    // The light chain's frame, 0 or 1.
    int lightsFrame = 0;
    // Whether the house has put the pig's company over itself, and what the company was drawn
    // right after in its own place then.
    bool bCompanyInFront = false;
    Reference<EditorObject> ownPlace{this};
};
