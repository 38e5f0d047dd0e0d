#pragma once
// The base of every object placed in a level. Beside the editing of its base it may own a
// collision hull, plays an ambient loop while the pig is near and one-shot sounds at itself,
// keeps its inverse transform and world centre as they were at the end of the previous frame
// (the swept collision solver tests moving hulls against them), finds the danger area it
// stands in and shows a speech bubble.
#include <cstdint>

#include "engine/Matrix.h"
#include "engine/UString.h"
#include "game/world/EditorObject.h"

class Hazard;
class Hull;
class Packet;
class Sound;
class SoundChannel;
class Xsect;

class A99Object : public EditorObject {
    U3_DECLARE_CLASS()
public:
    enum MaterialEnum : int32_t {
        MATERIAL_NONE = 0,
        MATERIAL_DIRT = 1,
        MATERIAL_STONE = 2,
        MATERIAL_WOOD = 3,
        MATERIAL_LEAVES = 4,
        MATERIAL_SNOW = 5,
        MATERIAL_COUNT = 6
    };
    // Beyond this distance from the view's centre (in view units) an object counts as off
    // screen; an ambient loop with a longer radius starts off screen too.
    static constexpr float ONSCREEN_MARGIN = 600.0f;

    A99Object();
    // Stops the ambient loop; the hull is left to the level.
    ~A99Object() override;

    void tick(double time, double dt) override;
    bool onEvent(Event* event) override;
    void netPostReplicate() override;
    // An object with a hull keeps its inverse transform once replicated (the collision solver
    // takes every point into the hull's frame): one read with a transform that has none (a
    // scale of 0) fails the packet.
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    // Keeps the copies of the previous frame before the first update of a frame.
    void updateVisuals() override;
    void renderObject() override;

    // The weight of source presses the hull at point, towards pointBelow.
    virtual void applyForceToHull(A99Object* source, V3 point, V3 pointBelow) {}
    virtual void onSwitch() {}
    virtual void onPigTouch() {}
    // Something moved through a walk-through hull of this object.
    virtual void onWalkthrough(A99Object* mover, Xsect* hit) {}

    // The replicated forms of local_createHull and local_deleteHull.
    static void createHull(A99Object* object);
    static void deleteHull(A99Object* object);
    // Gives the object a hull, unless it has one or cannot take one (hullFault).
    void local_createHull();
    void local_deleteHull();
    // Why the object cannot take a hull, or empty when it can: a hull's collisions work in its
    // owner's frame through the owner's inverse transform, which an object scaled to nothing (a
    // level may hold one) does not have.
    UString hullFault() const;

    // Plays the sound once at the object, as heard from the level camera; beyond
    // maxAmbientRadius only when forced (then at half volume).
    void playSoundAt(Sound* sound, bool bForce);
    // The footstep of a material (1 to 5); any other plays nothing.
    void playFootstepSound(int material, bool bForce);
    void showSpeechBubble(const UString& text, V3 offset, bool bAltStyle);
    // The live danger area (a Hazard of dangerAreaList) with the highest type that contains the
    // object (or point); the earlier in the list on equal types; null when none.
    Hazard* findDangerArea();
    Hazard* findDangerAreaAt(V3 point);
    // The level's pig while the object is on screen in a running level; null in the editor, off
    // screen or without a level.
    A99Object* pigWhileOnScreen();
    // The world centre at the end of the previous frame.
    V3 getOldPosition();
    // p in the object's local frame of the previous frame.
    V3 world2localOld(V3 p);

    // The ambient volume for a distance: 1 within minAmbientRadius, 0 at maxAmbientRadius,
    // 1 - h^2 between them.
    float ambientVolume(float distance) const;

    Hull* pHull = nullptr;
    bool bOnScreen = true;
    MaterialEnum material = MATERIAL_NONE;
    int32_t oldXformFrame = -1;
    Sound* pAmbientSound = nullptr;
    float minAmbientRadius = 10.0f;
    float maxAmbientRadius = 500.0f;
    Matrix oldInverseXform;
    V3 oldWorldCentre;
    SoundChannel* ambientChannel = nullptr;
    double nextAmbientUpdate = 0.0;

private:
    void tickAmbient(double time);
    Hazard* findDangerAreaWith(bool (*contains)(Hazard*, A99Object*, V3), V3 point);
};
