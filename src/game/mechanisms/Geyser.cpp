/*
 * Runs a two-state cycle in which entering either state plans the change to the other, so one
 * setState after loading keeps it going. Each tick on screen acts on the current state: the rumble
 * late in a rest, harm and spray during an eruption. Rumble and eruption share the one
 * soundChannel, which tick keeps placed relative to the pig. The harm test and the editor drawing
 * use the same circles, so what is drawn is what hurts, apart from the pig's own radius.
 */
#include "game/mechanisms/Geyser.h"

#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "engine/Angles.h"
#include "engine/Truncate.h"
#include "fx/EffectPuffSmoke.h"
#include "fx/EffectSplash.h"
#include "game/mechanisms/TriggerArea.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(Geyser, 0xad06400fu, A99Object, BasicLink)

namespace {

// The player's effects detail; without an application object effects are off.
int detailSetting() { return global ? global->hst.detail : 0; }

} // namespace

Geyser::Geyser() {
    set(findResource<Skin>("geyser:0"), nullptr, nullptr, nullptr);
    maxAmbientRadius = 300.0f;
}

Geyser::~Geyser() {
    // An eruption loops: a geyser that goes away mid-eruption must not leave it sounding.
    if (soundChannel) {
        soundChannel->setVolume(0.0f, 0.0);
        soundChannel->stop();
    }
    releaseSound();
}

void Geyser::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyDouble("idleTime", 0, &idleTime));
    list->add(new PropertyDouble("eruptTime", 0, &eruptTime));
    list->add(new PropertyDouble("initialDelay", 0, &initialDelay));
    list->add(new PropertyFloat("geyserHeight", 0, &geyserHeight));
}

void Geyser::netPostReplicate() {
    A99Object::netPostReplicate();
    if (!isEditMode())
        setState(STATE_RESTING, initialDelay, false);
}

// The quarter turn makes an unrotated geyser point along positive y.
float Geyser::columnAngle() const { return rotation.z + PI / 2.0f; }

// Circles run from 30 units out to 50 short of the height, their radii growing from 15 to 30. A
// height of 250 gives 250 / 70 + 1 = 4.57, cut to 4 circles, at about 30, 87, 143 and 200 units
// with radii 15, 20, 25 and 30.
std::vector<Geyser::TestCircle> Geyser::testCircles() const {
    const int n = truncateHeld(geyserHeight / TEST_SPACING + 1.0f, 0, MAX_CIRCLES);
    std::vector<TestCircle> circles;
    if (n <= 0)
        return circles;
    const float theta = columnAngle();
    const V3 u(std::cos(theta), std::sin(theta), 0.0f);
    const V3 from = position + u * 30.0f;
    const V3 to = position + u * (geyserHeight - 50.0f);
    for (int i = 0; i < n; ++i) {
        // A column too short for two circles keeps one at its start.
        const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        circles.push_back({from + (to - from) * f, 15.0f + 15.0f * f});
    }
    return circles;
}

float Geyser::volumeAt(float d) const { return ambientVolume(d); }

// Positive when the geyser lies to the right of the pig: 250 units to the right with a view 1000
// wide gives 0.5. The result is not clamped here, and a view width below 2 divides by 1 instead of
// zero.
float Geyser::panFor(float pigX) const {
    const int32_t half = SoundChannel::viewWidth() / 2;
    return (position.x - pigX) / static_cast<float>(half > 0 ? half : 1);
}

void Geyser::releaseSound() {
    // Dropping the handle leaves the playback to run out by itself.
    delete soundChannel;
    soundChannel = nullptr;
}

// The old handle is released only once the new sound is sure to start, so a pig out of range
// leaves the held sound in place. Volume and pan are set before play so that the sound begins
// already placed.
void Geyser::startSound(Sound* sound) {
    // Neither in the editor nor off screen is the geyser heard.
    A99Object* pig = pigWhileOnScreen();
    if (!pig)
        return;
    const float d = (position - pig->position).length();
    if (!(d < maxAmbientRadius))
        return;
    releaseSound();
    soundChannel = new SoundChannel(sound);
    soundChannel->setVolume(volumeAt(d), 0.0);
    soundChannel->setPan(panFor(pig->position.x), 0.0);
    soundChannel->setFrequency(sound->randomRatio(), 0.0);
    soundChannel->play();
}

void Geyser::onStateChange() {
    switch (state) {
    case STATE_RESTING:
        if (soundChannel) {
            // The fade has to be asked for while the handle is still held; releaseSound then
            // clears it.
            soundChannel->setVolume(0.0f, 0.25);
            releaseSound();
        }
        setState(STATE_ERUPTING, cycleLeg(idleTime, eruptTime), false);
        break;
    case STATE_ERUPTING:
        startSound(findResource<Sound>("geyserErupt"));
        setState(STATE_RESTING, cycleLeg(eruptTime, idleTime), false);
        break;
    default: break;
    }
}

// The rumble starts on the one frame where stateLeft crosses RUMBLE_LEAD: with dt 0.02, a fall
// from 1.01 to 0.99 passes the test, and the next frame's 0.97 + 0.02 does not.
void Geyser::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode() || !bOnScreen)
        return;

    // The rest's last second, counted only in a rest that was already under way before this
    // frame: a rest shorter than that has no rumble.
    if (state == STATE_RESTING && timeInState > 0.0 && stateLeft > 0.0 && stateLeft < RUMBLE_LEAD &&
        stateLeft + dt >= RUMBLE_LEAD)
        startSound(findResource<Sound>("geyserRumble"));

    if (state == STATE_ERUPTING) {
        if (timeInState > HARMLESS_TIME)
            hurtPig();
        spout(dt);
    }

    // Each glide lasts 0.25, as long as the wait between updates, so volume and pan move on
    // without steps.
    if (soundChannel && time > nextSoundUpdate) {
        if (GameController* GC = GameController::current()) {
            A99Object* pig = GC->findPig();
            soundChannel->setVolume(volumeAt((position - pig->position).length()), 0.25);
            soundChannel->setPan(panFor(pig->position.x), 0.25);
        }
        nextSoundUpdate = time + SOUND_UPDATE_INTERVAL;
    }
}

void Geyser::hurtPig() {
    GameController* GC = GameController::current();
    if (!GC)
        return;
    A99Object* pig = GC->findPig();
    // Whatever findPig returns need not be a Pig; then a stock radius stands in and a touch has no
    // effect.
    const bool isPig = IS_KIND_OF(pig, Pig);
    const float pigRadius = isPig ? static_cast<Pig*>(pig)->radius : TriggerArea::PIG_RADIUS;
    for (const TestCircle& c : testCircles()) {
        if ((c.centre - pig->boundsCenter).length() < c.radius + pigRadius) {
            if (isPig)
                static_cast<Pig*>(pig)->faint(this, false);
            return;
        }
    }
}

// Both timers restart from zero and drop any excess, so a frame adds at most one puff and one
// splash. With dt 0.02 a splash interval of 0.025 is met every second frame.
void Geyser::spout(double dt) {
    const float theta = columnAngle();
    const UColor white(255, 255, 255, 255);
    if (detailSetting() >= 1) {
        smokeTimer += dt;
        if (smokeTimer >= smokeInterval) {
            smokeTimer = 0.0;
            addFirst(new EffectPuffSmoke(2, position.x, position.y, position.z, geyserHeight / 2.0f, geyserHeight,
                                         theta, PI / 4.0f, 0.25, 0.5, 2.0f, 3.0f, white));
        }
    }
    splashTimer += dt;
    if (splashTimer >= splashInterval) {
        splashTimer = 0.0;
        addLast(new EffectSplash(5, position.x, position.y, position.z, geyserHeight, geyserHeight, theta, PI / 8.0f,
                                 2.0, 3.0, 2.5f, 3.0f, white, false));
    }
}

void Geyser::renderObject() {
    QelBase::render();
    A99Object::renderObject();
    if (!triggerAreasShown())
        return;
    const UColor cyan(0, 255, 255, 255);
    for (const TestCircle& c : testCircles())
        drawEditorCircle(c.centre, c.radius, cyan);
}
