#include "menu/MenuClasses.h"

#include "app/Global.h"
#include "menu/ContextManager.h"
#include "menu/items/GUIthemeMinimal.h"
#include "menu/items/GUIthemeStandard.h"
#include "object/RuntimeClassManager.h"

void registerMenuClasses() {
    RuntimeClassManager::getInstance()->registerClasses({ContextManager::classDescriptor()});
    // The application object makes its screen stack through these (the menu framework sits
    // above it).
    Global::screenStackHooks.create = []() { return new ContextManager(); };
    Global::screenStackHooks.push = [](ContextManager* stack, Context* context) { stack->push(context); };
    Global::screenStackHooks.destroy = [](ContextManager* stack) { delete stack; };
    // The themes have no class descriptor; the application object owns them and deletes them
    // through these.
    Global::screenStackHooks.destroyThemeStandard = [](GUIthemeStandard* theme) { delete theme; };
    Global::screenStackHooks.destroyThemeMinimal = [](GUIthemeMinimal* theme) { delete theme; };
}
