#pragma once
// What the load list needs of the screen that runs it, which belongs to the menus above this
// library: to ask the player for the language, and to hear that the last item has run.
class LoadingScreen {
public:
    virtual ~LoadingScreen() = default;
    // Several languages and none chosen yet: the player is asked over the loader, which stands
    // still until a language is chosen.
    virtual void askForLanguage() = 0;
    // The last item has run (the language is set): the rest of start-up follows and the loader
    // closes.
    virtual void loadingFinished() = 0;
};
