#include "game/screens/ValleyBubble.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/Global.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "fx/StretchSkin.h"
#include "game/screens/StatisticsRows.h"
#include "language/Language.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "scene/Camera.h"
#include "scene/Context.h"

namespace {

// In the order they appear from the top: the points (the total's row, as a score), then the
// parts.
const StatisticsRows::Part ROWS[] = {StatisticsRows::TOTAL,  StatisticsRows::APPLES,  StatisticsRows::BONUS_APPLES,
                                     StatisticsRows::SWEETS, StatisticsRows::SECRETS, StatisticsRows::LIVES,
                                     StatisticsRows::TIME};

const LevelStats& levelRecord(int32_t level) {
    ProfileData& profiles = global->profileData;
    return profiles.profiles[profiles.currentProfile].levels[level];
}

// A part the level does not have is shown, but faintly.
uint8_t countedAlpha(int32_t total) { return total < 1 ? ValleyBubble::DIMMED_ALPHA : ValleyBubble::ROW_ALPHA; }

} // namespace

ValleyBubble::ValleyBubble() {
    StretchSkin* skin = new StretchSkin(findResource<Quad>("gui-game-speechBubble:2"));
    skin->setBorders(35, 20, 35, 20);
    pSkin = skin;
    bOwnsSkin = true;
    // Nothing to show before the first layout.
    bHidden = true;
}

ValleyBubble::~ValleyBubble() {}

void ValleyBubble::layoutStats(Renderable* forMarker, int32_t forLevel) {
    QEL_ASSERT(forMarker && forLevel >= 0 && forLevel < PlayerProfile::LEVEL_COUNT);
    marker = forMarker;
    level = forLevel;
    deleteChildren();

    StretchSkin* skin = static_cast<StretchSkin*>(pSkin);
    skin->setSize(WIDTH, HEIGHT);
    // The anchor is a corner, so the mirroring below decides the side the bubble grows to.
    skin->setOrigin(1);

    // Towards the camera: left of the marker when the mouse is right of the camera, below it
    // when the mouse is above.
    float dirX = 1.0f, dirY = 1.0f;
    if (Context* screen = qel->currentContext) {
        const V3 camera = screen->pCamera ? screen->pCamera->position : V3(0.0f, 0.0f, 0.0f);
        dirX = screen->mouseWorldPos.x > camera.x ? -1.0f : 1.0f;
        dirY = screen->mouseWorldPos.y <= camera.y ? 1.0f : -1.0f;
    }
    const V3 m = marker->position;
    V3 anchor(std::floor(m.x - 18.0f * dirX), std::floor(m.y + 10.0f * dirY), m.z);
    V3 mirror(dirX, dirY, 1.0f);
    set(nullptr, &anchor, nullptr, &mirror);

    const LevelStats& stats = levelRecord(level);
    FontQuad* font = findResource<FontQuad>("fontSmall");
    const float r = static_cast<float>(font->maxHeight);
    const uint8_t alphas[] = {
        ROW_ALPHA,
        countedAlpha(stats.applesTotal),
        countedAlpha(stats.bonusApplesTotal),
        countedAlpha(stats.sweetsTotal),
        countedAlpha(stats.secretsTotal),
        // Lives are not rated on a bonus level.
        stats.bBonusLevel ? DIMMED_ALPHA : ROW_ALPHA,
        ROW_ALPHA,
    };
    for (int k = 0; k < 7; ++k) {
        const StatisticsRows::Part part = ROWS[k];
        const StatisticsRows::Row& row = StatisticsRows::row(part);
        // The bubble shows the points of the record, not its rating.
        const bool points = part == StatisticsRows::TOTAL;
        const float y = -static_cast<float>(k + 1) * r;
        const UColor colour(0, 0, 0, alphas[k]);
        RenderableText* label =
            new RenderableText(-100.0f, y, 0.0f, qelText(points ? Language::STATSSCORE : row.label), font, colour);
        label->flags = FONT_VCENTER;
        label->bShadow = false;
        add(label);
        const UString figures = points ? Global::formatNumber(stats.score) : row.figures(stats);
        RenderableText* value = new RenderableText(100.0f - 2.0f * r, y, 0.0f, figures, font, colour);
        value->flags = FONT_VCENTER | FONT_RIGHT;
        value->bShadow = false;
        add(value);
        if (stats.bFullMarks[row.fullMarks]) {
            Renderable* icon = new Renderable();
            V3 at(100.0f - 1.5f * r, y, 0.0f);
            icon->set(findResource<Skin>("valleyIcons:2"), &at, nullptr, nullptr);
            icon->color = row.colour;
            add(icon);
        }
        if (stats.bNewRecord[row.record]) {
            Renderable* icon = new Renderable();
            V3 at(100.0f - 0.5f * r, y, 0.0f);
            icon->set(findResource<Skin>("valleyIcons:3"), &at, nullptr, nullptr);
            icon->color = WHITE;
            add(icon);
        }
    }

    // The rows' block centred in the bubble, nudged towards its open side.
    float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX;
    for (BasicLink* l = firstChild; l; l = l->next) {
        const V3& p = static_cast<Renderable*>(l)->position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const V3 c = boundsCenter;
    const float dx = std::trunc(c.x - (minX + maxX) / 2.0f);
    const float dy = std::trunc(c.y + 10.0f * dirY - (minY + maxY) / 2.0f);
    for (BasicLink* l = firstChild; l; l = l->next) {
        Renderable* child = static_cast<Renderable*>(l);
        V3 p(child->position.x + dx, child->position.y + dy, child->position.z + c.z);
        child->set(nullptr, &p, nullptr, nullptr);
    }
}

void ValleyBubble::render() {
    if (bHidden)
        return;
    Renderable::render();
    QelBase::render();
    if (qel->bDebugLock || level < 0)
        return;
    // Developer mode: the level's play counters as stored.
    const LevelStats& stats = levelRecord(level);
    FontQuad* tiny = findResource<FontQuad>("fontTiny");
    const UColor black(0, 0, 0, 255);
    const UString lines[] = {
        formatString("sum_timesPlayed=%d", stats.attempts),
        "sum_totalPlayingTime=" + Global::formatTime(stats.timePlayed),
        formatString("sum_totalDeaths=%d", stats.livesLostTotal),
        formatString("sum_totalSpoils=%d", stats.applesLostTotal),
    };
    for (int i = 0; i < 4; ++i)
        tiny->drawAt(position.x, position.y - 10.0f * static_cast<float>(i + 1), position.z, black, 0, lines[i]);
}
