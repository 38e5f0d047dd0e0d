#pragma once
// The program's start-up around the application object, which sits below the libraries whose
// objects start-up makes: the menus' screen stack, loader, themes, layers and title screens,
// the game's first screens and the online crash report.
class Global;

// The first frame's start-up: the application object's own (Global::initPreLoader), then the
// screen stack with the loader on it, which runs initPostLoader after its last item.
void initPreLoader(Global& application);
// After loading: the two themes (which use the loaded fonts and frames) and the menu layers,
// then the screens from the bottom up: the game's first screens, the logo screens (the intro
// beneath the maker's splash, so the splash shows first), the crash-report screen when an
// earlier run crashed, and the auto-configuration screen on top.
void initPostLoader(Global& application);
