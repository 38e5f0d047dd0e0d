/*
 * Counts the load list when constructed, then handles one item per tick and passes the finished
 * share to the progress bar.
 */
#include "app/Loader.h"

#include "app/Global.h"
#include "app/LoadStuff.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "object/Resources.h"
#include "render/Renderable.h"
#include "render/Texture.h"

Loader::Loader() {
    bDeleteWhenClosed = true;
    bEscapeCloses = false;
    bHideFps = true;
    clearColour = UColor(0, 0, 0, 255);
    if (qel->bDebugLock)
        bShowPointer = false;
    qelLog("Loader", "Loading resources...");
    // Needed before the first item runs, so this texture must already be registered by then.
    auto* texture = findResource<Texture>("gui-game-progressBar");
    QEL_ASSERT(Global::startupHooks.createProgressBar && Global::startupHooks.setProgress);
    progressBar = Global::startupHooks.createProgressBar(texture, 0, 1);
    add(progressBar);
    itemCount = loadStuff(true);
}

Loader::~Loader() {}

void Loader::tickContents(double time, double dt) {
    int done = loadStuff(false, this);
    // Item 5 of 20 gives 0.25; an empty list gives a full bar instead of a division by zero.
    Global::startupHooks.setProgress(progressBar, itemCount > 0 ? float(done) / float(itemCount) : 1.0f);
    Context::tickContents(time, dt);
}
