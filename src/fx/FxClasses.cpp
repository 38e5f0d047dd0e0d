/*
 * Hands the registry one class descriptor, that of ContextBlender.
 */
#include "fx/FxClasses.h"

#include "fx/ContextBlender.h"
#include "object/RuntimeClassManager.h"

void registerFxClasses() { RuntimeClassManager::getInstance()->registerClasses({ContextBlender::classDescriptor()}); }
