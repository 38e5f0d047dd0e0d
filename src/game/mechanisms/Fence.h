#pragma once
// A fence laid along its own path: stakes at equal steps of arc length from the path's start to
// its end, optionally joined by crossbeams stretched from stake to stake. The "fence" picture
// holds four styles: frames 0 to 3 are the stakes, 4 to 7 the matching beams.
#include <cstdint>
#include <vector>

#include "game/geometry/BezierPath.h"

class Packet;
class Skin;
class Texture;

class Fence : public BezierPath {
    U3_DECLARE_CLASS()
public:
    enum TypeEnum : int32_t { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3, TYPE_COUNT = 4 };
    // Added to the stake spacing when a beam is stretched, by style.
    static constexpr float BEAM_OVERLAP[TYPE_COUNT] = {32.0f, 0.0f, 16.0f, 48.0f};
    // What the stake and beam pictures may reach beyond the stake points.
    static constexpr float IMAGE_MARGIN = 128.0f;

    struct Stake {
        V3 point;
        float angle;
    };
    struct Beam {
        V3 centre;
        float angle;
        // The drawn length: the stake spacing plus the style's overlap.
        float length;
    };
    // What the fence draws, in path-local coordinates, beams under stakes.
    struct Layout {
        std::vector<Stake> stakes;
        std::vector<Beam> beams;
    };

    // Looks up the "fence" picture (fatal when it is missing).
    Fence();
    ~Fence() override;

    void addPropertiesTo(QelBase* list) override;
    // A style read from outside is held to the four there are.
    void netSerialize(Packet* packet) override;
    void renderObject() override;
    // The path's length, then the bounding radius from the stake points.
    void onEdited() override;

    // Sends the construct call and runs it here.
    static void construct(Fence* fence);
    // The proxy, then a straight path of 256 units centred on the origin.
    void local_construct();

    // The fraction of the path's length at which stake i stands: i / (stakeCount - 1), and the
    // path's end for a single stake.
    float stakeFraction(int i) const;
    // Stakes and beams; nothing without segments or stakes.
    Layout layout();
    // Whether the fence's bounding circle reaches into the current screen's view (always
    // without a screen camera).
    bool isInView();
    // The style as an index, held to 0..3.
    int styleIndex() const;

    // More stakes than this from a file are refused (fewer than one make no fence): every
    // drawing lays the stakes out in a list that long, and a level's fences have a few dozen.
    static constexpr int MAX_STAKES = 1024;
    int stakeCount = 2;
    Texture* fenceTexture = nullptr;
    bool bCrossbeams = true;
    float boundingRadius = 0.0f;
    TypeEnum fenceType = TYPE_0;
};
