/*
 * Plays a timeline driven by the screen's own time. Each tick compares fixed event times with the
 * span the tick covered and adds the texts and logo that fall due, each carrying its own duration
 * and fades. Between the title events it also switches the blur of the shared background off and
 * on again. Once the time is past the end, the screen asks to be closed.
 */
#include "menu/screens/ContextGameLogo.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "menu/screens/ContextPost.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/Logo.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/RenderableText.h"

namespace {
// Whether an event at T falls into the tick that moved the time from t - dt to t.
bool due(double t, double dt, double T) { return t >= T && t - dt < T; }

RenderableText* timedText(float x, float y, Language::StringsEnum id, FontQuad* font, UColor colour, int flags,
                          double duration, double fadeIn, double fadeOut) {
    RenderableText* text = new RenderableText(x, y, 0.0f, qelText(id), font, colour);
    text->bShadow = false;
    text->flags = flags;
    text->duration = duration;
    text->fadeIn = fadeIn;
    text->fadeOut = fadeOut;
    return text;
}

// Centred and raised by one font height.
constexpr int TITLE_FLAGS = FONT_CENTER | FONT_BOTTOM;
// Centred and raised by half a font height.
constexpr int STORY_FLAGS = FONT_CENTER | FONT_VCENTER;
} // namespace

ContextGameLogo::ContextGameLogo() {
    bDeleteWhenClosed = true;
    bFireCloses = true;
    bShowPointer = false;
    // Both layers are the shared ones held by global; they are not created here.
    pPre = global->contextPre;
    pPost = global->contextPost;
}

ContextGameLogo::~ContextGameLogo() {}

// Current and target are set to the same value, so the fader has no distance left to travel.
// Without a context manager or fader the step is left out.
void ContextGameLogo::onActivate(bool firstTime) {
    Context::onActivate(firstTime);
    ContextManager* stack = ContextManager::ofApplication();
    if (RadialFader* fader = stack ? stack->fader : nullptr) {
        fader->current = 1.0f;
        fader->target = 1.0f;
    }
}

void ContextGameLogo::addStoryLine(const UString& text, float y, double lineDuration, double delay) {
    RenderableText* line =
        new RenderableText(0.0f, y, 0.0f, text, global->fontMediumOutline, UColor(255, 128, 255, 255));
    line->flags = STORY_FLAGS;
    line->bShadow = false;
    line->delay = delay;
    line->duration = lineDuration;
    line->fadeIn = 0.5;
    line->fadeOut = 0.5;
    add(line);
}

void ContextGameLogo::tickContents(double t, double dt) {
    const UColor pink(252, 183, 250, 255);
    // An event fires in one tick only, as long as time advances by dt: at t = 2.01 with dt = 0.02
    // the span began at 1.99, so 2.0 is inside, and the next span starts at 2.01. A long frame
    // still fires every event it passes over.
    if (due(t, dt, 2.0)) {
        add(timedText(0.0f, 0.0f, Language::WRENFOLDSTUDIOS, global->fontLarge, pink, TITLE_FLAGS, 3.0, 0.5, 0.5));
        RenderableText* presents =
            timedText(0.0f, -5.0f, Language::PRESENTS, global->fontLarge, pink, FONT_CENTER, 3.0, 0.5, 0.5);
        presents->setScaleXY(0.5f);
        add(presents);
    }
    // The background is sharp from 6 s until 17 s, around the logo that is added at 9 s and lasts
    // 10 s with its fades.
    if (due(t, dt, 6.0) && global->contextPre)
        ContextPre::ofApplication()->bBlurred = false;
    if (due(t, dt, 9.0)) {
        Logo* logo = new Logo(true);
        logo->position = V3(0.0f, 40.0f, 0.0f);
        logo->duration = 10.0;
        logo->fadeIn = 1.0;
        logo->fadeOut = 1.0;
        logo->updateVisuals();
        add(logo);
        // Ten units above the lower edge: a view 600 high gives 10 - 300 = -290.
        float y = 10.0f - static_cast<float>(qel->graphics->fovHeight / 2);
        add(timedText(0.0f, y, Language::COPYRIGHT, global->fontSmallOutline, UColor(252, 142, 249, 255), TITLE_FLAGS,
                      4.0, 1.0, 0.5));
    }
    if (due(t, dt, 17.0) && global->contextPre)
        ContextPre::ofApplication()->bBlurred = true;

    // Each group of story lines: the lines come one after another at 4-second steps and go
    // together 12 seconds after the group starts.
    struct Line {
        double T;
        Language::StringsEnum id;
        float y;
        double duration;
        double delay;
    };
    // Within a group, delay plus duration is the same for each line, which makes them end
    // together: 0 + 12, 4 + 8 and 8 + 4. The group at 19 s is thus gone at 31 s, before the next
    // starts at 32 s. Keep that sum when changing a delay. The last line ends at 85 s, inside the
    // intro's length.
    static const Line story[] = {
        {19.0, Language::INTRO11, 30.0f, 12.0, 0.0}, {19.0, Language::INTRO12, 0.0f, 8.0, 4.0},
        {19.0, Language::INTRO13, -30.0f, 4.0, 8.0}, {32.0, Language::INTRO21, 0.0f, 4.0, 0.0},
        {37.0, Language::INTRO31, 45.0f, 12.0, 0.0}, {37.0, Language::INTRO32, 15.0f, 8.0, 4.0},
        {37.0, Language::INTRO33, -15.0f, 4.0, 8.0}, {50.0, Language::INTRO41, 0.0f, 4.0, 0.0},
        {55.0, Language::INTRO51, 45.0f, 12.0, 0.0}, {55.0, Language::INTRO52, 15.0f, 8.0, 4.0},
        {55.0, Language::INTRO53, -15.0f, 4.0, 8.0}, {68.0, Language::INTRO61, 45.0f, 12.0, 0.0},
        {68.0, Language::INTRO62, 15.0f, 8.0, 4.0},  {68.0, Language::INTRO63, -15.0f, 4.0, 8.0},
        {81.0, Language::INTRO71, 0.0f, 4.0, 0.0},
    };
    // The table holds ids rather than texts, so each string is looked up when its line is due.
    for (const Line& line : story)
        if (due(t, dt, line.T))
            addStoryLine(qelText(line.id), line.y, line.duration, line.delay);

    if (t > LENGTH)
        bCloseRequested = true;
    // Called last, so whatever was added above is already a child when the base class handles this
    // tick.
    Context::tickContents(t, dt);
}
