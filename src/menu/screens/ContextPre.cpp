/*
 * Keeps three layered pictures and one blend value: each tick moves the blend, turns it into the
 * alpha of the top picture, and hides whichever picture contributes nothing. The constructor hides
 * the sharp picture to match the starting blend of 1, so the first tick carries on without a jump.
 */
#include "menu/screens/ContextPre.h"

#include <algorithm>

#include "app/Global.h"
#include "menu/MenuResources.h"
#include "object/Resources.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {
Renderable* pictureWithSkin(const char* skinName) {
    Renderable* r = new Renderable();
    if (skinName)
        r->pSkin = findResource<Skin>(skinName);
    r->updateVisuals();
    return r;
}
} // namespace

ContextPre* ContextPre::ofApplication() { return global ? static_cast<ContextPre*>(global->contextPre) : nullptr; }

ContextPre::ContextPre() {
    picture = pictureWithSkin("intro:0");
    lights = pictureWithSkin(nullptr);
    blurredPicture = pictureWithSkin("intro-blurred:0");
    lightsTexture = findResource<Texture>("intro-xmaslights");
    add(picture);
    add(lights);
    add(blurredPicture);
    picture->bHidden = true; // fully covered at the start
}

ContextPre::~ContextPre() {}

void ContextPre::tickContents(double time, double dt) {
    Context::tickContents(time, dt);

    // At 0.5 per second a tick of 0.1 s moves the blend by 0.05. The clamp makes it land exactly
    // on 0 or 1, which the equality tests below rely on.
    double next = blend + (bBlurred ? FADE_RATE * dt : -FADE_RATE * dt);
    blend = std::clamp(static_cast<float>(next), 0.0f, 1.0f);
    blurredPicture->color.a = static_cast<uint8_t>(blend * 255.0f);
    blurredPicture->bHidden = blend == 0.0f;
    picture->bHidden = blend == 1.0f;

    int frame = static_cast<int>(time) % 2;
    Skin* skin = menuTextureFrame(lightsTexture, "intro-xmaslights", frame);
    if (lights->pSkin != skin) {
        lights->pSkin = skin;
        lights->updateVisuals();
    }
}
