#pragma once
// One level on the valley map: invisible while the level is locked, a flag once it can be
// played, and a dot whose frame shows the level's percentage once it has been won. The
// selected level glints and stands on a highlight; its title and percentage are written
// beside it.
#include <cstdint>

#include "render/Renderable.h"

class ContextValley;
class Texture;

class ValleyMarker : public Renderable {
public:
    ValleyMarker(int levelNumber, float pathLength, float x, float y, float z);
    ~ValleyMarker() override;

    void tick(double time, double dt) override;
    void render() override;

    // The map the marker belongs to (null outside one).
    ContextValley* findValley() const;

    bool bHover = false;
    int32_t levelNumber;
    float pathLength;
    double glintTimer = 0.0;
    double glintInterval = 0.25;
    Texture* dotTexture = nullptr;
};
