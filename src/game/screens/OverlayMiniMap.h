#pragma once
// The level map overlay: the level's prepared map picture, revealed only where the player has
// seen the level, with icons for the pig, the house once seen, and the loose apples and cargo
// lying in seen places. Closed with either binding of the map key.
#include <cstdint>
#include <memory>

#include "engine/V3.h"
#include "game/world/ContextOverlay.h"
#include "game/world/GameController.h"

class MemoryImageFile;
class Texture;

class OverlayMiniMap : public ContextOverlay {
    U3_DECLARE_CLASS()
public:
    // Where a world point falls on the map: the place's fractions across and down the playing
    // area, each held to [0, 1] (a side of the area without length maps to 0), its map pixel,
    // and whether that pixel has been seen.
    struct Place {
        float u = 0.0f;
        float v = 0.0f;
        int column = 0;
        int row = 0;
    };
    using SeenMap = uint8_t[GameController::MINIMAP_HEIGHT][GameController::MINIMAP_WIDTH];

    // Closes on either binding of the map key.
    OverlayMiniMap();
    ~OverlayMiniMap() override;

    // Sends and runs the construct call, which builds the map on every peer.
    void construct() override;
    // The map picture of the level being played, masked by the controller's seen-area map, and
    // the icons, placed by mapPlace. A picture of another size than the map is fatal.
    void local_construct();

    static Place mapPlace(const GameController::PlayingArea& area, V3 point);
    // The icon position of a place in the overlay.
    static V3 iconPosition(const Place& place, float z);
    // A copy of the picture in which every pixel not seen is fully transparent (its colour kept).
    static std::unique_ptr<MemoryImageFile> maskedMap(const MemoryImageFile& picture, const SeenMap& seen);

    // The revealed map; null until constructed.
    Texture* mapTexture = nullptr;
};
