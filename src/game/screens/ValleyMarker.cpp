/*
 * Draws one level's marker on the valley map and keeps its picture in step with the current
 * player's record. The tick tests the mouse, then picks the skin from the level's availability and
 * score, and adds glints to the selected level; the render reads the same record again for the
 * highlight, the full-marks icon and the texts. Both find the map by walking up the parents, so a
 * marker outside a map keeps its skin and draws nothing more than that.
 */
#include "game/screens/ValleyMarker.h"

#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "app/LevelStats.h"
#include "engine/Angles.h"
#include "engine/Qel.h"
#include "fx/EffectGlint.h"
#include "game/screens/ContextValley.h"
#include "language/LevelTexts.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/Context.h"

namespace {

// Centred on the point, level with it.
constexpr int CENTRED = 1 | FONT_CENTER;
// Centred, its bottom edge on the point.
constexpr int CENTRED_ABOVE = FONT_BOTTOM | FONT_CENTER;

} // namespace

ValleyMarker::ValleyMarker(int levelNumber, float pathLength, float x, float y, float z)
    : levelNumber(levelNumber), pathLength(pathLength) {
    dotTexture = findResource<Texture>("valleyDot");
    // The hit test needs the inverse transform.
    bHasInvXform = true;
    V3 at(x, y, z);
    set(nullptr, &at, nullptr, nullptr);
}

ValleyMarker::~ValleyMarker() = default;

// Searches upwards on every call and stores nothing, so the marker may be moved to another parent
// at any time.
ContextValley* ValleyMarker::findValley() const {
    for (BasicLink* p = parent; p; p = p->parent)
        if (ContextValley* valley = dynamic_cast<ContextValley*>(p))
            return valley;
    return nullptr;
}

void ValleyMarker::tick(double time, double dt) {
    ContextValley* valley = findValley();
    Context* screen = qel->currentContext;
    // A marker without a skin cannot be hovered. The test comes before the skin is chosen, so a
    // marker that gets its first skin in this tick can be hovered from the next one.
    if (screen && pSkin) {
        const V3& m = screen->mouseWorldPos;
        bHover = isPointInside(m.x, m.y, m.z);
    } else {
        bHover = false;
    }

    if (valley) {
        const LevelStats& record = ContextValley::currentPlayer().levels[levelNumber];
        if (valley->isLevelAvailable(levelNumber)) {
            Skin* skin = nullptr;
            if (record.bCompleted && !dotTexture->skins.empty()) {
                // The score runs from 0 to 1000 and is clamped so that the index stays within the
                // skins. With 11 frames a score of 750 gives 0.75 * 10 = 7.5, so frame 7; rounding
                // down keeps the last frame for a full 1000.
                const float share = std::clamp(record.totalScore / 1000.0f, 0.0f, 1.0f);
                const int frames = static_cast<int>(dotTexture->skins.size());
                skin = dotTexture->skins[static_cast<size_t>(std::floor(share * static_cast<float>(frames - 1)))];
            } else {
                // Also the picture of a completed level when the dot texture has no skins, which
                // would leave nothing to index.
                skin = findResource<Skin>("valleyIcons:0");
            }
            if (skin != pSkin)
                set(skin, nullptr, nullptr, nullptr);
        }

        if (ContextValley::currentPlayer().currentLevel == levelNumber && effectsDetail() >= 1) {
            glintTimer += dt;
            if (glintTimer >= glintInterval) {
                // Restarted from zero rather than reduced by the interval, so a long tick adds one
                // glint and not a burst.
                glintTimer = 0.0;
                add(new EffectGlint(5, position.x, position.y, position.z, 15.0f, 40.0f, 0.0f,
                                    static_cast<float>(TWO_PI_D), UColor(255, 204, 204, 255), 2.0));
            }
        }
    }

    QelBase::tick(time, dt);
}

void ValleyMarker::render() {
    QelBase::render();

    ContextValley* valley = findValley();
    if (!valley) {
        Renderable::render();
        return;
    }
    const PlayerProfile& player = ContextValley::currentPlayer();
    const LevelStats& record = player.levels[levelNumber];
    const bool available = valley->isLevelAvailable(levelNumber);

    if (player.currentLevel == levelNumber && available) {
        // A temporary that is drawn at once and never joins the tree. It comes before the marker's
        // own picture so that it lies behind it.
        Renderable highlight;
        V3 at = position;
        highlight.set(findResource<Skin>("valleyIcons:1"), &at, nullptr, nullptr);
        highlight.render();
    }
    Renderable::render();
    if (!available)
        return;
    // Drawn after the marker's picture, at the same point, so that it lies on top.
    if (record.bFullMarks[LevelStats::FULL_TOTAL]) {
        Renderable fullMarks;
        V3 at = position;
        fullMarks.set(findResource<Skin>("valleyIcons:4"), &at, nullptr, nullptr);
        fullMarks.render();
    }

    // Levels numbered 24 and up use the outlined font.
    FontQuad* font = levelNumber < 24 ? global->fontSmall : global->fontSmallOutline;
    if (!font)
        return;
    if (record.bCompleted)
        font->drawAt(position.x, position.y - 10.0f, position.z, UColor(255, 255, 255, 255), CENTRED,
                     Global::formatPercent(record.totalScore));
    // The title is written for every available level, the percentage only for a completed one.
    font->drawAt(position.x, position.y + 10.0f, position.z, UColor(128, 255, 0, 255), CENTRED_ABOVE,
                 levelNumberToTitle(levelNumber));
}
