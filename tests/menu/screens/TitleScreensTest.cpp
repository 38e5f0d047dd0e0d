// The menu layers, the maker's splash, the intro and the title logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TitleFixture.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/RenderableTimed.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "menu/screens/ContextGameLogo.h"
#include "menu/screens/ContextPost.h"
#include "menu/screens/ForegroundSnow.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/ContextWrenLogo.h"
#include "menu/screens/Logo.h"
#include "render/Renderable.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

using u3test::RecordingScreen;
using u3test::ScreenLog;

class TitleScreens : public u3test::TitleTest {
protected:
    Skin* skin(const char* name) { return static_cast<Skin*>(qel->resourceManager->find(name, true)); }
    // A screen that shows the background layer, pushed and active.
    Context* screenWithBackground() {
        Context* screen = new Context();
        screen->bDeleteWhenClosed = true;
        screen->pPre = global->contextPre;
        stack->push(screen);
        frame();
        return screen;
    }
    // Live objects of the type anywhere.
    template <class T>
    int liveObjects() {
        int n = 0;
        for (BasicLink* l = QelBase::globalObjects().firstChild; l; l = l->next)
            if (dynamic_cast<T*>(QelBase::ownerOf(l)))
                ++n;
        return n;
    }
    std::string text(Language::StringsEnum id) { return qelText(id); }
};

// The cross-fade moves 0.5 a second towards the wanted picture and turns back from wherever it
// is; the blurred picture's alpha follows the blend, and each picture is hidden exactly when the
// other covers it fully.
TEST_F(TitleScreens, BackgroundCrossFadeFollowsTheWantedPicture) {
    ContextPre* pre = ContextPre::ofApplication();
    ASSERT_NE(pre, nullptr);
    EXPECT_TRUE(pre->bBlurred);
    EXPECT_FLOAT_EQ(pre->blend, 1.0f);
    const struct {
        bool blurred;
        double dt;
        float blend;
        int alpha;
    } steps[] = {
        {false, 0.5, 0.75f, 191}, {false, 0.5, 0.5f, 127}, {true, 0.5, 0.75f, 191}, // reversed midway
        {false, 1.0, 0.25f, 63},  {false, 1.0, 0.0f, 0},   {false, 1.0, 0.0f, 0}, // clamped
        {true, 1.0, 0.5f, 127},   {true, 3.0, 1.0f, 255},
    };
    double t = 0.0;
    for (const auto& s : steps) {
        t += s.dt;
        SCOPED_TRACE(t);
        pre->bBlurred = s.blurred;
        pre->tickContents(t, s.dt);
        EXPECT_FLOAT_EQ(pre->blend, s.blend);
        EXPECT_EQ(pre->blurredPicture->color.a, s.alpha);
        EXPECT_EQ(pre->blurredPicture->bHidden, s.blend == 0.0f);
        EXPECT_EQ(pre->picture->bHidden, s.blend == 1.0f);
    }
}

// The lights take frame (whole seconds of the layer's time) mod 2 of their picture.
TEST_F(TitleScreens, LightsAlternateOnceASecond) {
    ContextPre* pre = ContextPre::ofApplication();
    Texture* lights = static_cast<Texture*>(qel->resourceManager->find("intro-xmaslights", true));
    EXPECT_EQ(pre->lights->pSkin, nullptr);
    const struct {
        double time;
        int frame;
    } cases[] = {{0.0, 0}, {0.99, 0}, {1.0, 1}, {1.99, 1}, {2.0, 0}, {3.5, 1}, {10.2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        pre->tickContents(c.time, 0.0);
        EXPECT_EQ(pre->lights->pSkin, lights->skins[c.frame]);
    }
}

// Under the full blur the lights do not show: the picture is the same with and without them.
// Over the sharp picture they do.
TEST_F(TitleScreens, LightsAreHiddenUnderTheFullBlur) {
    ContextPre* pre = ContextPre::ofApplication();
    screenWithBackground();
    for (bool blurred : {true, false}) {
        SCOPED_TRACE(blurred);
        pre->bBlurred = blurred;
        pre->tickContents(pre->time, 3.0);
        pre->lights->bHidden = false;
        draw();
        std::vector<UColor> with;
        for (int y = 0; y < 600; y += 3)
            for (int x = 0; x < 800; x += 3)
                with.push_back(pixel(x, y));
        pre->lights->bHidden = true;
        draw();
        int differing = 0;
        size_t i = 0;
        for (int y = 0; y < 600; y += 3)
            for (int x = 0; x < 800; x += 3)
                differing += u3test::near(pixel(x, y), with[i++]) ? 0 : 1;
        if (blurred)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_GT(differing, 0);
    }
}

// The layer runs only while a screen that shows it is on top: beneath a screen without the
// hook it neither advances nor fades.
TEST_F(TitleScreens, BackgroundStandsStillUnderAScreenWithoutIt) {
    ContextPre* pre = ContextPre::ofApplication();
    screenWithBackground();
    pre->bBlurred = false;
    frame(0.02);
    const double time = pre->time;
    const float blend = pre->blend;
    EXPECT_GT(time, 0.0);
    EXPECT_LT(blend, 1.0f);
    pushScreen(); // no hooks
    for (int i = 0; i < 5; ++i)
        frame(0.02);
    EXPECT_EQ(pre->time, time);
    EXPECT_EQ(pre->blend, blend);
}

// The foreground layer asks the game for its snow over its own camera, one view, density 1;
// without the game's hook it stays empty.
TEST_F(TitleScreens, ForegroundLayerHoldsTheSnowOfTheGame) {
    EXPECT_EQ(global->contextPost->firstChild, nullptr);
    struct Made : ForegroundSnow {
        QelBase* newSnow(Camera* camera, float areaScale, float density) override {
            this->camera = camera;
            area = areaScale;
            this->density = density;
            return new QelBase();
        }
        Camera* camera = nullptr;
        float area = 0.0f, density = 0.0f;
    } made;
    ForegroundSnow* previous = ForegroundSnow::set(&made);
    ContextPost post;
    ForegroundSnow::set(previous);
    EXPECT_EQ(made.camera, post.pCamera);
    EXPECT_EQ(made.area, 1.0f);
    EXPECT_EQ(made.density, 1.0f);
    EXPECT_NE(post.firstChild, nullptr);
}

// The splash: black, no pointer, the maker's logo fading in over 0.25 s and out from 2.0 s to
// 2.5 s; the screen closes once its time passes 3.5 s.
TEST_F(TitleScreens, SplashShowsTheMakerAndClosesAfterThreeAndAHalfSeconds) {
    ContextWrenLogo* splash = new ContextWrenLogo();
    EXPECT_TRUE(splash->bDeleteWhenClosed);
    EXPECT_TRUE(splash->bFireCloses);
    EXPECT_TRUE(splash->bEscapeCloses);
    EXPECT_FALSE(splash->bShowPointer);
    EXPECT_EQ(splash->clearColour, UColor(0, 0, 0, 255));
    EXPECT_EQ(splash->pPre, nullptr);
    EXPECT_EQ(splash->pPost, nullptr);
    RenderableTimed* logo = dynamic_cast<RenderableTimed*>(splash->firstChild);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->pSkin, skin("zevoravuzez:0"));
    EXPECT_EQ(logo->duration, 2.5);
    EXPECT_EQ(logo->fadeIn, 0.25);
    EXPECT_EQ(logo->fadeOut, 0.5);
    ScreenLog log;
    RecordingScreen* below = new RecordingScreen(log, "below");
    below->bDeleteWhenClosed = true;
    stack->push(below);
    stack->push(splash);
    frame(0.05); // activation; the splash's time is 0.05
    for (int i = 0; i < 69; ++i)
        frame(0.05);
    EXPECT_EQ(stack->top(), splash);
    EXPECT_FALSE(splash->bCloseRequested);
    frame(0.05); // past 3.5 s
    EXPECT_TRUE(splash->bCloseRequested);
    frame(0.05);
    EXPECT_EQ(stack->top(), below);
    // The screen beneath writes into the log: it goes while the log still lives.
    below->bCloseRequested = true;
    frame();
    EXPECT_EQ(log.back(), "below deleted");
}

// A step that jumps over several event times fires all of them in that tick, in order, and
// none of them again; the screen closes only after 88 s.
TEST_F(TitleScreens, IntroTimelineFiresEachEventOnce) {
    ContextGameLogo* intro = new ContextGameLogo();
    EXPECT_EQ(intro->pPre, global->contextPre);
    EXPECT_EQ(intro->pPost, global->contextPost);
    EXPECT_FALSE(intro->bShowPointer);
    EXPECT_TRUE(intro->bFireCloses);
    EXPECT_EQ(intro->duration, 0.0);
    ContextPre::ofApplication()->bBlurred = true;

    intro->tickContents(1.99, 1.99);
    EXPECT_TRUE(texts(intro).empty());
    // 0 to 40 s at once: the events at 2, 6, 9, 17, 19, 32 and 37 s.
    intro->tickContents(40.0, 38.01);
    std::vector<std::string> shown = texts(intro);
    std::vector<std::string> expected = {
        text(Language::WRENFOLDSTUDIOS), text(Language::PRESENTS), text(Language::COPYRIGHT), text(Language::INTRO11),
        text(Language::INTRO12),         text(Language::INTRO13),  text(Language::INTRO21),   text(Language::INTRO31),
        text(Language::INTRO32),         text(Language::INTRO33)};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(countChildren<Logo>(intro), 1);
    EXPECT_TRUE(ContextPre::ofApplication()->bBlurred); // cleared at 6, set again at 17
    // The same time again and the next second fire nothing; what had run out is gone.
    intro->tickContents(40.0, 0.0);
    intro->tickContents(41.0, 1.0);
    EXPECT_TRUE(texts(intro).empty());
    EXPECT_EQ(countChildren<Logo>(intro), 0);
    // An event exactly at the end of a step fires in that step, not in the next.
    intro->tickContents(49.5, 8.5);
    EXPECT_TRUE(texts(intro).empty());
    intro->tickContents(50.0, 0.5);
    EXPECT_EQ(texts(intro), std::vector<std::string>{text(Language::INTRO41)});
    intro->tickContents(50.02, 0.02);
    EXPECT_EQ(texts(intro), std::vector<std::string>{text(Language::INTRO41)});
    intro->tickContents(88.0, 37.98);
    EXPECT_FALSE(intro->bCloseRequested);
    intro->tickContents(88.02, 0.02);
    EXPECT_TRUE(intro->bCloseRequested);
    delete intro;
}

// The pieces as the timeline makes them: fonts, colours, places, timing and flags.
TEST_F(TitleScreens, IntroPiecesAsPlaced) {
    ContextGameLogo* intro = new ContextGameLogo();
    intro->tickContents(19.0, 19.0);
    struct Expected {
        Language::StringsEnum id;
        FontQuad* font;
        UColor colour;
        float y;
        int flags;
        double duration, delay, fadeIn, fadeOut;
    };
    const UColor pink(252, 183, 250, 255), story(255, 128, 255, 255);
    const Expected expected[] = {
        {Language::WRENFOLDSTUDIOS, global->fontLarge, pink, 0.0f, 36, 3.0, 0.0, 0.5, 0.5},
        {Language::PRESENTS, global->fontLarge, pink, -5.0f, 4, 3.0, 0.0, 0.5, 0.5},
        {Language::COPYRIGHT, global->fontSmallOutline, UColor(252, 142, 249, 255), -290.0f, 36, 4.0, 0.0, 1.0, 0.5},
        {Language::INTRO11, global->fontMediumOutline, story, 30.0f, 20, 12.0, 0.0, 0.5, 0.5},
        {Language::INTRO12, global->fontMediumOutline, story, 0.0f, 20, 8.0, 4.0, 0.5, 0.5},
        {Language::INTRO13, global->fontMediumOutline, story, -30.0f, 20, 4.0, 8.0, 0.5, 0.5},
    };
    size_t i = 0;
    for (BasicLink* l = intro->firstChild; l; l = l->next) {
        RenderableText* t = dynamic_cast<RenderableText*>(l);
        if (!t)
            continue;
        ASSERT_LT(i, std::size(expected));
        const Expected& e = expected[i++];
        SCOPED_TRACE(text(e.id));
        EXPECT_EQ(t->text, UString(qelText(e.id)));
        EXPECT_EQ(t->pFont, e.font);
        EXPECT_EQ(UColor(t->color.r, t->color.g, t->color.b, 255), e.colour);
        EXPECT_FLOAT_EQ(t->position.x, 0.0f);
        EXPECT_FLOAT_EQ(t->position.y, e.y);
        EXPECT_EQ(t->flags, e.flags);
        EXPECT_FALSE(t->bShadow);
        EXPECT_EQ(t->duration, e.duration);
        EXPECT_EQ(t->fadeIn, e.fadeIn);
        EXPECT_EQ(t->fadeOut, e.fadeOut);
    }
    EXPECT_EQ(i, std::size(expected));
    bool scaled = false;
    for (BasicLink* l = intro->firstChild; l; l = l->next)
        if (RenderableText* t = dynamic_cast<RenderableText*>(l); t && t->text == UString(qelText(Language::PRESENTS)))
            scaled = t->scale.x == 0.5f && t->scale.y == 0.5f;
    EXPECT_TRUE(scaled);
    Logo* logo = nullptr;
    for (BasicLink* l = intro->firstChild; l && !logo; l = l->next)
        logo = dynamic_cast<Logo*>(l);
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->bDecorated);
    EXPECT_FLOAT_EQ(logo->position.y, 40.0f);
    EXPECT_EQ(logo->duration, 10.0);
    EXPECT_EQ(logo->fadeIn, 1.0);
    EXPECT_EQ(logo->fadeOut, 1.0);
    delete intro;
}

// The intro opens from a closed fader; skipping it at any time (Escape or a click) closes it at
// once and deletes every text and logo it made, and the screen beneath becomes the top.
TEST_F(TitleScreens, SkippingTheIntroDeletesWhatItMade) {
    qel->maxFrameDuration = 1.0;
    for (bool click : {false, true}) {
        SCOPED_TRACE(click ? "click" : "Escape");
        ScreenLog log;
        RecordingScreen* below = new RecordingScreen(log, "below");
        below->bDeleteWhenClosed = true;
        stack->push(below);
        ContextGameLogo* intro = new ContextGameLogo();
        stack->push(intro);
        stack->fader->current = 0.0f;
        frame(0.02);
        EXPECT_GT(stack->fader->current, 0.9f);
        EXPECT_EQ(stack->fader->target, 0.0f);
        for (int i = 0; i < 25; ++i) // 12.5 s: the logo and the rights line
            frame(0.5);
        EXPECT_GT(liveObjects<RenderableText>(), 0);
        EXPECT_EQ(liveObjects<Logo>(), 1);
        log.clear();
        if (click)
            clickAt(0.0f, 0.0f);
        else
            pressEscape();
        frame();
        EXPECT_EQ(stack->top(), below);
        EXPECT_EQ(liveObjects<RenderableText>(), 0);
        EXPECT_EQ(liveObjects<Logo>(), 0);
        below->bCloseRequested = true;
        frame();
    }
}

// The logo's decoration grows in height between 2 and 3 s of the logo's own time, easing out;
// the holiday edition shows the second frame of the decoration.
TEST_F(TitleScreens, LogoDecorationGrowsInAndFollowsTheEdition) {
    const struct {
        double time;
        float scale;
    } cases[] = {{0.0, 0.0f}, {1.99, 0.0f}, {2.0, 0.0f}, {2.5, 0.75f}, {2.9, 0.99f}, {3.0, 1.0f}, {60.0, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Logo::decorationScale(c.time), c.scale, 1e-5f) << c.time;

    for (bool holiday : {false, true}) {
        SCOPED_TRACE(holiday);
        qel->bHoliday = holiday;
        Logo logo(true);
        EXPECT_EQ(logo.logoPart.pSkin, skin("logo:0"));
        EXPECT_EQ(logo.decoration.pSkin, skin(holiday ? "logoVava:1" : "logoVava:0"));
        EXPECT_FLOAT_EQ(logo.decoration.position.y, -180.0f);
        logo.fadeIn = 1.0;
        logo.tick(0.0, 0.5);
        EXPECT_EQ(logo.decoration.scale.y, 0.0f);
        EXPECT_EQ(logo.logoPart.color.a, logo.color.a);
        EXPECT_EQ(logo.decoration.color.a, logo.color.a);
        EXPECT_LT(logo.color.a, 255);
        for (int i = 0; i < 4; ++i)
            logo.tick(0.0, 0.5);
        EXPECT_FLOAT_EQ(logo.decoration.scale.y, 0.75f);
        logo.tick(0.0, 0.5);
        EXPECT_FLOAT_EQ(logo.decoration.scale.y, 1.0f);
        // The parts follow the logo's place and scale.
        logo.position = V3(10.0f, 20.0f, 0.0f);
        logo.setScaleXY(0.5f);
        V3 at = logo.decoration.local2world(V3(0.0f, 0.0f, 0.0f));
        EXPECT_NEAR(at.x, 10.0f, 1e-3f);
        EXPECT_NEAR(at.y, 20.0f - 90.0f, 1e-3f);
    }
    qel->bHoliday = false;
}

} // namespace
