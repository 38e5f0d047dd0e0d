/*
 * Holds the one shared hook table, and creates screens from class descriptors, asserting that each
 * is a Context.
 */
#include "game/world/WorldHooks.h"

#include "engine/Log.h"
#include "object/QelBase.h"
#include "scene/Context.h"

WorldHooks worldHooks;

Context* createLevelScreen(RuntimeClass* c) {
    QEL_ASSERT(c!=NULL);
    QelBase* object = QelBase::createObject(c);
    QEL_ASSERT(object!=NULL && IS_KIND_OF(object, Context));
    return static_cast<Context*>(object);
}
