#include "HintFixture.h"

#include "app/ResourceImage.h"
#include "engine/MemoryImageFile.h"
#include "game/screens/OverlayHint.h"
#include "game/screens/SpeechBubble.h"
#include "game/screens/TriggerHint.h"
#include "game/world/GameController.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace gametest {

Renderable* HintLevel::NotedBubbles::newSpeechBubble(Renderable* owner, V3 offset, int kind, bool mirrored,
                                                     const UString& text) {
    // Noted before the base call, so the text is recorded whatever that call returns.
    level->bubbleTexts.push_back(text);
    return GameLevelScreens::newSpeechBubble(owner, offset, kind, mirrored, text);
}

void HintLevel::SetUp() {
    PigLevel::SetUp();
    auto bubbles = std::make_unique<Texture>(96, 64, 0);
    // Runs for i = 1 and 2, giving two frames that each span the full 96 by 64 texture.
    for (int i = 1; i < 3; ++i) {
        Quad* frame = new Quad();
        frame->pTexture = bubbles.get();
        frame->width = 96.0f;
        frame->height = 64.0f;
        bubbles->skins.push_back(frame);
    }
    resources->addResource("gui-game-speechBubble", bubbles.get());
    // The resource table and both frames hold raw pointers to the texture; owned keeps it alive
    // until TearDown.
    owned.push_back(std::move(bubbles));
    fontSmall = addFont("fontSmall");
    fontSmall->maxHeight = SMALL_HEIGHT;
    fontTiny = static_cast<FontQuad*>(resources->find("fontTiny", true));
    fontTiny->maxHeight = TINY_HEIGHT;
    // The panel titles' font is the small font, with the code page's sheets.
    application->fontSmall = fontSmall;
    // Same object as fontSmall, so a height set through one pointer shows in the other.
    fontTitle = fontSmall;
    for (const char* name : {"pop", "secretArea"})
        addSound(name);
    for (const char* name : {"editor_icons:2", "editor_icons:3", "minimapBackground:0"})
        addSkin(name, 256.0f, 192.0f);
    for (int i = 0; i < 6; ++i)
        addSkin("minimapIcons:" + std::to_string(i), 16.0f, 16.0f);
    application->hst.bTutorial = 1;
    // Saved so TearDown can restore it; otherwise the global would point into a destroyed fixture.
    gameScreens = GameController::screens;
    GameController::screens = &notedBubbles;
}

void HintLevel::TearDown() {
    application->fontSmall = nullptr;
    GameController::screens = gameScreens;
    PigLevel::TearDown();
    // Cleared only after the base teardown, because the resources were registered by raw pointer.
    owned.clear();
}

TriggerHint* HintLevel::addHint(V3 at, const char* textID, bool automatic, bool bubbleForm) {
    TriggerHint* hint = new TriggerHint();
    server->registerObject(hint, 0);
    controller->objectList->netAdd(hint);
    hint->local_construct();
    hint->hintTextID = textID;
    hint->bAutomatic = automatic;
    hint->bSpeechBubble = bubbleForm;
    hint->setPosition(at);
    return hint;
}

SpeechBubble* HintLevel::bubble() {
    // The last child wins when several bubbles are listed.
    std::vector<QelBase*> list = children(controller->speechBubbleList);
    return list.empty() ? nullptr : static_cast<SpeechBubble*>(list.back());
}

OverlayHint* HintLevel::panel() {
    Context* overlay = root->getOverlay();
    return overlay && IS_KIND_OF(overlay, OverlayHint) ? static_cast<OverlayHint*>(overlay) : nullptr;
}

ResourceImage* HintLevel::addMapPicture(int level, int width, int height, uint32_t pixel) {
    auto image = new MemoryImageFile(width, height);
    for (int i = 0; i < width * height; ++i)
        image->pixels[i] = pixel;
    auto resource = std::make_unique<ResourceImage>(image);
    ResourceImage* result = resource.get();
    char name[16];
    // Pads to two digits: level 3 gives "minimap03", level 12 "minimap12".
    snprintf(name, sizeof name, "minimap%02d", level);
    resources->addResource(name, result);
    owned.push_back(std::move(resource));
    return result;
}

} // namespace gametest
