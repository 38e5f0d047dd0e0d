/*
 * Hands the descriptors of ContextManager and ContextAutoConfigure to the runtime class registry
 * in one call.
 */
#include "menu/MenuClasses.h"

#include "menu/ContextManager.h"
#include "menu/screens/ContextAutoConfigure.h"
#include "object/RuntimeClassManager.h"

void registerMenuClasses() {
    RuntimeClassManager::getInstance()->registerClasses(
        {ContextManager::classDescriptor(), ContextAutoConfigure::classDescriptor()});
}
