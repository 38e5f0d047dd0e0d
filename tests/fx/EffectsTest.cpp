/*
 * Runs puffs, splashes, glints, sparks, timed pictures and rising text against small textures and
 * skins, and checks their motion, random draws, colours and lifetimes. An effect looks up its
 * pictures when it is constructed, so the fixture registers them first. Most tests hang the effect
 * under root, whose tick walks the children and removes those that have marked themselves. An
 * emitter goes the same way once its particles have gone, which is why the tests count ticks so
 * closely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FxTestSupport.h"
#include "engine/Angles.h"
#include "engine/ResourceManager.h"
#include "fx/EffectGlint.h"
#include "fx/EffectGlintParticle.h"
#include "fx/EffectPuffFire.h"
#include "fx/EffectPuffParticle.h"
#include "fx/EffectPuffSmoke.h"
#include "fx/EffectRisingText.h"
#include "fx/EffectSpark.h"
#include "fx/EffectSparkParticle.h"
#include "fx/EffectSplash.h"
#include "fx/RenderableTimed.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

// The effects' resources in a real OpenGL window: frame textures of eight frames and the
// single skins, all registered under the names the effects look up.
class EffectsTest : public fxtest::GLWindowTest {
protected:
    // The base set-up has to run first, because qel is used straight after it.
    void SetUp() override {
        fxtest::GLWindowTest::SetUp();
        qel->resourceManager = new ResourceManager();
        for (const char* name : {"explosion", "smoke", "splash", "splashCircular"}) {
            Texture* t = new Texture(64, 64, 0);
            // Starts at 1 because the texture already has a skin 0. The seven added here make
            // index 7 the last, which the puff test relies on.
            for (int i = 1; i < 8; ++i) {
                Quad* q = new Quad();
                q->pTexture = t;
                q->setSize(32.0f, 32.0f);
                t->skins.push_back(q);
            }
            textures.push_back(t);
            qel->resourceManager->addResource(name, t);
        }
        for (const char* name : {"glint:0", "flareBig:0", "spark:0", "spark:1"}) {
            Quad* q = new Quad();
            // The single skins share the "explosion" texture. The tests tell skins apart by
            // pointer, so the picture does not matter.
            q->pTexture = textures[0];
            // The width of 16 matches the divisor in the streak test, where a spark's length is
            // turned into a scale.
            q->setSize(16.0f, 4.0f);
            skins.push_back(q);
            qel->resourceManager->addResource(name, q);
        }
        // A fixed seed gives the effects the same random draws in every run.
        std::srand(12345);
    }

    // The order matters: effects under root point at the skins and textures, so they go first. The
    // fixture deletes the resources itself, and the base teardown comes last because qel is still
    // used until then.
    void TearDown() override {
        root.reset();
        for (Quad* q : skins)
            delete q;
        for (Texture* t : textures)
            delete t;
        delete qel->resourceManager;
        qel->resourceManager = nullptr;
        fxtest::GLWindowTest::TearDown();
    }

    QelBase* skin(const char* name) { return qel->resourceManager->find(name, true); }
    // The cast is unchecked, so this is only for the four names registered as textures, not for
    // the single skins.
    Texture* frames(const char* name) { return static_cast<Texture*>(skin(name)); }

    // Ticks the tree until it is empty; the number of frames it took.
    int runOut(double dt, int limit = 1000) {
        // The limit keeps an effect that never ends from hanging the test; the count returned is
        // then the limit itself.
        int frames = 0;
        while (root->firstChild && frames < limit) {
            root->tick(0.0, dt);
            root->render();
            ++frames;
        }
        return frames;
    }

    // Both lists own their objects until TearDown. The first texture is "explosion", which the
    // single skins use.
    std::vector<Texture*> textures;
    std::vector<Quad*> skins;
    // Made with the fixture, so that a test skipped before its set-up (no display) gives it back
    // too.
    std::unique_ptr<QelBase> root = std::make_unique<QelBase>();
};

// The draws of the C library's generator as the effects take them.
float draw() { return static_cast<float>(std::rand() & 0xFFFF) / 65536.0f; }

} // namespace

TEST_F(EffectsTest, PuffParticleFliesToItsEndPlayingItsFrames) {
    // One particle with equal lower and upper bounds for distance, rate and scale, so chance can
    // change little but how far it flies.
    EffectPuffFire* puff =
        new EffectPuffFire(1, 10.0f, 20.0f, 5.0f, 100.0f, 100.0f, 0.0f, 0.0f, 2.0, 2.0, 1.0f, 1.0f, UColor(1, 2, 3, 4));
    root->add(puff);
    EffectPuffParticle* p = static_cast<EffectPuffParticle*>(puff->firstChild);
    EXPECT_TRUE(p->bSkipVisibility);
    EXPECT_EQ(p->color, UColor(1, 2, 3, 4));
    Texture* fire = frames("explosion");
    // Rate 2 over 0.125 s moves t by 0.25 a tick. Times the last index, 7, that is 1.75, 3.5, 5.25
    // and 7, cut down to whole frames.
    const int expectedFrame[] = {1, 3, 5, 7};
    for (int frame : expectedFrame) {
        root->tick(0.0, 0.125);
        ASSERT_EQ(puff->firstChild, p);
        EXPECT_EQ(p->pSkin, fire->skins[frame]);
    }
    // Spread 0: straight along the angle, at the end point once t reaches 1.
    EXPECT_EQ(p->position, p->end);
    // Not compared with 110: for a spread below a full circle the distance is also multiplied by
    // the cosine of a random draw.
    EXPECT_GT(p->end.x, 10.0f);
    EXPECT_EQ(p->end.y, 20.0f);
    EXPECT_EQ(p->end.z, 5.0f);
    // t passes 1: the particle marks itself and its emitter's walk removes it; the emitter, left
    // without children, marks itself in the same tick, and its parent's walk removes it. The
    // emitter is ticked on its own here, so that it still exists to be looked at.
    puff->tick(0.0, 0.125);
    EXPECT_EQ(puff->firstChild, nullptr);
    EXPECT_TRUE(puff->pendingDelete);
    ASSERT_EQ(root->firstChild, puff);
    // No time is needed here; the walk alone removes the marked emitter.
    root->tick(0.0, 0.0);
    EXPECT_EQ(root->firstChild, nullptr);
}

TEST_F(EffectsTest, PuffDrawsDirectionDistanceRateScaleAndTurnInOrder) {
    struct Case {
        float spread;
        bool bSplash;
    };
    for (Case c : {Case{0.0f, false}, Case{0.5f * PI, false}, Case{2.0f * PI, false}, Case{PI, true}}) {
        SCOPED_TRACE(c.spread);
        // Seeded before the constructor and again before the loop, so the loop replays the draws
        // the constructor made. The number and order of the draws must match exactly: one more or
        // one less would shift those of all later particles.
        std::srand(99);
        EffectPuff* puff =
            c.bSplash ? static_cast<EffectPuff*>(new EffectSplash(6, 0.0f, 0.0f, 0.0f, 40.0f, 80.0f, 1.0f, c.spread,
                                                                  1.0, 3.0, 0.5f, 2.0f, UColor(255, 255, 255), false))
                      : new EffectPuffSmoke(6, 0.0f, 0.0f, 0.0f, 40.0f, 80.0f, 1.0f, c.spread, 1.0, 3.0, 0.5f, 2.0f,
                                            UColor(255, 255, 255));
        std::srand(99);
        for (BasicLink* n = puff->firstChild; n; n = n->next) {
            EffectPuffParticle* p = static_cast<EffectPuffParticle*>(n);
            // This draw lies between -1 and 1 and is used twice, for the direction and for
            // shortening the distance.
            float a = 2.0f * draw() - 1.0f;
            float angle = 1.0f + 0.5f * c.spread * a;
            float dist = 40.0f + draw() * 40.0f;
            // Particles near the edge of the cone fly less far: the cosine is 1 in the middle,
            // where a is 0, and falls to 0 at the edges. A full circle has no edge, so nothing is
            // shortened.
            if (c.spread < 2.0f * PI)
                dist = static_cast<float>(dist * std::cos(a * 1.5707963267948966));
            float rate = 1.0f + draw() * 2.0f;
            float scale = 0.5f + draw() * 1.5f;
            // A drop is turned along its flight and takes no draw for it, whereas smoke uses a
            // fifth draw for a random turn.
            float turn = c.bSplash ? angle : draw() * 2.0f * PI;
            EXPECT_NEAR(p->end.x, std::cos(angle) * dist, 1e-3);
            EXPECT_NEAR(p->end.y, std::sin(angle) * dist, 1e-3);
            EXPECT_FLOAT_EQ(static_cast<float>(p->rate), rate);
            EXPECT_FLOAT_EQ(p->scale.x, scale);
            EXPECT_FLOAT_EQ(p->scale.y, scale);
            EXPECT_NEAR(p->rotation.z, turn, 1e-5);
            // Without shortening, the lower bound of 40 holds for the distance actually flown.
            if (c.spread >= 2.0f * PI) {
                EXPECT_GE(std::hypot(p->end.x, p->end.y), 40.0f - 1e-3);
            }
        }
        // This emitter was never added to root, so the test deletes it.
        delete puff;
    }
}

TEST_F(EffectsTest, SplashRingLiesBelowTheDrops) {
    EffectSplash* splash =
        new EffectSplash(3, 5.0f, 6.0f, 0.0f, 10.0f, 20.0f, 1.0f, 1.0f, 2.0, 4.0, 1.0f, 3.0f, UColor(0, 0, 255), true);
    root->add(splash);
    // Three drops and the ring. The ring is the first child, so it comes before the drops in the
    // list.
    EXPECT_EQ(splash->count(), 4);
    EffectPuffParticle* ring = static_cast<EffectPuffParticle*>(splash->firstChild);
    EXPECT_EQ(ring->pFrames, frames("splashCircular"));
    // The ring stays where it is. It takes the lower rate, 2, and the upper scale, 3, with no
    // draw, and is turned a quarter turn back from the splash's angle.
    EXPECT_EQ(ring->end, ring->start);
    EXPECT_EQ(ring->rate, 2.0);
    EXPECT_FLOAT_EQ(ring->scale.x, 3.0f);
    EXPECT_NEAR(ring->rotation.z, 1.0f - PI / 2, 1e-6);
    for (BasicLink* n = ring->next; n; n = n->next)
        EXPECT_EQ(static_cast<EffectPuffParticle*>(n)->pFrames, frames("splash"));
    EXPECT_GT(runOut(0.05), 0);
}

// Having no children is enough for an emitter to mark itself, and the same walk of root removes
// it, so both are gone after one frame.
TEST_F(EffectsTest, EmitterWithoutParticlesGoesInItsFirstTick) {
    root->add(new EffectPuffFire(0, 0, 0, 0, 1, 2, 0, 1, 1.0, 1.0, 1, 1, UColor()));
    root->add(new EffectGlint(0, 0, 0, 0, 1, 2, 0, 1, UColor(), 1.0));
    EXPECT_EQ(runOut(0.01), 1);
}

TEST_F(EffectsTest, GlintShrinksAndSpinsAway) {
    // Equal distance bounds and a full circle fix the distance at 30 for all four stars.
    EffectGlint* glint = new EffectGlint(4, 0.0f, 0.0f, 0.0f, 30.0f, 30.0f, 0.0f, 2.0f * PI, UColor(255, 255, 0), 2.0);
    root->add(glint);
    EffectGlintParticle* p = static_cast<EffectGlintParticle*>(glint->firstChild);
    EXPECT_EQ(p->pSkin, skin("glint:0"));
    float spin0 = p->spin;
    root->tick(0.0, 0.25); // t = 0.5
    // At t = 0.5 the scale has lost t² = 0.25 of its 1.5 and is 1.125. The distance runs the other
    // way, fast at first: 1 - 0.5² = 0.75 of 30 is 22.5.
    EXPECT_FLOAT_EQ(p->scale.x, 1.5f - 1.5f * 0.25f);
    EXPECT_NEAR(p->spin, spin0 + 2.0f, 1e-5);
    EXPECT_NEAR(std::hypot(p->position.x, p->position.y), 30.0f * 0.75f, 1e-3);
    root->tick(0.0, 0.25); // t = 1
    EXPECT_NEAR(p->scale.x, 0.0f, 1e-6);
    // The stars go in the next tick, and with them the emitter, in the same walk.
    EXPECT_EQ(runOut(0.25), 1);
}

TEST_F(EffectsTest, SparkColoursAndSkins) {
    struct Case {
        UColor given, flash, spark;
        const char* sparkSkin;
    };
    // With all four channels 0 the effect picks its own colours, an orange flash and white sparks
    // with another skin. An alpha of 1 is enough for black to count as a given colour.
    const Case cases[] = {
        {UColor(0, 0, 0, 0), UColor(255, 64, 0, 255), UColor(255, 255, 255, 255), "spark:1"},
        {UColor(0, 0, 0, 1), UColor(0, 0, 0, 1), UColor(0, 0, 0, 1), "spark:0"},
        {UColor(10, 20, 30, 255), UColor(10, 20, 30, 255), UColor(10, 20, 30, 255), "spark:0"},
    };
    for (const Case& c : cases) {
        // Not added to root and never ticked: the constructor alone sets all that is checked here.
        EffectSpark spark(3, 1.0f, 2.0f, 3.0f, 50.0f, 60.0f, 0.0f, PI, c.given, 2.0, 2.0f);
        EXPECT_EQ(spark.pSkin, skin("flareBig:0"));
        EXPECT_EQ(spark.color, c.flash);
        EXPECT_EQ(spark.position, V3(1.0f, 2.0f, 3.0f));
        for (BasicLink* n = spark.firstChild; n; n = n->next) {
            EffectSparkParticle* p = static_cast<EffectSparkParticle*>(n);
            EXPECT_EQ(p->pSkin, skin(c.sparkSkin));
            EXPECT_EQ(p->color, c.spark);
            EXPECT_FLOAT_EQ(p->rotation.z, p->angle);
        }
    }
}

TEST_F(EffectsTest, SparkStreakStretchesThenTheTailCatchesUp) {
    // A quarter turn with no spread sends the single spark straight along y, so x must stay 0.
    EffectSpark* spark = new EffectSpark(1, 0.0f, 0.0f, 0.0f, 80.0f, 80.0f, 0.5f * PI, 0.0f, UColor(), 1.0, 4.0f);
    root->add(spark);
    EffectSparkParticle* p = static_cast<EffectSparkParticle*>(spark->firstChild);
    root->tick(0.0, 0.0); // a frame without time takes nothing away
    EXPECT_EQ(spark->firstChild, p);
    root->tick(0.0, 0.125); // t 0.125: head out, tail still home
    // The head slows down as it flies: at t = 0.125 it has covered 1 - 0.875², about 0.234 of the
    // way. The distance is read from the particle because it depends on a random draw.
    float head = p->dist * (1.0f - 0.875f * 0.875f);
    EXPECT_NEAR(p->position.y, head, 1e-3);
    EXPECT_NEAR(p->position.x, 0.0f, 1e-3);
    EXPECT_NEAR(p->scale.x, head / 16.0f, 1e-4);
    // The thickness follows at half the length but is never below 0.25, so a short streak does not
    // vanish.
    EXPECT_FLOAT_EQ(p->scale.y, std::max(0.25f, 0.5f * p->scale.x));
    // The flash lasts 0.25 s whatever the spark's rate; after half of that, half its scale of 4 is
    // left.
    EXPECT_FLOAT_EQ(spark->scale.x, 4.0f * 0.5f);
    root->tick(0.0, 0.125); // the flash is over at 0.25 s
    EXPECT_NEAR(spark->scale.x, 0.0f, 1e-6);
    int frames = runOut(0.125);
    // Loose bounds are enough: the spark outlives the flash by more than a frame and ends long
    // before the limit of runOut.
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 20);
}

// Unlike a puff or glint emitter, this one does not go at once when it has no particles, because
// it draws the flash itself.
TEST_F(EffectsTest, SparkWithoutSparksLivesForItsFlash) {
    root->add(new EffectSpark(0, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 1.0f, UColor(), 1.0, 1.0f));
    EXPECT_EQ(runOut(0.0625), 4); // gone in the tick that ends its 0.25 s flash
}

TEST_F(EffectsTest, TimedPictureFadesAndDeletesItself) {
    RenderableTimed* timed = new RenderableTimed();
    timed->duration = 2.0;
    root->add(timed);
    // A tick checks for the end before it adds its time. The seventh goes from 1.8 to 2.1 s and
    // leaves the picture in place; the eighth finds the duration passed and removes it.
    for (int i = 0; i < 7; ++i)
        root->tick(0.0, 0.3);
    EXPECT_NEAR(timed->elapsed, 2.1, 1e-9);
    EXPECT_EQ(timed->color.a, 255);
    EXPECT_EQ(root->firstChild, timed);
    root->tick(0.0, 0.3);
    EXPECT_EQ(root->firstChild, nullptr);
}

TEST_F(EffectsTest, TimedPictureAlphaThroughItsLife) {
    RenderableTimed timed;
    timed.delay = 0.5;
    timed.duration = 2.0;
    timed.fadeIn = 0.5;
    timed.fadeOut = 1.0;
    timed.color = UColor(10, 20, 30, 40);
    struct Step {
        double dt;
        int alpha;
        double elapsed;
    };
    // Alpha is 255 times the share of the fade: 0.25 of 0.5 s fading in gives 127, and so does 0.5
    // s left of the 1 s fading out. The given alpha of 40 lasts only through the delay and is then
    // overwritten, not scaled.
    const Step steps[] = {
        {0.25, 40, 0.0}, // waiting
        {0.25, 127, 0.25}, // the delay runs out within the tick, which then counts: fading in
        {0.5, 255, 0.75},  {0.75, 127, 1.5}, // fading out
        {0.5, 0, 2.0},
    };
    for (const Step& s : steps) {
        timed.tick(0.0, s.dt);
        EXPECT_EQ(timed.color.a, s.alpha);
        EXPECT_DOUBLE_EQ(timed.elapsed, s.elapsed);
    }
    EXPECT_EQ(timed.color.r, 10);
    // At exactly the full duration the picture is invisible but not yet marked; that takes one
    // more tick.
    EXPECT_FALSE(timed.pendingDelete);
    timed.tick(0.0, 0.5);
    EXPECT_TRUE(timed.pendingDelete);
}

TEST_F(EffectsTest, RisingTextDriftsFadesAndGoes) {
    EffectRisingText* text =
        new EffectRisingText(nullptr, 0.0f, 0.0f, 0.0f, "100", UColor(255, 0, 0), 0.0f, 40.0f, 0.0f, 1.0);
    EXPECT_FALSE(text->bShadow);
    EXPECT_EQ(text->fadeOut, 0.25);
    root->add(text);
    // Three quarters of the 1 s life bring the text to 30 of its 40 units. The fade takes the last
    // 0.25 s and is just about to begin, so alpha is still 255.
    for (int i = 0; i < 3; ++i)
        root->tick(0.0, 0.25);
    EXPECT_EQ(text->color.a, 255);
    EXPECT_FLOAT_EQ(text->position.y, 30.0f);
    // Half of the fade is left: 0.125 of 0.25 s gives 127.
    root->tick(0.0, 0.125);
    EXPECT_EQ(text->color.a, 127);
    root->tick(0.0, 0.125);
    EXPECT_EQ(text->color.a, 0);
    EXPECT_EQ(runOut(0.125), 1);
}
