#pragma once
// The seasonal hills behind a level: three horizontally repeating layers that scroll with
// parallax (far, middle tinted grey, near). The far layer shows one picture, the middle and near
// layers another. A plain node, never saved in a level: the level's set-up makes one for the
// season and its background list draws it before the level objects. The hills are a detail
// effect: at the Low detail setting nothing is drawn.
#include <vector>

#include "engine/UColor.h"
#include "engine/V3.h"
#include "object/QelBase.h"

class Camera;
class Skin;

class Background : public QelBase {
public:
    // The skins are not owned.
    Background(Skin* hillsA, Skin* hillsB);
    ~Background() override;

    // The three layers under the current screen's camera; nothing at Low detail, nor in the
    // frame in which a screenshot is taken without the level (F9 with right Shift held).
    void render() override;

    // The hills of a level of the season: "hillsA-<season>:0" and "hillsB-<season>:0" (both
    // required), or null for a season outside spring to winter.
    static Background* forSeason(int season);

    // One picture of a layer as render places it.
    struct Tile {
        Skin* skin;
        V3 position;
        UColor colour;
        bool operator==(const Tile& other) const;
    };
    // The pictures that render draws under the camera, back to front. A layer that would need
    // more than MAX_TILES pictures across the view (a camera far out) is left out.
    std::vector<Tile> tilesFor(const Camera& camera) const;
    static constexpr double MAX_TILES = 256.0;

    Skin* hillsA;
    Skin* hillsB;

private:
    void addLayer(std::vector<Tile>& tiles, const Camera& camera, Skin* skin, float p, float q, float offset,
                  UColor colour) const;
};
