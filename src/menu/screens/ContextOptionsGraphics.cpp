/*
 * Places the items around the quarter points of the view width and gives each one the address of
 * its settings field. Changes therefore reach the shared settings at once, while the engine hears
 * of them only through applySettings, which onDeactivate calls on closing.
 */
#include "menu/screens/ContextOptionsGraphics.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "language/Language.h"
#include "menu/items/MenuBool.h"
#include "menu/items/MenuEnum.h"
#include "menu/items/MenuGroup.h"
#include "menu/items/MenuInt.h"
#include "menu/screens/OptionsPage.h"

ContextOptionsGraphics::ContextOptionsGraphics() {
    OptionsPage::begin(this, Language::GRAPHICS);
    HSTdata& hst = global->hst;
    // A quarter of the view, rounded down: a width of 800 gives 200, so detail sits at x = -200,
    // the frame at 200 and the video mode at 280.
    const float q = static_cast<float>(OptionsPage::viewWidth() / 4);

    auto* detail = new MenuEnum(-q, 0.0f, 0.0f, qelText(Language::DETAIL), qelText(Language::DETAILHINT), &hst.detail,
                                0, 1, Language::ENUMDETAIL0);
    add(detail);
    detail->captionLocation = 8;

    add(new MenuGroup(q, 0.0f, 0.0f, qelText(Language::ADVANCEDOPTIONS), 384.0f, 384.0f, false));

    // The smallest video mode is a debugging aid: offered only while the debug lock is open.
    const int32_t lowestMode = qel->bDebugLock ? 1 : 0;
    // The selectable modes are 1 to 3 with the debug lock on and 0 to 3 with it off.
    auto* videoMode =
        new MenuEnum(q + 80.0f, 110.0f, 0.0f, qelText(Language::VIDEOMODE), qelText(Language::VIDEOMODEHINT),
                     &hst.videoMode, lowestMode, 3, Language::ENUMVIDEOMODES0);
    add(videoMode);
    videoMode->setWidth(160);
    auto* maximumFps = new MenuInt(q + 80.0f, 60.0f, 0.0f, qelText(Language::MAXIMUMFPS),
                                   qelText(Language::MAXIMUMFPSHINT), &hst.maximumFps, 25, 125, 5);
    add(maximumFps);
    maximumFps->setWidth(160);

    add(new MenuBool(q + 25.0f, 10.0f, 0.0f, qelText(Language::FULLSCREEN), qelText(Language::FULLSCREENHINT),
                     &hst.bFullScreen));
    add(new MenuBool(q + 25.0f, -40.0f, 0.0f, qelText(Language::VSYNC), qelText(Language::VSYNCHINT), &hst.bVSync));
    add(new MenuBool(q + 25.0f, -90.0f, 0.0f, qelText(Language::BILINEARFILTER), qelText(Language::BILINEARFILTERHINT),
                     &hst.bBilinearFilter));
    add(new MenuBool(q + 25.0f, -140.0f, 0.0f, qelText(Language::SHOWFPS), qelText(Language::SHOWFPSHINT),
                     &hst.bShowFps));
    OptionsPage::addCloseButton(this, Language::BACK);
}

ContextOptionsGraphics::~ContextOptionsGraphics() {}

void ContextOptionsGraphics::onDeactivate(bool closing) {
    Context::onDeactivate(closing);
    // Applying once at the end means that stepping from mode 1 through 2 to 3 hands the engine
    // only mode 3.
    if (closing)
        global->applySettings();
}
