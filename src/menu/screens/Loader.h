#pragma once
// The loader screen: loads the load list one item per frame (loadStuff) under a progress bar
// showing the items done over the item count. With several languages and none chosen it pushes
// the language screen and stands still below it. After the last item it runs what it was given
// to run then (the rest of start-up, which pushes the first screens above it) and closes itself.
#include <functional>

#include "app/LoadingScreen.h"
#include "scene/Context.h"

class Percentage;

class Loader : public Context, public LoadingScreen {
public:
    explicit Loader(std::function<void()> whenLoaded);
    ~Loader() override;

    void tickContents(double time, double dt) override;
    void askForLanguage() override;
    void loadingFinished() override;

    // A child of the screen (which owns and ticks it).
    Percentage* progressBar = nullptr;
    int itemCount = 0;

private:
    std::function<void()> whenLoaded;
};
