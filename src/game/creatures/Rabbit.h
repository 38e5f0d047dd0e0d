#pragma once
// A rabbit in a hole: it comes up and goes down again on a timer, chews while it is up, and
// bites a loose apple that touches it while it is fully up.
//
// States: 0 not started (also while the level is edited, and for initialDelay seconds), 1 going
// down and hidden, 2 coming up and out.
#include <memory>

#include "fx/InterpolatedValue.h"
#include "game/world/A99Object.h"

class Texture;

class Rabbit : public A99Object {
    U3_DECLARE_CLASS()
public:
    enum State { STATE_NONE = 0, STATE_DOWN = 1, STATE_UP = 2 };
    // Frames of "rabbit".
    enum Frame { FRAME_MOUND = 0, FRAME_REST = 1, FRAME_CHEW_A = 2, FRAME_CHEW_B = 3 };

    Rabbit();
    ~Rabbit() override;

    void tick(double time, double dt) override;
    void netPostReplicate() override;
    // The rabbit follows the mound's world matrix.
    void updateVisuals() override;
    void renderObject() override;
    void onStateChange() override;
    void addPropertiesTo(QelBase* list) override;

    // Seconds from the start of going down until it comes up again.
    double inTime = 2.0;
    // Seconds from the start of coming up until it goes down.
    double outTime = 2.0;
    // Seconds before the first cycle.
    double initialDelay = 0.0;

    Texture* pSkins = nullptr;
    std::unique_ptr<Renderable> rabbit;
    // 0 down, 1 up.
    InterpolatedValue height{2, 1.0f, true, false};
    // Seconds spent chewing while up.
    double chewTime = 0.0;

private:
    void setRabbitFrame(int frame);
};
