#include "game/creatures/Rabbit.h"

#include <cmath>

#include "game/creatures/CreatureRules.h"
#include "object/PropertyDouble.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Rabbit, 0xc659b874u, A99Object, BasicLink)

namespace {

// Where the rabbit stands from the mound's origin point when down, and when up.
const V3 DOWN(0.0f, -50.0f, 0.0f);
const V3 UP(0.0f, 45.0f, 0.0f);
// It stops chewing this long before it goes down.
constexpr double CHEW_STOP = 0.2;
constexpr double CHEWS_PER_SECOND = 2.0;

} // namespace

Rabbit::Rabbit() {
    pSkins = findResource<Texture>("rabbit");
    pSkin = creatures::frameOf(pSkins, FRAME_MOUND);
    rabbit = std::make_unique<Renderable>();
    rabbit->collisionSensitivity = 0.6f;
    rabbit->pSkin = creatures::frameOf(pSkins, FRAME_REST);
    height.set(0.0f);
    rabbit->position = (pSkin ? pSkin->origin : V3(0.0f, 0.0f, 0.0f)) + DOWN;
    rabbit->updateVisuals();
}

Rabbit::~Rabbit() = default;

void Rabbit::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyDouble("inTime", 0, &inTime));
    list->add(new PropertyDouble("outTime", 0, &outTime));
    list->add(new PropertyDouble("initialDelay", 0, &initialDelay));
}

void Rabbit::netPostReplicate() {
    A99Object::netPostReplicate();
    if (!isEditMode())
        setState(STATE_DOWN, initialDelay, false);
}

void Rabbit::updateVisuals() {
    A99Object::updateVisuals();
    rabbit->setPostXform(xform);
}

void Rabbit::renderObject() {
    // The mound hides the rabbit's lower part.
    rabbit->draw();
    A99Object::renderObject();
}

void Rabbit::setRabbitFrame(int frame) {
    if (Skin* skin = creatures::frameOf(pSkins, frame))
        rabbit->pSkin = skin;
}

void Rabbit::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;

    height.tick(time, dt);
    const V3 origin = pSkin ? pSkin->origin : V3(0.0f, 0.0f, 0.0f);
    rabbit->position = origin + DOWN + (UP - DOWN) * height.value;
    rabbit->updateVisuals();

    // It bites only when fully up, and one apple at a time.
    if (height.value == 1.0f) {
        creatures::forTouchingApples(rabbit.get(), [](Apple* apple) {
            if (!apple->isLoose())
                return true;
            apple->spoil(Apple::SPOIL_BITTEN);
            return false;
        });
    }

    if (!bVisible)
        return;
    if (state == STATE_UP) {
        // It stops chewing a moment before it goes down, so that it does not sink mid-bite.
        if (stateLeft > CHEW_STOP)
            setRabbitFrame(std::fmod(CHEWS_PER_SECOND * chewTime, 1.0) <= 0.5 ? FRAME_CHEW_B : FRAME_CHEW_A);
        else
            setRabbitFrame(FRAME_REST);
        chewTime += dt;
    } else {
        setRabbitFrame(FRAME_REST);
        chewTime = 0.0;
    }
}

void Rabbit::onStateChange() {
    A99Object::onStateChange();
    switch (state) {
    case STATE_DOWN:
        height.setTarget(0.0f, 0.0f);
        setState(STATE_UP, cycleLeg(inTime, outTime), false);
        break;
    case STATE_UP:
        height.setTarget(1.0f, 0.0f);
        playSoundAt(findResource<Sound>("rabbitAppear"), false);
        setState(STATE_DOWN, cycleLeg(outTime, inTime), false);
        break;
    default: break;
    }
}
