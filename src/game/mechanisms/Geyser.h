#pragma once
// A vent that erupts on a fixed rhythm: after initialDelay it rests for idleTime, rumbles in
// the last second of the rest, then throws a column of water and smoke along its up direction
// for eruptTime, and again. A pig touching the column (after the first quarter second of an
// eruption) faints. Its sounds are placed by the pig's distance and side. Off screen the rhythm
// goes on without sound, water or harm; in the editor it does not start.
//
// States: 0 before the start, 1 resting, 2 erupting.
#include <vector>

#include "game/world/A99Object.h"

class Sound;
class SoundChannel;

class Geyser : public A99Object {
    U3_DECLARE_CLASS()
public:
    enum GeyserState { STATE_START = 0, STATE_RESTING = 1, STATE_ERUPTING = 2 };
    // The rumble starts this long before an eruption.
    static constexpr double RUMBLE_LEAD = 1.0;
    // An eruption does not hurt before it has lasted this long.
    static constexpr double HARMLESS_TIME = 0.25;
    // The spacing of the column's test circles along its length.
    static constexpr float TEST_SPACING = 70.0f;
    // A column of 70,000 units; a level file's higher geyser is tested along that much.
    static constexpr int MAX_CIRCLES = 1000;
    static constexpr double SOUND_UPDATE_INTERVAL = 0.25;

    // One test circle of the column: its centre and radius (without the pig's).
    struct TestCircle {
        V3 centre;
        float radius;
    };

    Geyser();
    // Lets the held sound go silent.
    ~Geyser() override;

    void tick(double time, double dt) override;
    // Starts the rhythm (state 1 after initialDelay) unless the level is being edited.
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;
    // The water and smoke, then the vent, and in the editor the column's test circles.
    void renderObject() override;
    // Entering state 1 fades out the held sound and plans the eruption; entering state 2 plays
    // the eruption and plans the rest.
    void onStateChange() override;

    // The circles a pig is tested against, from the vent outwards: one per TEST_SPACING of
    // height (a column shorter than that has a single circle at its start), at most MAX_CIRCLES.
    std::vector<TestCircle> testCircles() const;
    // The volume of a sound of the geyser heard by a pig at the distance: 1 within
    // minAmbientRadius, 0 at maxAmbientRadius.
    float volumeAt(float distance) const;
    // The pan of a sound of the geyser heard by a pig at x: -1 to 1 over half the view width.
    float panFor(float pigX) const;

    SoundChannel* soundChannel = nullptr;
    double nextSoundUpdate = 0.0;
    double smokeTimer = 0.0;
    double smokeInterval = 0.25;
    double splashTimer = 0.0;
    double splashInterval = 0.025;
    double idleTime = 2.0;
    double eruptTime = 1.0;
    double initialDelay = 0.0;
    float geyserHeight = 250.0f;

private:
    // Opens a channel on the sound, placed by the pig, when the pig is within maxAmbientRadius.
    void startSound(Sound* sound);
    void releaseSound();
    void hurtPig();
    void spout(double dt);
    // The column's direction angle: the up direction of the geyser.
    float columnAngle() const;
};
