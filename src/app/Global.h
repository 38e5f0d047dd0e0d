#pragma once
// The application object: one per program, created by the first frame right after the engine
// object (as the game's subclass) and deleted at shutdown before it. It owns the screen stack
// and keeps the web page to open once the program has ended.
#include "engine/UString.h"

class Context;
class ContextManager;
class FontQuad;
class QelBase;

class Global {
public:
    Global();
    virtual ~Global();

    // The game pushes its first screens (its main menu) on the screen stack.
    virtual void pushFirstContexts() = 0;

    // Start-up before loading, on the first frame: the class registry in order, the root
    // object, the main archive, the screen stack and the first screens.
    void initPreLoader();
    // Registers the classes of the libraries above the hub (the hub has registered its own and
    // those below it), each through its library's registration function; initPreLoader calls it
    // once before the registry is sorted. Calling it again changes nothing.
    virtual void registerClasses() {}
    // Start-up after loading: the first screens through pushFirstContexts.
    void initPostLoader();

    // Pushes a screen on the stack.
    void push(Context* context);

    // The six fonts: null until loaded; registered as resources under the same names and owned
    // by the root object like every other resource.
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontSmallOutline = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontMediumOutline = nullptr;
    FontQuad* fontLarge = nullptr;
    ContextManager* contextManager = nullptr;
    // A plain object that every loaded resource joins as a child; deleting it deletes them.
    QelBase* rootObject = nullptr;
    // A web page to show in the browser after the program has ended; empty for none.
    UString exitURL;

    // The screen stack belongs to the menu framework, a library above this one; its
    // registration function (registerMenuClasses) fills in how a stack is made, fed and deleted.
    struct ScreenStackHooks {
        ContextManager* (*create)() = nullptr;
        void (*push)(ContextManager* stack, Context* context) = nullptr;
        void (*destroy)(ContextManager* stack) = nullptr;
    };
    static ScreenStackHooks screenStackHooks;
};

// The program's application object; set by the first frame, cleared at shutdown.
inline Global* global = nullptr;
