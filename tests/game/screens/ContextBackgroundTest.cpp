// The sky behind a level: the season's picture, the sleigh's flight and turns, its glints at the
// High detail setting, and the plain backgrounds of the screenshot key, the editor and a client.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "fx/EffectGlint.h"
#include "fx/EffectGlintParticle.h"
#include "game/MyGlobal.h"
#include "game/screens/ContextBackground.h"
#include "net/NetRole.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "scene/SceneGraphics.h"

namespace {

// A skin that counts its draws.
class CountingSkin : public Skin {
public:
    void draw(Renderable*) override { ++draws; }
    int draws = 0;
};

// Sees every clear of the frame; the projection calls go on to the graphics it stands in for.
class RecordingClears : public SceneGraphics {
public:
    RecordingClears() : previous(SceneGraphics::set(this)) {}
    ~RecordingClears() override { SceneGraphics::set(previous); }
    void clear(const UColor& colour) override { clears.push_back(colour); }
    Matrix getProjection() override { return previous ? previous->getProjection() : Matrix(); }
    void setProjection(const Matrix& m) override {
        if (previous)
            previous->setProjection(m);
    }
    void setCameraProjection(float aspect, const V3& eye, const V3& target, const V3& up) override {
        if (previous)
            previous->setCameraProjection(aspect, eye, target, up);
    }
    SceneGraphics* previous;
    std::vector<UColor> clears;
};

class ContextBackgroundTest : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        sleighSkin = addSkin("santaSleigh:0", 192.0f, 96.0f);
        addSkin("glint:0", 32.0f, 32.0f);
        const char* names[] = {"sky-spring:0", "sky-summer:0", "sky-autumn:0", "sky-winter:0"};
        for (int i = 0; i < 4; ++i) {
            skies[i].width = 800.0f;
            skies[i].height = 600.0f;
            resources->addResource(names[i], &skies[i]);
        }
        sky = std::make_unique<ContextBackground>();
    }
    void TearDown() override {
        sky.reset();
        global = nullptr;
        application.reset();
        HeadlessLevel::TearDown();
    }
    void setDetail(int detail) {
        if (!application) {
            application = std::make_unique<MyGlobal>();
            global = application.get();
        }
        application->hst.detail = detail;
    }
    // The scenery's children in drawing order.
    std::vector<QelBase*> scenery() const { return children(&sky->scenery); }
    int glintCount() const {
        int n = 0;
        for (QelBase* child : scenery())
            n += dynamic_cast<EffectGlint*>(child) != nullptr;
        return n;
    }
    int skyDraws() const {
        int n = 0;
        for (const CountingSkin& s : skies)
            n += s.draws;
        return n;
    }

    Skin* sleighSkin = nullptr;
    CountingSkin skies[4];
    std::unique_ptr<ContextBackground> sky;
    std::unique_ptr<MyGlobal> application;
};

// The sleigh starts ten view widths to the left, flying left, so its first frame turns it; it
// then flies right at 100 units a second without turning back while it is still beyond the left
// end, turns mirrored at the right end, and each turn picks a new height in the upper half of
// the view.
TEST_F(ContextBackgroundTest, SleighStartsFarLeftAndTurnsAtTheEnds) {
    Renderable* sleigh = sky->sleigh;
    EXPECT_EQ(sleigh->position, V3(-8000, 0, 0));
    EXPECT_EQ(sky->sleighDirection, -1);
    EXPECT_EQ(sleigh->pSkin, sleighSkin);
    EXPECT_EQ(sleigh->color, UColor(255, 255, 255, 32));

    sky->tickContents(0.1, 0.1);
    EXPECT_EQ(sky->sleighDirection, 1) << "turned at once";
    EXPECT_FLOAT_EQ(sleigh->position.x, -8010.0f);
    EXPECT_EQ(sleigh->scale, V3(1, 1, 1));
    const float firstHeight = sleigh->position.y;
    EXPECT_GE(firstHeight, 0.0f);
    EXPECT_LT(firstHeight, 300.0f);

    for (int i = 0; i < 5; ++i)
        sky->tickContents(0.2 + 0.1 * i, 0.1);
    EXPECT_EQ(sky->sleighDirection, 1) << "no turn back while still beyond the left end";
    EXPECT_FLOAT_EQ(sleigh->position.x, -7960.0f);
    EXPECT_EQ(sleigh->position.y, firstHeight);

    sleigh->position.x = 3995.0f;
    sky->tickContents(1.0, 0.1);
    EXPECT_EQ(sky->sleighDirection, -1);
    EXPECT_FLOAT_EQ(sleigh->position.x, 4005.0f);
    EXPECT_EQ(sleigh->scale, V3(-1, 1, 1)) << "mirrored, facing left";
    EXPECT_GE(sleigh->position.y, 0.0f);
    EXPECT_LT(sleigh->position.y, 300.0f);
    EXPECT_NE(sleigh->position.y, firstHeight);
    sky->tickContents(1.1, 0.1);
    EXPECT_EQ(sky->sleighDirection, -1);
    EXPECT_FLOAT_EQ(sleigh->position.x, 3995.0f);
}

// At High detail, while the sleigh is in view, three glint bursts appear every 0.1 s along its
// runners, all drawn behind it, scattering backwards; at Low detail or out of view none.
TEST_F(ContextBackgroundTest, GlintsOnlyAtHighDetailWhileTheSleighIsInView) {
    const struct {
        const char* name;
        int detail; // -1: no application object (High)
        float x;
        int glints;
    } cases[] = {
        {"high, in view", 1, 0.0f, 3},
        {"no settings, in view", -1, 0.0f, 3},
        {"low, in view", 0, 0.0f, 0},
        {"high, out of view", 1, -3000.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.detail >= 0)
            setDetail(c.detail);
        sky = std::make_unique<ContextBackground>();
        sky->sleighDirection = 1;
        sky->sleigh->position = V3(c.x, 100.0f, 0.0f);
        sky->tickContents(0.05, 0.05);
        EXPECT_EQ(glintCount(), 0) << "not yet 0.1 s";
        sky->tickContents(0.1, 0.05);
        EXPECT_EQ(glintCount(), c.glints);
        if (c.glints == 0)
            continue;
        EXPECT_EQ(sky->glintTimer, 0.0);
        const std::vector<QelBase*> order = scenery();
        ASSERT_EQ(order.size(), 5u);
        EXPECT_EQ(order.front(), sky->sky);
        EXPECT_EQ(order.back(), sky->sleigh) << "the glints are drawn behind the sleigh";
        const float offsets[] = {50.0f, 26.0f, 0.0f};
        const V3 at = sky->sleigh->position;
        for (int i = 0; i < 3; ++i) {
            std::vector<QelBase*> particles = children(order[1 + i]);
            ASSERT_EQ(particles.size(), 2u);
            for (QelBase* p : particles) {
                auto* glint = static_cast<EffectGlintParticle*>(p);
                EXPECT_EQ(glint->start, V3(at.x + offsets[i], at.y - 12.0f, 0.0f));
                // Pointing behind the sleigh (towards -x), within half a turn.
                EXPECT_LE(glint->end.x, glint->start.x + 1e-3f);
            }
        }
        sky->tickContents(0.15, 0.05);
        sky->tickContents(0.2, 0.05);
        EXPECT_EQ(glintCount(), 6) << "the next burst 0.1 s later";
        // Out of view no new bursts come, and the old ones go once they have faded.
        sky->sleigh->position.x = -3000.0f;
        for (int i = 0; i < 10; ++i)
            sky->tickContents(0.3 + 0.1 * i, 0.1);
        EXPECT_EQ(glintCount(), 0);
    }
}

// The season's sky picture is chosen when the layer is drawn, again at each change; a season
// outside the four, which a level file may hold, keeps the picture it had.
TEST_F(ContextBackgroundTest, SeasonChoosesTheSky) {
    const struct {
        int season;
        int sky;
    } cases[] = {{2, 2}, {0, 0}, {3, 3}, {1, 1}, {7, 1}, {-1, 1}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.season);
        ASSERT_TRUE(readAsFileBrings(controller, "season", c.season));
        ASSERT_EQ(static_cast<int>(controller->season), c.season);
        sky->doRender();
        EXPECT_EQ(sky->sky->pSkin, &skies[c.sky]);
    }
}

// The screenshot key with right Shift gives one opaque black frame without the sky; while the
// editor is open the layer is plain dark blue; on a client it is a translucent blue fill.
TEST_F(ContextBackgroundTest, PlainBackgrounds) {
    RecordingClears graphics;
    auto drawWith = [&](const std::vector<int>& down, const std::vector<int>& before) {
        graphics.clears.clear();
        for (CountingSkin& s : skies)
            s.draws = 0;
        draws.clear();
        setKeys(down, before);
        sky->doRender();
    };

    drawWith({key::DIK_F9, key::DIK_RSHIFT}, {key::DIK_RSHIFT});
    EXPECT_EQ(graphics.clears, std::vector<UColor>{UColor(0, 0, 0, 255)});
    EXPECT_EQ(skyDraws(), 0);

    drawWith({key::DIK_F9, key::DIK_RSHIFT}, {key::DIK_F9, key::DIK_RSHIFT});
    EXPECT_TRUE(graphics.clears.empty()) << "only the frame in which F9 went down";
    EXPECT_EQ(skyDraws(), 1);

    drawWith({key::DIK_F9}, {});
    EXPECT_TRUE(graphics.clears.empty()) << "F9 alone takes the screenshot with the level";
    EXPECT_EQ(skyDraws(), 1);

    setEditing(true);
    drawWith({}, {});
    EXPECT_EQ(graphics.clears, std::vector<UColor>{UColor(0, 0, 128, 255)});
    EXPECT_EQ(skyDraws(), 0);
    setEditing(false);

    server->bServer = false;
    drawWith({}, {});
    EXPECT_TRUE(graphics.clears.empty());
    EXPECT_EQ(skyDraws(), 0);
    ASSERT_EQ(draws.draws.size(), 1u) << "one filled rectangle";
    for (const Vertex& v : draws.draws[0].vertices)
        EXPECT_EQ(v.colour, UColor(0, 0, 255, 128));
    server->bServer = true;
}

} // namespace
