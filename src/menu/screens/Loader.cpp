/*
 * Drives the load list from a screen's ticks: the constructor asks loadStuff for the total, and
 * each tick calls it again with this object as the receiver of its callbacks.
 */
#include "menu/screens/Loader.h"

#include <utility>

#include "app/Global.h"
#include "app/LoadStuff.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "menu/Percentage.h"
#include "menu/screens/ContextLanguageSelect.h"
#include "object/Resources.h"
#include "render/Texture.h"

Loader::Loader(std::function<void()> whenLoaded) : whenLoaded(std::move(whenLoaded)) {
    bDeleteWhenClosed = true;
    bEscapeCloses = false;
    bHideFps = true;
    clearColour = UColor(0, 0, 0, 255);
    if (qel->bDebugLock)
        bShowPointer = false;
    qelLog("Loader", "Loading resources...");
    progressBar = new Percentage(findResource<Texture>("gui-game-progressBar"), 0, 1);
    add(progressBar);
    itemCount = loadStuff(true);
}

Loader::~Loader() {}

void Loader::tickContents(double time, double dt) {
    int done = loadStuff(false, this);
    // With 3 of 12 items done the bar shows 0.25. An empty list shows a full bar instead of
    // dividing by zero.
    progressBar->setValue(itemCount > 0 ? float(done) / float(itemCount) : 1.0f);
    Context::tickContents(time, dt);
}

void Loader::askForLanguage() { global->push(new ContextLanguageSelect()); }

void Loader::loadingFinished() {
    // Calling an empty std::function would throw, so a loader given nothing to run just closes.
    if (whenLoaded)
        whenLoaded();
    bCloseRequested = true;
}
