/*
 * Moves and draws the backdrop of a level. A tick flies the sleigh first, then adds glints at its
 * new place when their timer is due, and last ticks the scenery that holds sky, glints and sleigh.
 * Drawing takes the first of four cases that applies, and the scenery is drawn in the last alone,
 * so the season's picture is looked up there, just before it is needed.
 */
#include "game/screens/ContextBackground.h"

#include "app/Global.h"
#include "engine/Angles.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Random.h"
#include "fx/EffectGlint.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "object/Resources.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "scene/Camera.h"
#include "scene/SceneGraphics.h"

U3_IMPLEMENT_CLASS_ID(ContextBackground, 0x1cef93a5u, ContextBlender, BasicLink)

namespace {
// Indexed by the controller's season, so the order must match its values, and SEASON_COUNT may not
// grow past this list.
const char* const SKY_NAMES[] = {"sky-spring:0", "sky-summer:0", "sky-autumn:0", "sky-winter:0"};
const UColor SLEIGH_COLOUR(255, 255, 255, 32);

// Positions across the sky are in world units of the view (fovWidth x fovHeight), so the sleigh's
// path scales with the view and not with the window.
// Without a graphics device (a level run headless) the view has its default size.
float viewWidth() { return qel && qel->graphics ? static_cast<float>(qel->graphics->fovWidth) : 800.0f; }
float viewHeight() { return qel && qel->graphics ? static_cast<float>(qel->graphics->fovHeight) : 600.0f; }

} // namespace

ContextBackground::ContextBackground() {
    sky = new Renderable();
    scenery.add(sky);
    sleigh = new Renderable();
    // In a view 800 wide this is x = -8000, beyond the turn at -4000. After turning, the sleigh
    // needs 80 seconds to reach the middle at 100 units a second.
    V3 start(START_WIDTHS * viewWidth(), 0.0f, 0.0f);
    sleigh->set(findResourceIfAny<Skin>("santaSleigh:0"), &start, nullptr, nullptr);
    sleigh->color = SLEIGH_COLOUR;
    scenery.add(sleigh);
}

// The sky, the sleigh and any glints still alive were made with new by this class and are deleted
// through the container.
ContextBackground::~ContextBackground() { scenery.deleteChildren(); }

void ContextBackground::tickContents(double time, double dt) {
    flySleigh(dt);
    if (effectsDetail() >= 1 && isSleighInView()) {
        glintTimer += dt;
        if (glintTimer >= glintInterval) {
            // Set to zero instead of lowered by the interval, so a long frame gives one burst and
            // no backlog: with ticks of 0.04 the third reaches 0.12 and the extra 0.02 is dropped.
            glintTimer = 0.0;
            addGlints();
        }
    }
    Context::tickContents(time, dt);
    scenery.tick(time, dt);
}

void ContextBackground::flySleigh(double dt) {
    V3 at = sleigh->position;
    at.x += static_cast<float>(sleighDirection * SLEIGH_SPEED * dt);
    // At most one turn a frame.
    const float turnAt = TURN_WIDTHS * viewWidth();
    // The direction is tested along with the place because the sleigh is still past the edge just
    // after a turn; by place alone it would turn again on each frame.
    if (sleighDirection == 1 && at.x > turnAt) {
        sleighDirection = -1;
        sleigh->scale = V3(-1.0f, 1.0f, 1.0f);
        at.y = randomFraction() * (viewHeight() / 2.0f);
    } else if (sleighDirection == -1 && at.x < -turnAt) {
        sleighDirection = 1;
        sleigh->scale = V3(1.0f, 1.0f, 1.0f);
        at.y = randomFraction() * (viewHeight() / 2.0f);
    }
    sleigh->position = at;
    sleigh->updateVisuals();
}

// Three bursts along the sleigh's runners, scattering behind it.
void ContextBackground::addGlints() {
    const V3 at = sleigh->position;
    // Flying right (1) gives PI and flying left (-1) gives 0, so the burst points away from the
    // flight.
    const float angle = static_cast<float>(sleighDirection) * PI / 2.0f + PI / 2.0f;
    const float offsets[] = {static_cast<float>(sleighDirection) * 50.0f, static_cast<float>(sleighDirection) * 26.0f,
                             0.0f};
    for (float dx : offsets) {
        EffectGlint* glint =
            new EffectGlint(2, at.x + dx, at.y - 12.0f, at.z, 5.0f, 10.0f, angle, PI, SLEIGH_COLOUR, 1.5);
        scenery.insertBefore(glint, sleigh);
    }
}

bool ContextBackground::isSleighInView() const {
    if (!pCamera)
        return false;
    const ViewRect view = pCamera->getViewRectAtDepth(sleigh->boundsCenter.z);
    const V3& c = sleigh->boundsCenter;
    const float r = sleigh->boundsRadius;
    // Tests the square around the bounding circle, so a sleigh just off a corner may still count
    // as in view.
    return c.x + r >= view.left && c.x - r <= view.right && c.y + r >= view.bottom && c.y - r <= view.top;
}

void ContextBackground::renderContents() {
    SceneGraphics* graphics = SceneGraphics::get();
    const QelInput* input = qel ? qel->input : nullptr;
    // Compares with the previous key state, so holding F9 blanks a single frame.
    if (input && input->keys[key::DIK_F9] && !input->oldKeys[key::DIK_F9] && input->keys[key::DIK_RSHIFT]) {
        if (graphics)
            graphics->clear(UColor(0, 0, 0, 255));
        return;
    }
    NetRole* role = NetRole::current();
    GameController* controller = GameController::current();
    if (role && role->bServer && controller && controller->isEditMode()) {
        if (graphics)
            graphics->clear(UColor(0, 0, 128, 255));
        return;
    }
    // Having no role at all is handled like being a client.
    if (!role || !role->bServer) {
        if (pCamera) {
            const ViewRect view = pCamera->getViewRectAtDepth(0.0f);
            drawFilledRect(view.left, view.bottom, view.right, view.top, UColor(0, 0, 255, 128));
        }
        return;
    }
    // Without a controller, or with a season outside the list, the sky keeps the picture it last
    // had.
    const int season = controller ? static_cast<int>(controller->season) : -1;
    if (season >= 0 && season < GameController::SEASON_COUNT) {
        if (Skin* skin = findResourceIfAny<Skin>(SKY_NAMES[season]); skin && skin != sky->pSkin) {
            sky->pSkin = skin;
            sky->updateVisuals();
        }
    }
    Context::renderContents();
    scenery.render();
}
