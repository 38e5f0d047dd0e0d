/*
 * Checks what level objects make the mixer play: one-shot sounds, footsteps, ambient loops and the
 * pop of a speech bubble. The fixture starts a level and then a mixer, and registers its sounds as
 * resources by name. Tests place objects, call a sound method or tick the object at a chosen time,
 * and then read the volume, pan and fade of the mixer channel that came of it. One-shot sounds are
 * measured from the camera and ambient loops from the pig, so moving either one changes the
 * expected numbers.
 */
#include <SDL.h>

#include <memory>

#include "FatalPath.h"
#include "HeadlessLevel.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "OggFixture.h"
#include "TestSupport.h"
#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/MixerChannel.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/ResourceManager.h"
#include "fx/ContextBlender.h"
#include "game/screens/SpeechBubble.h"
#include "render/Texture.h"
#include "render/Quad.h"
#include "scene/Camera.h"

using u3test::HeadlessLevel;

namespace {

// A level with a running mixer on SDL's dummy driver; the listener of one-shot sounds is the
// game world's camera, looking at the origin.
class LevelSounds : public HeadlessLevel {
protected:
    // The level comes first because the sounds are registered with its resource manager, and the
    // configuration comes before the audio, which is given a raw pointer to it.
    void SetUp() override {
        HeadlessLevel::SetUp();
        config = std::make_unique<MemoryIniFile>(dir.file("test.cfg"));
        config->setBool("QelAudio", "bMute", false);
        audio = std::make_unique<QelAudio>(config.get());
        audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
        files = std::make_unique<FileManager>(false);
        u3test::writeFile(dir.file("tone.ogg"), oggfixture::toneFile(1, 22050, 4410));
        for (const char* name : {"pop", "footstepDirt", "loop"}) {
            // The comparison goes through std::string because == on two char pointers would
            // compare addresses. The loop sound alone gets true here.
            sounds.push_back(std::make_unique<Sound>(dir.file("tone.ogg"), std::string(name) == "loop", 4));
            // The resource manager is given a raw pointer and the vector keeps the ownership.
            // Growing the vector moves the unique_ptrs but not the sounds, so the registered
            // pointers stay valid.
            resources->addResource(name, sounds.back().get());
        }
        camera()->lookAt = V3(0, 0, 0);
    }
    // The level goes before the sounds its objects point to, and the sounds before the audio. The
    // configuration is a plain member and so outlives the audio that was given its address.
    void TearDown() override {
        HeadlessLevel::TearDown();
        sounds.clear();
        files.reset();
        audio.reset();
        SDL_Quit();
        AudioFault::clear();
    }
    Camera* camera() { return controller->contextGame->pCamera; }
    Sound* sound(const char* name) { return static_cast<Sound*>(resources->find(name, true)); }
    Mixer* mixer() { return audio->mixer; }
    // Counts ids handed out, not channels still playing, so a test can compare it before and after
    // a call even if a channel has ended meanwhile.
    int channelsMade() { return mixer()->nextId; }
    // The channel with the last id handed out. It can be null, so callers check it before reading.
    MixerChannel* newest() { return mixer()->findChannel(mixer()->nextId - 1); }
    // One tick of the object as the game screen runs it.
    void tickObject(A99Object* o, double time) {
        // The object is ticked with the game context as the current one, and the previous context
        // is put back so that later calls in the test see what they saw before.
        Context* previous = engine->currentContext;
        engine->currentContext = controller->contextGame;
        o->tick(time, 0.06);
        engine->currentContext = previous;
    }

    u3test::TempDir dir;
    std::unique_ptr<MemoryIniFile> config;
    std::unique_ptr<QelAudio> audio;
    std::unique_ptr<FileManager> files;
    std::vector<std::unique_ptr<Sound>> sounds;
};

} // namespace

TEST_F(LevelSounds, OneShotVolumeFollowsTheDistanceFromTheCamera) {
    // The radii in these cases are 10 and 500, so at 255 h is 245/490 = 0.5 and the volume 750. A
    // forced sound gets half the full volume plus half of its distance volume: 500 + 750/2 = 875
    // at 255, and 500 + 0 at 600, where an unforced one makes no channel.
    struct Case {
        const char* name;
        float x;
        bool force;
        bool plays;
        float volume; // thousandths
    } cases[] = {
        {"beyond the radius", 600, false, false, 0},         {"at the radius", 500, false, false, 0},
        {"beyond the radius, forced", 600, true, true, 500}, {"within the minimum", 5, false, true, 1000},
        {"at the minimum", 10, false, true, 1000},           {"between the radii", 255, false, true, 750}, // h = 0.5
        {"between the radii, forced", 255, true, true, 875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        A99Object* o = addObject(V3(c.x, 0, 0));
        const int before = channelsMade();
        o->playSoundAt(sound("pop"), c.force);
        ASSERT_EQ(channelsMade(), before + (c.plays ? 1 : 0));
        // With no new channel, newest() would return one from an earlier case.
        if (!c.plays)
            continue;
        MixerChannel* channel = newest();
        ASSERT_NE(channel, nullptr);
        EXPECT_NEAR(channel->volume, c.volume, 0.5);
        // Pan grows with the horizontal offset and reaches 1000 at 400 units: 255 gives 637.5.
        // Beyond 400 this formula passes 1000, so the case at 600 is left out.
        if (c.x <= 400) {
            EXPECT_NEAR(channel->pan, 1000.0f * c.x / 400.0f, 1.0f);
        }
    }
}

TEST_F(LevelSounds, EqualRadiiPlayAtFullVolumeWithinThem) {
    A99Object* o = addObject(V3(50, 0, 0));
    // Equal radii leave a range of zero, which an interpolation between them would divide by. The
    // distance of exactly 100 still counts as full volume here, while with different radii a sound
    // at the outer one does not play.
    o->minAmbientRadius = o->maxAmbientRadius = 100.0f;
    o->playSoundAt(sound("pop"), false);
    ASSERT_NE(newest(), nullptr);
    EXPECT_EQ(newest()->volume, 1000.0f);
    EXPECT_EQ(o->ambientVolume(100.0f), 1.0f);
}

TEST_F(LevelSounds, FootstepsPlayTheMaterialsSound) {
    A99Object* o = addObject(V3(5, 0, 0));
    const int before = channelsMade();
    o->playFootstepSound(A99Object::MATERIAL_DIRT, false);
    EXPECT_EQ(channelsMade(), before + 1);
    // Neither 6 nor 0 makes a sound, so the count stays where the dirt step left it.
    o->playFootstepSound(6, false);
    o->playFootstepSound(0, false);
    EXPECT_EQ(channelsMade(), before + 1);
}

// The two objects differ in their outer radius alone, 600 against 601, which pins the limit: an
// object off screen needs more than 600 to start its loop.
TEST_F(LevelSounds, TheAmbientLoopStartsOffScreenOnlyForALongRadius) {
    addPig(V3(5000, 0, 0));
    // Far off screen, with the pig right beside it.
    A99Object* shortRange = addObject(V3(5100, 0, 0));
    shortRange->pAmbientSound = sound("loop");
    shortRange->maxAmbientRadius = 600.0f;
    A99Object* longRange = addObject(V3(5100, 0, 0));
    longRange->pAmbientSound = sound("loop");
    longRange->maxAmbientRadius = 601.0f;

    tickObject(shortRange, 1.0);
    tickObject(longRange, 1.0);
    EXPECT_FALSE(shortRange->bOnScreen);
    EXPECT_EQ(shortRange->ambientChannel, nullptr);
    ASSERT_NE(longRange->ambientChannel, nullptr);
    MixerChannel* channel = mixer()->findChannel(longRange->ambientChannel->channelId);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->bPlaying);
    // The tick that starts the loop leaves it silent, although the pig is well within the radius.
    EXPECT_EQ(channel->volume, 0.0f);
    EXPECT_NEAR(channel->pan, 250.0f, 1.0f); // 100 units right of the pig, of 400

    // On screen a short radius starts too.
    camera()->lookAt = V3(5100, 0, 0);
    tickObject(shortRange, 1.1);
    EXPECT_TRUE(shortRange->bOnScreen);
    EXPECT_NE(shortRange->ambientChannel, nullptr);
}

// The times matter: the tick at 1.0 starts the loop, 1.1 sets a fade, 1.2 is too soon for another,
// and 1.36 is 0.26 s after the last one. The tick at 1.4 comes just 0.04 s later, yet the pig's
// leaving takes effect at once.
TEST_F(LevelSounds, TheAmbientLoopFollowsThePigAndFadesOutWhenItLeaves) {
    A99Object* pig = addPig(V3(0, 0, 0));
    A99Object* o = addObject(V3(0, 0, 0));
    o->pAmbientSound = sound("loop");
    o->minAmbientRadius = 10.0f;
    o->maxAmbientRadius = 500.0f;
    tickObject(o, 1.0);
    ASSERT_NE(o->ambientChannel, nullptr);
    // Kept because the object drops its ambientChannel when the pig leaves, while the mixer
    // channel is still there to be looked up.
    const int id = o->ambientChannel->channelId;
    // Half way between the radii: volume 0.75, faded in over 0.25 s.
    pig->setPosition(V3(-255, 0, 0));
    tickObject(o, 1.1);
    MixerChannel* channel = mixer()->findChannel(id);
    ASSERT_NE(channel, nullptr);
    EXPECT_GT(channel->volumeFadeFrames, 0);
    // Volume plus step times remaining frames is the level the fade will end at, so the check
    // doesn't depend on how far the mixer has got.
    EXPECT_NEAR(channel->volume + channel->volumeStep * channel->volumeFadeFrames, 750.0f, 1.0f);
    // Not again before a quarter second has passed, then towards full volume.
    pig->setPosition(V3(-10, 0, 0));
    tickObject(o, 1.2);
    EXPECT_NEAR(channel->volume + channel->volumeStep * channel->volumeFadeFrames, 750.0f, 1.0f);
    tickObject(o, 1.36);
    EXPECT_NEAR(channel->volume + channel->volumeStep * channel->volumeFadeFrames, 1000.0f, 1.0f);

    // The pig leaves: the loop fades to silence and the object lets it go.
    pig->setPosition(V3(-500, 0, 0));
    // The pig is exactly at the outer radius of 500, which already counts as outside.
    tickObject(o, 1.4);
    EXPECT_EQ(o->ambientChannel, nullptr);
    channel = mixer()->findChannel(id);
    ASSERT_NE(channel, nullptr);
    EXPECT_NEAR(channel->volume + channel->volumeStep * channel->volumeFadeFrames, 0.0f, 1.0f);
}

TEST_F(LevelSounds, DestroyingTheObjectStopsItsLoop) {
    addPig(V3(0, 0, 0));
    A99Object* o = addObject(V3(0, 0, 0));
    o->pAmbientSound = sound("loop");
    tickObject(o, 1.0);
    ASSERT_NE(o->ambientChannel, nullptr);
    const int id = o->ambientChannel->channelId;
    controller->objectList->remove(o);
    o->deleteMe();
    frame();
    MixerChannel* channel = mixer()->findChannel(id);
    // A channel the mixer has dropped and one that is still listed but no longer playing both
    // count as stopped.
    EXPECT_TRUE(channel == nullptr || !channel->bPlaying);
}

TEST_F(LevelSounds, ASecondSpeechBubbleReplacesTheFirst) {
    // The bubble picture: frames 1 and 2 are the two kinds.
    Texture bubblePicture(96, 64, 0);
    for (int i = 1; i < 3; ++i) {
        Quad* frame = new Quad();
        frame->pTexture = &bubblePicture;
        bubblePicture.skins.push_back(frame);
    }
    resources->addResource("gui-game-speechBubble", &bubblePicture);
    A99Object* left = addObject(V3(-100, 0, 0));
    A99Object* right = addObject(V3(100, 0, 0));
    const int before = channelsMade();
    left->showSpeechBubble("Hello", V3(0, 40, 0), false);
    std::vector<QelBase*> bubbles = children(controller->speechBubbleList);
    ASSERT_EQ(bubbles.size(), 1u);
    auto* first = static_cast<SpeechBubble*>(bubbles[0]);
    EXPECT_EQ(first->text, UString("Hello"));
    EXPECT_EQ(first->kind, 1);
    EXPECT_EQ(first->owner.get(), left);
    EXPECT_EQ(first->scale.x, 1.0f);
    EXPECT_EQ(channelsMade(), before + 1); // "pop"

    right->showSpeechBubble("Again", V3(0, 40, 0), true);
    // The list is read again because the first bubble has been replaced, and its pointer must not
    // be used from here on.
    bubbles = children(controller->speechBubbleList);
    ASSERT_EQ(bubbles.size(), 1u);
    auto* second = static_cast<SpeechBubble*>(bubbles[0]);
    EXPECT_EQ(second->text, UString("Again"));
    EXPECT_EQ(second->kind, 2);
    // Right of the camera the bubble is mirrored.
    EXPECT_EQ(second->scale.x, -1.0f);
    // The bubbles go before their picture.
    controller->speechBubbleList->deleteChildren();
}

// Ticking an object in the running game looks up the pig, which is why the other tests that tick
// one add a pig first.
TEST_F(LevelSounds, ATickWithoutAPigIsFatal) {
    A99Object* o = addObject(V3(0, 0, 0));
    EXPECT_FATAL(tickObject(o, 1.0), "result!=NULL");
    // In edit mode nothing of the game runs.
    setEditing(true);
    tickObject(o, 1.0);
}
