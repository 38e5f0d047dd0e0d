#pragma once
// The level's goal item. An apple hangs still where it was placed until something kicks it; then
// it falls, bounces off hulls (walk-through hulls let it pass), comes to rest on the ground and
// rides moving hulls. Near the house it is collected into the level's statistics; baskets take
// it into their slots; creatures and danger areas spoil it. A spoiled apple, or one that falls
// out of the level, is replaced once by a fresh apple at its start position. A translucent ghost
// of a free apple is drawn in the level's ghost list, so it shows through what stands before it.
#include "engine/UString.h"
#include "fx/InterpolatedValue.h"
#include "fx/InterpolatedVector.h"
#include "game/world/PhysicsObject.h"
#include "object/LiveChildren.h"
#include "object/ReferenceBase.h"
#include "render/Renderable.h"

class BasketSlot;
class Renderable;
class Skin;
class Texture;
class Xsect;

class Apple : public PhysicsObject {
    U3_DECLARE_CLASS()
public:
    enum SpoilType {
        SPOIL_BITTEN = 1,
        SPOIL_WORM = 2,
        SPOIL_MUD = 3,
        SPOIL_ACID = 4,
        SPOIL_HELD = 5, // a creature holds it
        SPOIL_LOST = 6 // fell out of the level
    };
    // Frames of the texture "apple".
    enum Frame {
        FRAME_HIGHLIGHTED = 0,
        FRAME_NORMAL = 1,
        FRAME_ACID = 2,
        FRAME_BITTEN_A = 3,
        FRAME_BITTEN_B = 4,
        FRAME_BITTEN_C = 5,
        FRAME_MUD = 6,
        FRAME_WORM = 7
    };
    static constexpr float GRAVITY = -1024.0f;
    // A bounce faster than this is cut down to it.
    static constexpr float MAX_BOUNCE_SPEED = 1024.0f;
    // Bounces above this speed are heard; at or below it the apple may land.
    static constexpr float LOUD_BOUNCE_SPEED = 250.0f;
    static constexpr float LANDING_SPEED = 70.0f;
    static constexpr float RESTITUTION = 0.65f;
    static constexpr float STEEP_RESTITUTION = 1.0f;
    static constexpr double BOUNCE_SOUND_INTERVAL = 0.15;
    // How near (beyond the apple's own collision radius) the house must be to collect it.
    static constexpr float COLLECT_DISTANCE = 80.0f;
    static constexpr int COLLECT_SCORE = 10000;
    // How far the apple's middle is above its collision point; a super apple's is twice that.
    static constexpr float LIFT = 16.0f;
    // The scale of a super apple.
    static constexpr float SUPER_SIZE = 2.0f;

    Apple();
    ~Apple() override;

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    // The kind set in the sheet (a super apple or not) takes its size at once, as it plays.
    void onEdited() override;
    // A super apple is drawn at SUPER_SIZE whatever its scale.
    UString whyNot(Reshaping reshaping) const override;
    UString whyNotPictured() const override;
    Skin* ownPicture() const override;

    // Releases a hanging apple; an apple that has touched a hull before also takes each
    // component of the velocity that is larger in its direction, and leaves the ground.
    static void kick(Apple* apple, A99Object* source, V3 velocity);
    // Types 1 to 6 (SpoilType); any other is fatal.
    void spoil(int type);
    // The apple is delivered: counted, scored, played and deleted. A free apple delivers itself
    // near the house, and wherever it comes to rest on the house (on its roof it lies out of that
    // reach, where a player sees it at the house).
    void collect();
    // Whether the apple has come to rest on the object's outline.
    bool isLyingOn(const A99Object* object) const;
    // A basket takes the apple into the slot; the basket draws it from now on.
    void putInSlot(BasketSlot* slot);
    // The apple changes to another slot of its basket.
    void moveToSlot(BasketSlot* slot);
    // Leaves the slot: drawn by its own proxy again, under the basket, the point re-seated.
    void leaveSlot();

    // A new apple of the level whose collision point is at point (position and previous
    // position): registered with the current role, constructed, replicated and in appleList.
    static Apple* create(V3 point, bool bSuper);

    // What a walk over the level's apples asks of an apple besides being there at all (an apple
    // pending deletion has been collected, replaced or eaten and is not there any more).
    enum Filter {
        ANY = 0,
        UNSPOILED = 1,
        UNSLOTTED = 2, // in no basket slot
        MOVED = 4, // no longer hanging where it was placed
        // The apples most creatures act on.
        LOOSE = UNSPOILED | UNSLOTTED | MOVED,
    };
    static bool passes(const Apple* apple, int filter);
    // The level's apples, neither pending deletion nor inactive, that pass the filter, in list
    // order; none without a level.
    static LiveChildren<Apple> inLevel(int filter = ANY);

    bool isLoose() const { return passes(this, LOOSE); }

    bool bSpoiled = false;
    bool bResting = true;
    bool bSuperApple = false;
    // Whether the apple last took the super apple's kind.
    bool bTakenSuper = false;
    BasketSlot* pSlot = nullptr;
    // Cleared when the level deletes the ghost first.
    Reference<Renderable> pGhost{this};
    Texture* pSkins = nullptr;
    V3 startPosition;
    InterpolatedVector slotMotion{2, 4.0f, true};
    InterpolatedValue slotTurn{2, 4.0f, true, true};
    float slotArcHeight = 0.0f;
    float slotBaseAngle = 0.0f;
    bool bReplaced = false;
    bool bHasLanded = false;
    bool bHeld = false;
    double lastBounceSoundTime = 0.0;

private:
    // The collision point's offset of the kind, and a super apple's size; an apple that was a
    // super apple until now takes an apple's size again.
    void takeKind();
    void fall(double time, double dt);
    // Lying on the ground: a solid that moved into the apple this step (a deck rising through it,
    // a platform pushing at it) knocks it loose, onto the solid's face and with its motion.
    void meetMovingSolids(double dt);
    void flyToSlot(double dt);
    // The bounce sound at speed v, unless one played less than BOUNCE_SOUND_INTERVAL ago.
    void bounceSound(double time, float v);
    void replace();
    void setFrame(int frame);
};
