/*
 * Shows a value by cropping the fill picture, not squeezing it: setValue narrows the texture
 * rectangle of a quad the fill owns, and the shared texture's own frame is only read. The
 * constructor must create that quad before its first setValue, which writes into it.
 */
#include "menu/Percentage.h"

#include <algorithm>

#include "engine/Log.h"
#include "render/Quad.h"
#include "render/Texture.h"

Percentage::Percentage(Texture* barTexture, int frameIndex, int fillFrame) : texture(barTexture), fillIndex(fillFrame) {
    // The fill is cropped through its texture rectangle: its frame is one plain quad.
    QEL_ASSERT(fillIndex >= 0 && (size_t)fillIndex < texture->skins.size());
    QEL_ASSERT(IS_KIND_OF(texture->skins[fillIndex], Quad));
    QEL_ASSERT(frameIndex < (int)texture->skins.size());
    if (frameIndex >= 0)
        pSkin = texture->skins[frameIndex];
    Quad* quad = new Quad;
    quad->pTexture = texture;
    fill.pSkin = quad;
    fill.bOwnsSkin = true;
    // Puts the fill's left edge half a frame left of centre: a frame 200 wide starts at -100.
    fill.position = V3(-texture->skins[fillIndex]->width / 2.0f, 0.0f, 0.0f);
    setValue(0.0f);
}

Percentage::~Percentage() {}

void Percentage::setValue(float v) {
    value = v;
    float c = v < 0.0f ? 0.0f : std::min(v, 1.0f);
    const Quad* frame = static_cast<const Quad*>(texture->skins[fillIndex]);
    Quad* quad = static_cast<Quad*>(fill.pSkin);
    quad->uvLeft = frame->uvLeft;
    quad->uvTop = frame->uvTop;
    quad->uvBottom = frame->uvBottom;
    // With a frame from 0.25 to 0.75, a value of 0.5 ends the crop at 0.5.
    quad->uvRight = frame->uvLeft + c * (frame->uvRight - frame->uvLeft);
    quad->updateSize();
    quad->setOrigin(4);
    updateVisuals();
}

void Percentage::render() {
    if (bHidden)
        return;
    Renderable::render();
    // Copied at each draw, so a colour change on the bar reaches the fill too.
    fill.color = color;
    fill.render();
}

void Percentage::updateVisuals() {
    Renderable::updateVisuals();
    // Must follow the base call, which brings xform up to date.
    fill.setPostXform(xform);
}
