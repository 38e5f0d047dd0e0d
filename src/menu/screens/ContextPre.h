#pragma once
// The menus' background layer: the title picture, which cross-fades between a sharp and a
// blurred version, with holiday lights that blink once a second over the sharp one. It is not on
// the screen stack: screens show it through their background hook, whose tick and draw drive it,
// so it animates only while such a screen is on top. A full cross-fade takes 2 seconds.
#include "scene/Context.h"

class Renderable;
class Texture;

class ContextPre : public Context {
public:
    ContextPre();
    ~ContextPre() override;

    // The application object's background layer (which it holds as a screen), or null before
    // start-up has made it.
    static ContextPre* ofApplication();

    // After the children: the cross-fade towards bBlurred and the lights' frame.
    void tickContents(double time, double dt) override;

    // The wanted picture: true blurred, false sharp; the layer fades towards it.
    bool bBlurred = true;
    // In the order they draw: the blurred picture lies over the lights and the sharp picture.
    Renderable* picture = nullptr;
    Renderable* lights = nullptr;
    Renderable* blurredPicture = nullptr;
    // How far the blurred picture covers the sharp one, 0 to 1.
    float blend = 1.0f;

    // Blend change per second.
    static constexpr double FADE_RATE = 0.5;

private:
    Texture* lightsTexture = nullptr;
};
