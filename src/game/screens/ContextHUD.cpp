#include "game/screens/ContextHUD.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/FontQuad.h"

U3_IMPLEMENT_CLASS_ID(ContextHUD, 0xeabb58a6u, Context, BasicLink)

namespace {

// A font of the application object, once loading has registered it.
FontQuad* findFont(const char* name) {
    if (!qel || !qel->resourceManager)
        return nullptr;
    QelBase* font = qel->resourceManager->find(name, false);
    return font && IS_KIND_OF(font, FontQuad) ? static_cast<FontQuad*>(font) : nullptr;
}

} // namespace

ContextHUD::ContextHUD()
    : messenger1(findFont("fontLarge"), 0.0f, 105.0f, 0.0f, false),
      messenger2(findFont("fontMediumOutline"), 0.0f, 155.0f, 0.0f, false) {
    messenger1.bDeleteWhenEmpty = false;
    messenger2.bDeleteWhenEmpty = false;
}

ContextHUD::~ContextHUD() {}

void ContextHUD::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    messenger1.tick(time, dt);
    messenger2.tick(time, dt);
}

void ContextHUD::renderContents() {
    Context::renderContents();
    messenger1.render();
    messenger2.render();
}

Messenger* ContextHUD::getMessenger(int number) {
    if (number == 1)
        return &messenger1;
    if (number == 2)
        return &messenger2;
    return nullptr;
}
