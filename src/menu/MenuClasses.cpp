#include "menu/MenuClasses.h"

#include "app/Global.h"
#include "menu/ContextManager.h"
#include "menu/items/GUIthemeMinimal.h"
#include "menu/items/GUIthemeStandard.h"
#include "menu/Percentage.h"
#include "menu/screens/ContextAutoConfigure.h"
#include "menu/screens/ContextLanguageSelect.h"
#include "object/RuntimeClassManager.h"

void registerMenuClasses() {
    RuntimeClassManager::getInstance()->registerClasses(
        {ContextManager::classDescriptor(), ContextAutoConfigure::classDescriptor()});
    // The application object makes its screen stack through these (the menu framework sits
    // above it).
    Global::screenStackHooks.create = []() { return new ContextManager(); };
    Global::screenStackHooks.push = [](ContextManager* stack, Context* context) { stack->push(context); };
    Global::screenStackHooks.destroy = [](ContextManager* stack) { delete stack; };
    // The themes have no class descriptor; the application object owns them and deletes them
    // through these.
    Global::screenStackHooks.destroyThemeStandard = [](GUIthemeStandard* theme) { delete theme; };
    Global::screenStackHooks.destroyThemeMinimal = [](GUIthemeMinimal* theme) { delete theme; };
    // The loader's progress bar and language screen, and the last screen of start-up.
    Global::startupHooks.createProgressBar = [](Texture* texture, int frameIndex, int fillIndex) -> Renderable* {
        return new Percentage(texture, frameIndex, fillIndex);
    };
    Global::startupHooks.setProgress = [](Renderable* bar, float value) {
        static_cast<Percentage*>(bar)->setValue(value);
    };
    Global::startupHooks.createLanguageSelect = []() -> Context* { return new ContextLanguageSelect(); };
    Global::startupHooks.createAutoConfigure = []() -> Context* { return new ContextAutoConfigure(); };
    // The two GUI themes, made once the loader has made the fonts and frames they use.
    Global::startupHooks.createThemes = [](Global* application) {
        application->themeStandard = new GUIthemeStandard();
        application->themeMinimal = new GUIthemeMinimal();
    };
}
