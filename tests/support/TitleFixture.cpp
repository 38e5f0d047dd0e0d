/*
 * Prepares the title and menu screens for tests by adding the fonts, pictures and typewriter sound
 * they look up, then building the menu layers on top. SetUp has to finish before a test uses the
 * helpers. These read a screen's texts, feed typed characters through the shared input object
 * while running frames, and fill the profile list.
 */
#include "TitleFixture.h"

#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "object/BasicLink.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

namespace u3test {

void TitleTest::SetUp() {
    MenuTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one has to stop by
    // itself.
    if (IsSkipped())
        return;
    global->fontSmallOutline = findResource<FontQuad>("fontSmallOutline");
    global->fontMedium = findResource<FontQuad>("fontMedium");
    global->fontMediumOutline = findResource<FontQuad>("fontMediumOutline");
    global->fontLarge = findResource<FontQuad>("fontLarge");
    // The menu fixture's sheets keep no image for the string cache to copy from.
    for (FontQuad* font : {global->fontSmallOutline, global->fontMedium, global->fontMediumOutline, global->fontLarge})
        font->bUseCache = false;
    addTexture("./vava-edition/gfx/intro.jpg", 0, "intro");
    addTexture("./vava-edition/gfx/intro-blurred.jpg", 1, "intro-blurred");
    addTexture("./vava-edition/gfx/intro-xmaslights.tga", 0, "intro-xmaslights");
    addTexture("./gfx/logo.tga", 0, "logo");
    addTexture("./vava-edition/gfx/logoVava.tga", 0, "logoVava");
    addTexture("./gfx/system/zevoravuzez.tga", 0, "zevoravuzez");
    Sound* typewriter = new Sound("./sfx/typewriter.ogg", false, 3);
    global->rootObject->add(typewriter);
    qel->resourceManager->addResource("typewriter", typewriter);
    makeMenuLayers();
}

std::vector<std::string> TitleTest::texts(Context* screen) const {
    // Looks at direct children only, and includes those with pendingDelete set, which
    // countChildren leaves out.
    std::vector<std::string> out;
    for (BasicLink* l = screen->firstChild; l; l = l->next)
        if (RenderableText* t = dynamic_cast<RenderableText*>(l))
            out.push_back(t->text.c_str());
    return out;
}

// Runs two frames, one with the key down and one with it up, so that between two calls the screens
// see a frame without the key.
void TitleTest::typeChar(char c) {
    // Any key number stands for the key; the input hands its character to the reader.
    const int keyNumber = c == 8 ? key::DIK_BACK : c == 13 ? key::DIK_RETURN : key::DIK_A;
    qel->input->keys[keyNumber] = 1;
    qel->input->typedKey = keyNumber;
    qel->input->typedChar = c;
    qel->input->typedText = UString(1, c);
    frame();
    qel->input->keys[keyNumber] = 0;
    qel->input->typedKey = 0;
    qel->input->typedChar = 0;
    qel->input->typedText.clear();
    frame();
}

void TitleTest::makePlayers(int n) {
    // The count is both the limit and the next number: with one player present and n = 3, it adds
    // P1 and P2. Players beyond n are kept.
    while (global->profileData.countProfiles() < n)
        global->profileData.addProfile(formatString("P%d", global->profileData.countProfiles()));
    global->profileData.setCurrentProfile(0);
}

} // namespace u3test
