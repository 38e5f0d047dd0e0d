#include "game/screens/SpeechBubble.h"

#include <algorithm>
#include <cmath>

#include "engine/DisplayInfo.h"
#include "engine/Log.h"
#include "fx/ContextBlender.h"
#include "fx/StretchSkin.h"
#include "game/world/GameController.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/TextLine.h"
#include "render/TextParagraph.h"
#include "render/TextPhrase.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace {

Quad* bubbleFrame(int kind) {
    Texture* texture = findResource<Texture>("gui-game-speechBubble");
    if (kind < 0 || static_cast<size_t>(kind) >= texture->skins.size() || !IS_KIND_OF(texture->skins[kind], Quad))
        QEL_ERROR("The speech bubble picture has no frame %d.", kind);
    return static_cast<Quad*>(texture->skins[kind]);
}

int lineCount(const TextParagraph* paragraph) {
    int count = 0;
    for (BasicLink* node = paragraph ? paragraph->firstChild : nullptr; node; node = node->next)
        ++count;
    return count;
}

double fraction(double v) { return v - std::trunc(v); }

} // namespace

SpeechBubble::SpeechBubble(Renderable* ownerObject, V3 offsetFromOwner, int bubbleKind)
    : kind(bubbleKind), offset(offsetFromOwner) {
    owner.set(ownerObject);
    font = findResource<FontQuad>("fontTiny");
    StretchSkin* skin = new StretchSkin(bubbleFrame(kind));
    skin->setBorders(35, 20, 35, 20);
    pSkin = skin;
    bOwnsSkin = true;
    setText(UString(), 0.0);
}

SpeechBubble::~SpeechBubble() {
    delete paragraph;
    paragraph = nullptr;
    owner.set(nullptr);
}

void SpeechBubble::setText(const UString& newText, double duration) {
    if (newText.empty()) {
        lifetime = 0.0;
        return;
    }
    text = newText;
    lifetime = duration > 0.0 ? duration : std::max(2.5, 0.1 * static_cast<double>(newText.size()));
    delete paragraph;
    const int maxWidth = static_cast<int>(getDisplayInfo().fovWidth) / 3;
    paragraph = new TextParagraph(newText, font, maxWidth);
    const float width = std::max(static_cast<float>(paragraph->width + 40), MIN_WIDTH);
    const float height = std::max(static_cast<float>(lineCount(paragraph) * (font->maxHeight + 1) + 40), MIN_HEIGHT);
    StretchSkin* skin = static_cast<StretchSkin*>(pSkin);
    skin->setSize(width, height);
    skin->setOrigin(1);
    updateVisuals();
}

void SpeechBubble::tick(double t, double dt) {
    QelBase::tick(t, dt);
    Renderable* speaker = owner.get();
    if (!speaker) {
        pendingDelete = 1;
        return;
    }
    lifetime -= dt;
    if (lifetime <= 0.0)
        pendingDelete = 1;
    const V3 p = speaker->position + offset;
    // On whole units with the camera's fraction, so the bubble does not shimmer against the
    // picture of its owner while the camera glides.
    GameController* GC = GameController::current();
    const Camera* view = GC && GC->contextGame ? GC->contextGame->pCamera : nullptr;
    const V3 camera = view ? view->position : V3(0.0f, 0.0f, 0.0f);
    const DisplayInfo display = getDisplayInfo();
    const float px = static_cast<float>(std::trunc(p.x) + fraction(camera.x) - display.viewOffsetX);
    const float py = static_cast<float>(std::trunc(p.y) + fraction(camera.y) - display.viewOffsetY);
    float dx, dy;
    if (kind == 1) {
        dx = 35.0f;
        dy = 30.0f;
    } else {
        dx = -18.0f;
        dy = std::trunc(speaker->boundsRadius * speaker->collisionSensitivity);
    }
    if (view) {
        keepInView(view->getViewRectAtDepth(p.z), px, py, dx, dy);
    } else {
        if (scale.x < 0.0f)
            dx = -dx;
        position = V3(px + dx, py + dy, 0.0f);
    }
    position.z = p.z;
    updateVisuals();
}

void SpeechBubble::keepInView(const ViewRect& view, float px, float py, float dx, float dy) {
    const StretchSkin* skin = static_cast<const StretchSkin*>(pSkin);
    const float width = skin->width, height = skin->height;
    // A speaker out of sight (the view shows another place for a while) keeps its bubble
    // beside it, upright on its given side, rather than one drawn at the edge of the view.
    if (px < view.left || px > view.right || py < view.bottom || py > view.top) {
        scale.y = std::fabs(scale.y);
        position.x = px + (scale.x < 0.0f ? -dx : dx);
        position.y = py + dy;
        return;
    }
    const float left = view.left + VIEW_MARGIN, right = view.right - VIEW_MARGIN;
    const float bottom = view.bottom + VIEW_MARGIN, top = view.top - VIEW_MARGIN;
    // The lower left corner of the picture, where the tail is, stands at the anchor; mirrored
    // the picture spans to the left of it, turned upside down it hangs below it. How far a span
    // sticks out of [low, high]:
    auto overflow = [](float anchor, float length, float low, float high) {
        const float a = std::min(anchor, anchor + length), b = std::max(anchor, anchor + length);
        return std::max(0.0f, low - a) + std::max(0.0f, b - high);
    };
    // The side it was given while the bubble fits there, else the side that sticks out less,
    // with the tail still at the owner.
    float sx = scale.x < 0.0f ? -1.0f : 1.0f;
    const float givenOut = overflow(px + sx * dx, sx * width, left, right);
    if (givenOut > 0.0f && overflow(px - sx * dx, -sx * width, left, right) < givenOut)
        sx = -sx;
    // Above the owner; below it, tail up, when the top of the view cuts it and there it sticks
    // out less.
    float sy = 1.0f;
    const float aboveOut = overflow(py + dy, height, bottom, top);
    if (aboveOut > 0.0f && overflow(py - dy, -height, bottom, top) < aboveOut)
        sy = -1.0f;
    // Whatever still sticks out (a view too small for the bubble beside the owner on either
    // side) is pushed in; a view smaller than the whole bubble keeps its left and lower edges.
    auto pushIn = [](float anchor, float length, float low, float high) {
        const float a = std::min(anchor, anchor + length), b = std::max(anchor, anchor + length);
        float shift = b > high ? high - b : 0.0f;
        if (a + shift < low)
            shift = low - a;
        return anchor + shift;
    };
    scale.x = sx * std::fabs(scale.x);
    scale.y = sy * std::fabs(scale.y);
    position.x = pushIn(px + sx * dx, sx * width, left, right);
    position.y = pushIn(py + sy * dy, sy * height, bottom, top);
}

void SpeechBubble::render() {
    if (lifetime <= 0.0)
        return;
    Renderable::render();
    if (!paragraph)
        return;
    const int lineHeight = font->maxHeight + 1;
    const V3 c = boundsCenter;
    // The body is 8 units above the middle of the picture, over the tail; turned upside down,
    // below it.
    const int bodyOffset = scale.y < 0.0f ? -8 : 8;
    float y = c.y + static_cast<float>(lineCount(paragraph) * lineHeight / 2 + bodyOffset);
    for (BasicLink* node = paragraph->firstChild; node; node = node->next) {
        const TextLine* line = static_cast<const TextLine*>(node);
        float x = c.x - static_cast<float>(line->width / 2);
        for (BasicLink* p = line->firstChild; p; p = p->next) {
            const TextPhrase* phrase = static_cast<const TextPhrase*>(p);
            const UColor colour = phrase->color == TEXT_DEFAULT_COLOUR ? DEFAULT_TEXT_COLOUR : phrase->color;
            font->drawAt(x, y, c.z, colour, 0, phrase->text);
            x += static_cast<float>(phrase->width);
        }
        y -= static_cast<float>(lineHeight);
    }
}
