#pragma once
// One flag of the language screen: the frame of "languageFlags" for its language. While the
// mouse is over it, it shows the language's own name to its right; a click on it chooses the
// language (the engine's defaultLanguage) and closes the top screen of the stack.
#include "render/Renderable.h"

class LanguageFlag : public Renderable {
public:
    explicit LanguageFlag(int languageIndex);

    void tick(double time, double dt) override;
    void render() override;

    int languageIndex;
    bool bHover = false;
};
