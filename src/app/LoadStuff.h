#pragma once
// The loader's list: every resource the program uses, loaded one item per call so that each
// frame stays short. The items come from the game's load list (app/LoadList.inc, made from
// data/manifest.txt). Which items run depends on the static configuration: with several
// languages the code-page items are left out, with one language whose code page is not empty
// the code-page sheets are loaded from the code page's own archive.
#include <optional>

#include "engine/UString.h"

class LoadingScreen;
class QelBase;
class Texture;

// Registers a loaded resource: a child of the application object's root object (which owns
// it from then on) under the name in the resource manager.
void registerResource(const UString& name, QelBase* object);
// The same for a texture, and each of its skins as "name:<index>".
void registerResourceFrames(const UString& name, Texture* texture);

// Counting: the number of items of this configuration; nothing is loaded, mounted, logged or
// pushed. Otherwise: handles the item after the last one handled and returns its number; once
// the last item (which tells loader, when given, that loading has finished) has been handled, a
// call changes nothing and returns that number. With several languages and none chosen, the
// language item asks loader for one.
int loadStuff(bool counting, LoadingScreen* loader = nullptr);

struct LoadStuffState {
    // The number of the last item handled; the program has one loader, so it is never reset.
    int itemsDone = 0;
    // Set, it replaces the code page of the single language (the language's LANGUAGECODEPAGE
    // text, empty in this build), so that the code-page items can run.
    std::optional<UString> codePage;
};
inline LoadStuffState loadStuffState;
