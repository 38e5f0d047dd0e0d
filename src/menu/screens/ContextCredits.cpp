#include "menu/screens/ContextCredits.h"

#include "app/Global.h"
#include "engine/Config.h"
#include "engine/DisplayInfo.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/ContextScroller.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

namespace {
// Long enough for the last name of the roll to have passed the top.
const double CREDITS_DURATION = 124.0;
} // namespace

ContextCredits::ContextCredits() {
    bDeleteWhenClosed = true;
    // Over the menus' background picture.
    pPre = global->contextPre;
    bFireCloses = true;
    duration = CREDITS_DURATION;

    DisplayInfo display = getDisplayInfo();
    const int halfWidth = static_cast<int>(display.fovWidth) / 2;
    const int halfHeight = static_cast<int>(display.fovHeight) / 2;
    RenderableText* label =
        new RenderableText(static_cast<float>(halfWidth - 4), static_cast<float>(-halfHeight + 2), 0.0f,
                           formatString("%s v%s", Config::getEditionName(), Config::getVersion()),
                           findResource<FontQuad>("fontTiny"), UColor(0, 0, 0, 255));
    // Right-aligned and raised by its height: its bottom-right corner at the point.
    label->flags = FONT_RIGHT | FONT_BOTTOM;
    label->bShadow = false;
    add(label);

    scroller = new ContextScroller();
    scroller->fillCredits();
    add(scroller);
}

ContextCredits::~ContextCredits() {}
