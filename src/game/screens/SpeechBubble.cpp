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
    V3 camera;
    GameController* GC = GameController::current();
    if (GC && GC->contextGame && GC->contextGame->pCamera)
        camera = GC->contextGame->pCamera->position;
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
    if (scale.x < 0.0f)
        dx = -dx;
    position = V3(px + dx, py + dy, p.z);
    updateVisuals();
}

void SpeechBubble::render() {
    if (lifetime <= 0.0)
        return;
    Renderable::render();
    if (!paragraph)
        return;
    const int lineHeight = font->maxHeight + 1;
    const V3 c = boundsCenter;
    float y = c.y + static_cast<float>(lineCount(paragraph) * lineHeight / 2 + 8);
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
