#pragma once
// The panel beside a completed level's marker on the valley map: seven rows of the best results
// the current profile keeps for that level (points, required and bonus apples, sweets, secrets,
// lives lost, time against par), each with a full-marks and a new-record icon where earned. It
// grows from its anchor towards the centre of the view, so it never hangs off the near edge.
// The map hides it every frame and lays it out again while a completed marker is hovered.
#include <cstdint>

#include "render/Renderable.h"

class ValleyBubble : public Renderable {
public:
    // The picture "gui-game-speechBubble" (frame 2) and the fonts "fontSmall" and "fontTiny"
    // are required.
    ValleyBubble();
    ~ValleyBubble() override;

    // Rebuilds the rows from the current profile's record of `level`, whose marker is `marker`,
    // and places the bubble next to the marker, growing towards the current screen's camera. A
    // level outside 0..31 is fatal.
    void layoutStats(Renderable* marker, int32_t level);
    // The bubble and its rows; in developer mode also the level's raw play counters.
    void render() override;

    // The marker and level of the last layout (the marker is not owned).
    Renderable* marker = nullptr;
    int32_t level = -1;

    // The rows' text alpha, and the alpha of a row that does not apply to the level.
    static constexpr uint8_t ROW_ALPHA = 128;
    static constexpr uint8_t DIMMED_ALPHA = 64;
    // The bubble's size in world units.
    static constexpr float WIDTH = 250.0f;
    static constexpr float HEIGHT = 200.0f;
};
