#pragma once
// A telescope: when the pig stands at it and presses Use, the camera travels to lookAt, rests
// there and comes back to the pig, which cannot move meanwhile. Its tube, drawn in the telescope's
// frame, points at lookAt however the telescope is turned, scaled or mirrored; in the editor A
// puts lookAt under the mouse and the tube turns to it at once.
#include "game/mechanisms/TriggerArea.h"
#include "render/Renderable.h"

class Telescope : public TriggerArea {
    U3_DECLARE_CLASS()
public:
    Telescope();
    ~Telescope() override;

    void tick(double time, double dt) override;
    // A pressed in the editor sets lookAt's x and y to the mouse and aims the tube; the rest goes
    // to TriggerArea.
    bool onEvent(Event* event) override;
    // Aims the tube at lookAt.
    void netPostReplicate() override;
    // Aims it again: lookAt typed, the telescope moved or turned.
    void onEdited() override;
    void addPropertiesTo(QelBase* list) override;
    // The tube follows the telescope's transform and is aimed at lookAt.
    void updateVisuals() override;
    // The base, the tube and, in the editor, an arrow to lookAt.
    void renderObject() override;

    // The tube's turn about z towards lookAt, in the telescope's frame.
    void aimTube();
    // The camera trip to lookAt and the pig's lock.
    void startTrip();

    Renderable tube;
    V3 lookAt;
    double transitionDelay = 1.0;
    double viewDelay = 1.0;
};
