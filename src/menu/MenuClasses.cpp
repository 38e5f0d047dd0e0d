#include "menu/MenuClasses.h"

#include "app/Global.h"
#include "menu/ContextManager.h"
#include "menu/items/GUIthemeMinimal.h"
#include "menu/items/GUIthemeStandard.h"
#include "menu/Percentage.h"
#include "menu/screens/ContextAutoConfigure.h"
#include "menu/screens/ContextGameLogo.h"
#include "menu/screens/ContextLanguageSelect.h"
#include "menu/screens/ContextPost.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/ContextWrenLogo.h"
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
    // The menu layers and the title screens: the background and foreground layers after the
    // themes, and the intro beneath the maker's splash, so the splash shows first.
    Global::startupHooks.createLayers = [](Global* application) {
        application->contextPre = new ContextPre();
        application->contextPost = new ContextPost();
    };
    Global::screenStackHooks.destroyContextPre = [](ContextPre* layer) { delete layer; };
    Global::screenStackHooks.destroyContextPost = [](ContextPost* layer) { delete layer; };
    Global::startupHooks.pushLogoScreens = [](Global* application) {
        application->push(new ContextGameLogo());
        application->push(new ContextWrenLogo());
    };
}
