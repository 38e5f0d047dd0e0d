#pragma once
// The player's pig. Each frame it reads the player's controls, walks along the ground it stands
// on, jumps (a second time in the air while it wears the winged hat), sweeps its collision point
// through the level's hulls, rides moving ground, bumps apples, eats sweets, carries one cargo
// item, faints on hazards and when it falls out of the level, and comes back at its respawn
// point. Its body, face, legs and hat are drawn and animated by its base. It is the first
// object of the level controller's pigList; every other object reaches it through
// GameController::findPig.
//
// States: 0 not playing (also while the level is edited), 1 playing, 2 fainted, 3 the camera
// shows the respawn point, 4 placed again (then at once 1, protected for a moment).
#include "engine/UString.h"
#include "engine/V3.h"
#include "game/pig/PigVisuals.h"
#include "object/ReferenceBase.h"

class Apple;
class Cargo;
class Hazard;
class Hull;
class HullSegment;

class Pig : public PigVisuals {
    U3_DECLARE_CLASS()
public:
    enum PigState { STATE_IDLE = 0, STATE_PLAYING = 1, STATE_FAINTED = 2, STATE_RESPAWN_VIEW = 3, STATE_PLACED = 4 };

    // The movement constants of one kind of ground (world units per second, and per second
    // squared; y grows upwards).
    struct Movement {
        float acceleration;
        float maxSpeed;
        float deceleration;
        float jumpSpeed;
        float gravity;
    };

    // The first jump may still be made this long after leaving the ground.
    static constexpr double JUMP_GRACE = 0.25;
    // A jump from rising ground takes the ground's speed along, up to this vertical speed.
    static constexpr float MAX_JUMP_SPEED = 1536.0f;
    // Impacts faster than this squash the body.
    static constexpr float SQUASH_IMPACT = 500.0f;
    // Landings faster than this sound a footstep.
    static constexpr float FOOTSTEP_IMPACT = 100.0f;
    // How fast a thrown (fainting) pig leaves its source.
    static constexpr float FAINT_THROW_SPEED = 512.0f;
    // The time the pig is protected after it has been placed again.
    static constexpr double PROTECTION_TIME = 1.06;
    // The times from fainting to the respawn view, and from there to being placed.
    static constexpr double FAINT_TIME = 3.0;
    static constexpr double RESPAWN_VIEW_TIME = 1.0;

    Pig();
    // Releases the carried item and the danger area.
    ~Pig() override;

    void tick(double time, double dt) override;
    // Joins pigList; starts playing (and takes its place as the respawn point) unless the level
    // is being edited.
    void netPostReplicate() override;
    // Once the level is read whole: unturned and at its own size, as it plays
    // (dropRefusedReshapings).
    void netPostReplicateGlobal() override;
    // Re-seats the collision point under the edited position.
    // Re-seats the collision point under the pig; in the editor a pig put down where it would
    // fall out of the level with ground above it is put onto that ground.
    void onEdited() override;
    // It stands at its own size, leans with the ground and faces the way it walks.
    UString whyNot(Reshaping reshaping) const override;
    // The entry actions of the states.
    void onStateChange() override;

    // Makes the pig faint; true when it did. Without force only when canFaint holds. With a
    // source the pig is thrown away from it.
    bool faint(A99Object* source, bool force);
    // Playing, not protected and not locked.
    bool canFaint();
    // Where the pig comes back after fainting; taken only while playing.
    void setRespawnPoint(float x, float y, float z);
    // Takes the nearest free cargo item that touches the pig, if any.
    void pickUpCargo();
    // Puts the carried item down; fatal without one.
    void dropCargo();

    // The movement constants for a danger area type (0 or any unknown type: normal ground), and
    // those of the falling umbrella.
    static const Movement& movementFor(int areaType);
    static const Movement UMBRELLA_MOVEMENT;
    // The constants that apply now: by the danger area the last tick left, or the umbrella's.
    const Movement& currentMovement();

    // Kicks the free apples near the pig away from it, and eats the sweets it touches; each
    // playing tick.
    void bumpApples();
    void eatSweets();
    // Faints (thrown away from the area) in an acid or hazard area while it may.
    void testHazards();
    // The area of pDangerArea as the hazard it is; null for none.
    Hazard* dangerArea() const;
    // Brings the winged hat and the umbrella to the respawn point when they were left far away.
    void returnCarriedItems();

    float radius = 40.0f;
    float carryScale = 1.0f;
    // The danger area the pig stands in (its Hazard::hazardObject), found each tick.
    Reference<A99Object> pDangerArea{this};
    Reference<Cargo> pCarried{this};
    V3 lastVelocity;
    int jumpCount = 0;
    double airTime = 0.0;
    double sweetTime = -1.0;
    bool bInputReady = true;
    double inputLockTime = 0.0;
    bool bHasMagicHat = false;
    bool bHasUmbrella = false;
    V3 respawnPoint;

    // The last hit's impact speed along the segment's normal.
    float lastImpactSpeed = 0.0f;

private:
    // How far above a pig left inside the ground its ground is looked for.
    static constexpr float MAX_GROUND_REACH = 10240.0f;
    bool standOnGroundAbove();
    // The jump of step 6: speed, count, the somersault of the second one.
    void jump(const Movement& movement, double dt);
    // The steps of a tick, in order: riding the ground the tick starts on, the player's controls
    // (true while they push the pig), the velocity's integration, the contact with the ground
    // the sweep reached, the timers.
    void rideGround(HullSegment* ground, float& c, float& s);
    bool applyControls(const Movement& movement, double dt, float c, float s, bool& jumpTick);
    void integrate(const Movement& movement, double dt, HullSegment* startGround, bool pushing, bool jumpTick);
    void touchGround(HullSegment* startGround, Hull* startHull);
    void runTimers(double dt);
    // Moves the collision point by the velocity through the level's hulls.
    void sweep(double dt);
    // How far along x the figure is drawn off its feet so that its head and body stay out of
    // the upright faces of fixed ground and crates beside it (negative: to the left).
    float standOff();
    // How far the winged hat the pig wears is drawn pressed down so that its crown stays under
    // a slab or ceiling above the head.
    float hatPress();
    // The body turns over once; the pig's own hat fades out or back in.
    void startSomersault();
    void kickApple(Apple* apple);
    void hideHat();
    void showHat();

    bool jumpedThisTick = false;
    // The hull of this tick's last solid hit (its owner's material sounds the footstep).
    Hull* lastHitHull = nullptr;
};
