#include "app/Global.h"

#include "engine/Config.h"
#include "engine/FileManager.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "object/QelBase.h"
#include "object/RuntimeClassManager.h"

Global::ScreenStackHooks Global::screenStackHooks;

Global::Global() {}

Global::~Global() {
    // Screens go before the resources they show, and the player files are written last.
    if (contextManager && screenStackHooks.destroy)
        screenStackHooks.destroy(contextManager);
    contextManager = nullptr;
    delete rootObject;
    rootObject = nullptr;
}

void Global::initPreLoader() {
    // The classes of the libraries above the hub join those the hub registered; then the
    // registry is sorted once, before any packet is built: a class's place in the order is its
    // number on the wire.
    registerClasses();
    RuntimeClassManager::getInstance()->startUp();
    rootObject = new QelBase();
    // From here on every data file comes out of the archives; the main archive goes first.
    QEL_ASSERT(qel && qel->fileManager);
    qel->fileManager->useWad(Config::getWADfile());
    QEL_ASSERT(screenStackHooks.create);
    contextManager = screenStackHooks.create();
    // Until the loader screen exists, start-up goes straight on to its second half.
    initPostLoader();
}

void Global::initPostLoader() {
    pushFirstContexts();
    qelLog("initPostLoader", "Global initialization complete at t=%.3lf sec.",
           qel && qel->timeKeeper ? qel->timeKeeper->getTime() : 0.0);
}

void Global::push(Context* context) {
    QEL_ASSERT(contextManager && screenStackHooks.push);
    screenStackHooks.push(contextManager, context);
}
