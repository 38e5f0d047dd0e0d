#pragma once
// The application object: one per program, created by the first frame right after the engine
// object (as the game's subclass) and deleted at shutdown before it. It owns the player's
// settings and high scores and the profiles, the screen stack, the menu layers and themes, and
// the root object under which every loaded resource lives, and keeps the web page to open once
// the program has ended. Its destructor takes them down in an order that lets each go while
// what it shows still exists: layers, themes, the stack with its screens, then the resources;
// the two player files are written last.
#include "app/HSTdata.h"
#include "app/ProfileData.h"
#include "engine/UString.h"

class Context;
class ContextManager;
class Renderable;
class Texture;
class ContextPre;
class ContextPost;
class FontQuad;
class GUIthemeStandard;
class GUIthemeMinimal;
class QelBase;

class Global {
public:
    Global();
    virtual ~Global();

    // The game pushes its first screens (its main menu) on the screen stack.
    virtual void pushFirstContexts() = 0;

    // Start-up before loading, on the first frame: the class registry in order, the root
    // object, the main archive, the progress bar's and the mouse pointer's textures, the screen
    // stack and the loader screen on it.
    void initPreLoader();
    // Registers the classes of the libraries above the hub (the hub has registered its own and
    // those below it), each through its library's registration function; initPreLoader calls it
    // once before the registry is sorted. Calling it again changes nothing.
    virtual void registerClasses() {}
    // Start-up after loading, run by the loader's last item: the themes and menu layers, then
    // the screens from the bottom up: the game's first screens (pushFirstContexts), the logo
    // screens, the crash-report screen when an earlier run crashed, the auto-configuration
    // screen.
    void initPostLoader();

    // Pushes a screen on the stack.
    void push(Context* context);

    // Pushes the player's options of hst into the engine: the frame limiter's period, the
    // audio rate (used from the next start of the audio device) and the two volumes, the video
    // mode and the detail effects. Subsystems the engine has not started are left out.
    void applySettings();

    // The score screens' number formats: tenths of a percent ("87.5%"), seconds as minutes and
    // seconds ("01:15"), and whole numbers with the language's thousands separator ("1,000").
    static UString formatPercent(int perMille);
    static UString formatTime(double seconds);
    static UString formatNumber(int value);

    // The settings and high-score block, loaded by its constructor and saved by its
    // destructor; the profiles likewise. Declared first, they are destroyed last, after the
    // screens and resources: the two player files are written at the very end.
    HSTdata hst;
    ProfileData profileData;

    // The six fonts; made by the loader, registered as resources and owned by rootObject.
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontSmallOutline = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontMediumOutline = nullptr;
    FontQuad* fontLarge = nullptr;
    // Owned: the screen stack, the menu background and foreground layers and the two themes.
    ContextManager* contextManager = nullptr;
    ContextPre* contextPre = nullptr;
    ContextPost* contextPost = nullptr;
    GUIthemeStandard* themeStandard = nullptr;
    GUIthemeMinimal* themeMinimal = nullptr;
    // A plain object that every loaded resource joins as a child; deleting it deletes them.
    QelBase* rootObject = nullptr;
    // A web page to show in the browser after the program has ended; empty for none.
    UString exitURL;

    // What the player must be told about player files refused at the start (which is gone and
    // where the damaged file is kept), once: the first call gives the text, empty when nothing
    // was refused, and every later call gives an empty text.
    UString takePlayerFilesNotice();

    // The screen stack, the layers and the themes belong to the menu framework, a library
    // above this one; its registration function (registerMenuClasses) fills in how a stack is
    // made, fed and deleted, and how each of the other owned menu objects is deleted. A member
    // that is set always has its hook: whoever makes the object fills the hook first.
    struct ScreenStackHooks {
        ContextManager* (*create)() = nullptr;
        void (*push)(ContextManager* stack, Context* context) = nullptr;
        void (*destroy)(ContextManager* stack) = nullptr;
        void (*destroyContextPre)(ContextPre* layer) = nullptr;
        void (*destroyContextPost)(ContextPost* layer) = nullptr;
        void (*destroyThemeStandard)(GUIthemeStandard* theme) = nullptr;
        void (*destroyThemeMinimal)(GUIthemeMinimal* theme) = nullptr;
    };
    static ScreenStackHooks screenStackHooks;

    // What start-up makes of the libraries above this one, filled by their registration
    // functions: the loader's progress bar and the language screen (menu), the themes, layers
    // and logo screens (menu, by the issues that build them), the crash-report screen (online)
    // and the auto-configuration screen (menu). initPostLoader leaves out a step whose hook is
    // unset; the loader needs its progress bar and, with several languages, the language screen.
    struct StartupHooks {
        Renderable* (*createProgressBar)(Texture* texture, int frameIndex, int fillIndex) = nullptr;
        void (*setProgress)(Renderable* bar, float value) = nullptr;
        Context* (*createLanguageSelect)() = nullptr;
        void (*createThemes)(Global* global) = nullptr;
        void (*createLayers)(Global* global) = nullptr;
        void (*pushLogoScreens)(Global* global) = nullptr;
        bool (*crashLogExists)() = nullptr;
        Context* (*createErrorReport)() = nullptr;
        Context* (*createAutoConfigure)() = nullptr;
    };
    static StartupHooks startupHooks;

private:
    bool bPlayerFilesNoticeTaken = false;
};

// The program's application object; set by the first frame, cleared at shutdown.
inline Global* global = nullptr;
