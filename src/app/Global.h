#pragma once
// The application object: one per program, created by the first frame right after the engine
// object (as the game's subclass) and deleted at shutdown before it. It owns the player's
// settings and high scores and the profiles, the screen stack, the menu layers and themes, and
// the root object under which every loaded resource lives, and keeps the web page to open once
// the program has ended. Its destructor takes them down in an order that lets each go while
// what it shows still exists: layers, themes, the stack with its screens, then the resources;
// the two player files are written last.
#include <memory>

#include "app/HSTdata.h"
#include "app/ProfileData.h"
#include "engine/UString.h"

class Context;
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

    // The application's own start-up, on the first frame before the loader: the class registry
    // in order, the root object, the main archive and the textures of the progress bar and the
    // mouse pointer. The launcher, which links the libraries above this one, then makes the
    // screen stack and pushes the loader, and once loading is done the menus and the first
    // screens.
    void initPreLoader();
    // Registers the classes of the libraries above the hub (the hub has registered its own and
    // those below it), each through its library's registration function; initPreLoader calls it
    // once before the registry is sorted. Calling it again changes nothing.
    virtual void registerClasses() {}

    // Pushes a screen on the stack (Context::push).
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
    // The member of the font registered under the name ("fontTiny" ... "fontLarge"); null for
    // any other name.
    FontQuad** fontMember(const UString& name);
    // Owned: the screen stack and the menu background and foreground layers, made by the menu
    // library above this one and held as the screens they are (ContextManager::ofApplication
    // and ContextPre::ofApplication give them back typed); and the two themes, whose shared
    // owners delete them as what they were made as.
    Context* contextManager = nullptr;
    Context* contextPre = nullptr;
    Context* contextPost = nullptr;
    std::shared_ptr<GUIthemeStandard> themeStandard;
    std::shared_ptr<GUIthemeMinimal> themeMinimal;
    // A plain object that every loaded resource joins as a child; deleting it deletes them.
    QelBase* rootObject = nullptr;
    // A web page to show in the browser after the program has ended; empty for none.
    UString exitURL;

    // What the player must be told about player files (and the engine's configuration) refused
    // at the start (which is gone and where the damaged file is kept), once: the first call
    // gives the text, empty when nothing was refused, and every later call gives an empty text.
    UString takePlayerFilesNotice();

private:
    bool bPlayerFilesNoticeTaken = false;
};

// The program's application object; set by the first frame, cleared at shutdown.
inline Global* global = nullptr;

// The player's effects detail; without an application object effects are off.
inline int effectsDetail() { return global ? global->hst.detail : 0; }

// The current player's name; empty without an application object.
inline UString currentPlayerName() {
    if (!global)
        return UString();
    const ProfileData& profiles = global->profileData;
    return UString(profiles.profiles[profiles.currentProfile].name);
}
