/*
 * Plays a timetable against the screen's clock. Each frame tickContents compares the clock with
 * the moments in LINES and with two single moments, and acts on those just passed. Lines and
 * credits become children that run on their own timing, so nothing here records what has been
 * shown. onActivate sets the starting state, with the fader closed and the background blurred.
 */
#include "game/screens/ContextWin.h"

#include "app/Global.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "menu/screens/ContextPost.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/ContextScroller.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

namespace {

// When the background turns sharp again.
const double SHARPEN_TIME = 3.0;

// A line is created at `at`, waits `delay` and then runs for `duration`. WIN32 is made at 15,
// starts at 19 and ends at 27, like WIN31 (15 + 12) and WIN33 (23 + 4). Lines of a group end
// together only while delay + duration is the same for each.
struct TimedLine {
    double at;
    Language::StringsEnum text;
    float y;
    double duration;
    double delay;
    bool bLarge;
};

// Each group's lines appear 4 s apart and vanish together.
const TimedLine LINES[] = {
    {5.0, Language::WIN11, 0.0f, 4.0, 0.0, true},      {10.0, Language::WIN21, 0.0f, 4.0, 0.0, false},
    {15.0, Language::WIN31, 30.0f, 12.0, 0.0, false},  {15.0, Language::WIN32, 0.0f, 8.0, 4.0, false},
    {15.0, Language::WIN33, -30.0f, 4.0, 8.0, false},  {28.0, Language::WIN41, 0.0f, 4.0, 0.0, false},
    {33.0, Language::WIN51, 60.0f, 20.0, 0.0, false},  {33.0, Language::WIN52, 30.0f, 16.0, 4.0, false},
    {33.0, Language::WIN53, 0.0f, 12.0, 8.0, false},   {33.0, Language::WIN54, -30.0f, 8.0, 12.0, false},
    {33.0, Language::WIN55, -60.0f, 4.0, 16.0, false}, {54.0, Language::WIN61, 15.0f, 8.0, 0.0, false},
    {54.0, Language::WIN62, -15.0f, 4.0, 4.0, false},  {63.0, Language::WIN71, 30.0f, 12.0, 0.0, false},
    {63.0, Language::WIN72, 0.0f, 8.0, 4.0, false},    {63.0, Language::WIN73, -30.0f, 4.0, 8.0, false},
};

void addEmptyLines(ContextScroller* scroller, int count) {
    for (int i = 0; i < count; ++i)
        scroller->addLine("", "");
}

} // namespace

ContextWin::ContextWin() {
    bDeleteWhenClosed = true;
    bFireCloses = true;
    bShowPointer = false;
    pPre = global->contextPre;
    pPost = global->contextPost;
}

ContextWin::~ContextWin() {}

void ContextWin::onActivate(bool) {
    // The stack opens the iris over a new top screen, so the roll starts from black.
    ContextManager::ofApplication()->fader->current = 1.0f;
    ContextPre::ofApplication()->bBlurred = true;
    ContextPre::ofApplication()->blend = 1.0f;
}

void ContextWin::tickContents(double now, double dt) {
    // An event fires in the one frame whose step reaches its moment.
    auto reached = [&](double at) { return now >= at && now - dt < at; };

    // With dt 0.02 a step from 2.99 to 3.01 fires this, and the next step does not, because its
    // start is already past 3.0.
    if (reached(SHARPEN_TIME))
        ContextPre::ofApplication()->bBlurred = false;
    for (const TimedLine& line : LINES)
        if (reached(line.at))
            addTimedText(qelText(line.text), line.y, line.duration, line.delay, line.bLarge);
    if (reached(CREDITS_TIME)) {
        ContextScroller* scroller = new ContextScroller();
        scroller->fillCredits();
        addEmptyLines(scroller, 5);
        scroller->addTitle(qelText(Language::THEEND));
        const Language::StringsEnum closing[] = {Language::WIN81, Language::WIN82, Language::WIN83, Language::WIN84};
        for (Language::StringsEnum text : closing) {
            // Each closing line takes eleven rows with its gap, so the four add 44 rows after the
            // title.
            addEmptyLines(scroller, 10);
            scroller->addLine(qelText(text), "");
        }
        add(scroller);
    }
    // Runs after the additions, so children made in this frame are already in place when the base
    // class ticks.
    Context::tickContents(now, dt);
}

// The line deletes itself at its end, so a caller must not use the returned pointer after delay +
// duration.
RenderableText* ContextWin::addTimedText(const UString& text, float y, double duration, double delay, bool bLarge) {
    FontQuad* font = findResource<FontQuad>(bLarge ? "fontLarge" : "fontMediumOutline");
    RenderableText* line = new RenderableText(0.0f, y, 0.0f, text, font, UColor(255, 128, 255, 255));
    line->flags = FONT_CENTER | FONT_VCENTER;
    line->bShadow = false;
    line->delay = delay;
    line->duration = duration;
    line->fadeIn = 0.5;
    line->fadeOut = 0.5;
    line->bDeleteAtEnd = true;
    add(line);
    return line;
}
