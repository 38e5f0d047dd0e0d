#include "game/mechanisms/Background.h"

#include <cmath>

#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "object/Resources.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "scene/Camera.h"
#include "scene/Context.h"

namespace {
const char* const SEASON_NAMES[] = {"spring", "summer", "autumn", "winter"};

bool screenshotWithoutLevel() {
    const QelInput* input = qel->input;
    return input && input->keys[key::DIK_F9] && !input->oldKeys[key::DIK_F9] && input->keys[key::DIK_RSHIFT];
}
} // namespace

Background::Background(Skin* a, Skin* b) : hillsA(a), hillsB(b) {}

Background::~Background() {}

Background* Background::forSeason(int season) {
    if (season < 0 || season > 3)
        return nullptr;
    Skin* a = findResource<Skin>(UString("hillsA-") + SEASON_NAMES[season] + ":0");
    Skin* b = findResource<Skin>(UString("hillsB-") + SEASON_NAMES[season] + ":0");
    return new Background(a, b);
}

bool Background::Tile::operator==(const Tile& other) const {
    return skin == other.skin && position.x == other.position.x && position.y == other.position.y &&
           position.z == other.position.z && colour == other.colour;
}

void Background::render() {
    // A detail effect.
    if (effectsDetail() < 1)
        return;
    if (screenshotWithoutLevel())
        return;
    Context* screen = qel->currentContext;
    if (!screen || !screen->pCamera)
        return;
    for (const Tile& tile : tilesFor(*screen->pCamera))
        drawSkinAt(tile.skin, tile.position, tile.colour);
}

std::vector<Background::Tile> Background::tilesFor(const Camera& camera) const {
    const float h = static_cast<float>(qel->graphics->fovHeight);
    std::vector<Tile> tiles;
    addLayer(tiles, camera, hillsA, 4.0f, 16.0f, -0.275f * h, UColor(255, 255, 255, 255));
    addLayer(tiles, camera, hillsB, 2.0f, 8.0f, -0.3f * h, UColor(204, 204, 204, 255));
    addLayer(tiles, camera, hillsB, 1.5f, 6.0f, -0.5f * h, UColor(255, 255, 255, 255));
    return tiles;
}

// A layer p times as far away as the screen plane moves 1/p as fast sideways; its tiles start
// where the pattern of the far view rectangle, scaled back to the near one, begins, and run
// until the view is covered.
void Background::addLayer(std::vector<Tile>& tiles, const Camera& camera, Skin* skin, float p, float q, float offset,
                          UColor colour) const {
    const float w = skin ? skin->width : 0.0f;
    if (!(w > 0.0f))
        return;
    const float s = camera.getScaleAtDepth(0.0f);
    const float c = camera.position.z;
    const ViewRect r0 = camera.getViewRectAtDepth(0.0f);
    const ViewRect r1 = camera.getViewRectAtDepth(c + (0.0f - c) * p);
    const float tile = p * w;
    float x = r0.left - (r1.left - tile * std::floor(r1.left / tile)) / p;
    const float y = s * offset + camera.position.y * (1.0f - 1.0f / q);
    // The tiles are counted first: a camera far out (over a level whose playing area reaches
    // to the end of the number range, say) sees more of them than any view holds, or stands
    // where adding a tile's width no longer moves x. Such a view shows no hills.
    const double count = std::ceil((static_cast<double>(r0.right) - x) / w);
    if (!(count <= MAX_TILES))
        return;
    for (int i = 0; i < static_cast<int>(count) && x < r0.right; ++i) {
        tiles.push_back(Tile{skin, V3(x, y, 0.0f), colour});
        x += w;
    }
}
