/*
 * Sends the camera to lookAt and back when the pig uses it, and keeps the tube pointing there. In
 * play, tick checks that the pig is inside, playing and unlocked before startTrip adds the two
 * cameras and locks the pig's input for the whole trip. The tube's angle depends on lookAt,
 * position and the telescope's frame, so loading, editing and visual updates all go through
 * aimTube.
 */
#include "game/mechanisms/Telescope.h"

#include <algorithm>
#include <cmath>

#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "app/ControlKeys.h"
#include "app/Global.h"
#include "game/pig/Pig.h"
#include "game/world/CameraFollowPig.h"
#include "game/world/CameraStatic.h"
#include "game/world/GameController.h"
#include "object/Event.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyContainer.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "scene/Context.h"

U3_IMPLEMENT_CLASS_ID(Telescope, 0xdc51ec84u, TriggerArea, BasicLink)

namespace {} // namespace

Telescope::Telescope() {
    pSkin = findResource<Skin>("telescope:0");
    tube.set(findResource<Skin>("telescope:1"), nullptr, nullptr, nullptr);
    // The z of lookAt is the camera's depth for the trip, by default half the view width in whole
    // numbers: a fovWidth of 1025 gives -512.
    lookAt = V3(0.0f, 0.0f, -static_cast<float>(static_cast<int>(getDisplayInfo().fovWidth) / 2));
}

Telescope::~Telescope() = default;

void Telescope::updateVisuals() {
    TriggerArea::updateVisuals();
    // Set before aimTube, which updates the tube's visuals and would otherwise do so with the old
    // transform.
    tube.postXform = xform;
    aimTube();
}

void Telescope::aimTube() {
    // Turned in the telescope's frame, which may be turned, scaled or mirrored.
    tube.rotation.z = angleInFrame(V3(lookAt.x - position.x, lookAt.y - position.y, 0.0f));
    tube.updateVisuals();
}

void Telescope::netPostReplicate() {
    TriggerArea::netPostReplicate();
    aimTube();
}

void Telescope::onEdited() {
    TriggerArea::onEdited();
    aimTube();
}

void Telescope::addPropertiesTo(QelBase* list) {
    TriggerArea::addPropertiesTo(list);
    list->add(PropertyContainer::vector("lookAt", &lookAt));
    list->add(new PropertyDouble("transitionDelay", 0, &transitionDelay));
    list->add(new PropertyDouble("viewDelay", 0, &viewDelay));
}

void Telescope::tick(double time, double dt) {
    TriggerArea::tick(time, dt);
    if (isEditMode() || !bPigInside)
        return;
    GameController* GC = GameController::current();
    A99Object* pig = GC->findPig();
    if (!IS_KIND_OF(pig, Pig))
        return;
    Pig* p = static_cast<Pig*>(pig);
    // The lock test also keeps a second trip from starting during the first.
    if (p->state != Pig::STATE_PLAYING || p->inputLockTime != 0.0)
        return;
    if (!isControlPressed(HSTblock::CONTROL_FIRE))
        return;
    startTrip();
}

void Telescope::startTrip() {
    GameController* GC = GameController::current();
    // Leaves before anything is changed, so without a camera the pig is not locked for a trip that
    // cannot happen.
    if (!GC || !GC->contextGame || !GC->contextGame->pCamera)
        return;
    CameraStatic* view = new CameraStatic(lookAt.x, lookAt.y, lookAt.z);
    view->blendDuration = transitionDelay;
    CameraFollowPig* back = new CameraFollowPig();
    back->blendDuration = transitionDelay;
    // Counted from the start of the trip: with the defaults the way back begins after 2 seconds
    // and the lock below ends after 3.
    back->delay = transitionDelay + viewDelay;
    GC->contextGame->pCamera->add(view);
    GC->contextGame->pCamera->add(back);
    // The unchecked cast relies on the kind test in tick.
    Pig* pig = static_cast<Pig*>(GC->findPig());
    pig->inputLockTime = std::max(pig->inputLockTime, 2.0 * transitionDelay + viewDelay);
}

bool Telescope::onEvent(Event* event) {
    const QelInput* input = qel ? qel->input : nullptr;
    // Comparing with oldKeys takes only the moment the key goes down, so holding it does not keep
    // moving lookAt.
    if (event->code == EVENT_KEY && input && input->keys[key::DIK_A] && !input->oldKeys[key::DIK_A]) {
        if (Context* screen = findContextIfAny()) {
            lookAt.x = screen->mouseWorldPos.x;
            lookAt.y = screen->mouseWorldPos.y;
            onEdited();
            return true;
        }
    }
    return TriggerArea::onEvent(event);
}

void Telescope::renderObject() {
    TriggerArea::renderObject();
    tube.draw();
    // The arrow ends at z 0 because lookAt.z is a camera depth, not a place in the level.
    if (isEditMode())
        drawEditorArrow(position, V3(lookAt.x, lookAt.y, 0.0f), UColor(255, 255, 0, 255));
}
