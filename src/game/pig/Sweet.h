#pragma once
// A score pickup placed in the level: the pig collects it by touching it.
//
// So far only what the pig uses: the sweet joins the sweet list, and collecting it scores its
// value, counts it and removes it. Its types, bobbing, effects, sound and editing are not here
// yet.
#include "engine/UColor.h"
#include "game/world/A99Object.h"

class Sweet : public A99Object {
    U3_DECLARE_CLASS()
public:
    Sweet();
    ~Sweet() override;

    void netPostReplicate() override;

    // The pig took the sweet: its value goes to the level's score, one more sweet is counted,
    // and the sweet goes. The pig is not used.
    void collect(A99Object* pig);

    int type = 0;
    int value = 0;
    UColor colour = UColor(255, 255, 255, 255);
};
