#pragma once
// A butterfly that rests at one end of its path, slowly opening and closing its wings. A touch of
// the pig sends it fluttering to the other end, where it stays only while it touches the object
// it needs for sitting on (when it has one); otherwise it flies straight back.
#include "engine/UString.h"
#include "game/world/PathFollower.h"

class Skin;
class Texture;

class Butterfly : public PathFollower {
    U3_DECLARE_CLASS()
public:
    Butterfly();
    ~Butterfly() override;

    void tick(double time, double dt) override;
    UString whyNot(Reshaping reshaping) const override;
    UString whyNotPictured() const override;
    Skin* ownPicture() const override;
    void addPropertiesTo(QelBase* list) override;

    Texture* pSkins = nullptr;
    // What it must touch to stay at the far end; none lets it stay there regardless.
    Reference<A99Object> pNeededForSittingOn{this};
    // The flutter: a vertical offset from the path point and its speed.
    float flutterSpeed = 0.0f;
    float flutterHeight = 0.0f;
    // 0 closed .. 1 open, and how far the current wing beat opens (0 while closing).
    float wingOpen = 0.0f;
    float wingTarget = 0.0f;

private:
    void reverse();
};
