/*
 * Shows one part of the recipe at a time and builds the web address that stands for all parts
 * found. The constructor lays out the fixed items, computes the address and calls showPart, which
 * fills the page container for the first time. After that, tickContents calls showPart again
 * whenever the selector reports a change. Both the page and the address decide what is found by
 * isPerfect on the current profile's level records, so the two agree.
 */
#include "game/screens/ContextRecipe.h"

#include <cmath>

#include "app/Global.h"
#include "app/WebServer.h"
#include "engine/DisplayInfo.h"
#include "engine/Log.h"
#include "engine/MD5Context.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "language/Language.h"
#include "language/LevelTexts.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/items/MenuEnum.h"
#include "menu/screens/ContextPre.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "render/TextLine.h"
#include "render/TextParagraph.h"
#include "render/TextPhrase.h"

namespace {

const char RECIPE_PAGE_PATH[] = "/brambo/recipe.php";

PlayerProfile& currentProfile() {
    ProfileData& profiles = global->profileData;
    return profiles.profiles[profiles.currentProfile];
}

bool isPerfect(const LevelStats& stats) { return stats.bFullMarks[LevelStats::FULL_TOTAL] != 0; }

// The text's "%s" replaced by the value and "%%" by "%"; the text is never used as a format.
UString fillInRecipeText(const UString& text, const UString& value) {
    // A "%" followed by anything else, or standing last, is copied as it is. With the value "Level
    // 5", the text "100%% in %s" becomes "100% in Level 5". The inserted value is not scanned
    // again.
    UString out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == '%')) {
            if (text[i + 1] == 's')
                out += value;
            else
                out += '%';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

ContextRecipe::ContextRecipe() {
    bDeleteWhenClosed = true;
    // Over the menus' background picture.
    pPre = global->contextPre;

    const DisplayInfo display = getDisplayInfo();
    const int halfWidth = static_cast<int>(display.fovWidth) / 2;
    const int halfHeight = static_cast<int>(display.fovHeight) / 2;

    add(RenderableText::unshadowed(0.0f, static_cast<float>(halfHeight - 50), qelText(Language::RECIPE),
                                   findResource<FontQuad>("fontLarge"), UColor(255, 255, 255, 255),
                                   FONT_CENTER | FONT_VCENTER));

    // An empty container of its own, so that showPart can throw away the texts of one part without
    // touching the selector and the buttons.
    page = new QelBase();
    add(page);

    // The selector works directly on the member part, with the range 0 to LEVEL_COUNT - 1, so
    // showPart can use part as an index without checking it.
    partSelector = new MenuEnum(0.0f, static_cast<float>(halfHeight - 125), 0.0f, "", "", &part, 0,
                                PlayerProfile::LEVEL_COUNT - 1, Language::RECIPEPART0);
    add(partSelector);

    buttonOnline = new MenuButtonURL(static_cast<float>(halfWidth - 148), static_cast<float>(-halfHeight + 50), 0.0f,
                                     qelText(Language::RECIPEONLINE), qelText(Language::RECIPEONLINEHINT));
    // Computed once: the parts cannot change while the screen is open.
    buttonOnline->url = buildRecipeURL();
    // Disabled, saying why, while no web-server address is configured.
    buttonOnline->bDisabled = buttonOnline->url.empty();
    if (buttonOnline->bDisabled)
        buttonOnline->disabledText = qelText(Language::WEBSERVERNOTCONFIGURED);
    add(buttonOnline);

    MenuButtonQuit* ok = new MenuButtonQuit(static_cast<float>(-halfWidth + 100), static_cast<float>(-halfHeight + 50),
                                            0.0f, qelText(Language::OK), "");
    ok->setWidth(160);
    add(ok);

    showPart();
}

ContextRecipe::~ContextRecipe() {}

void ContextRecipe::tickContents(double time, double dt) {
    // The children go first, so a change of the selector is seen by the test below in the same
    // frame.
    Context::tickContents(time, dt);
    if (partSelector->wasPressed())
        showPart();
}

void ContextRecipe::showPart() {
    page->deleteChildren();
    const LevelStats& record = currentProfile().levels[part];
    if (!isPerfect(record)) {
        FontQuad* font = findResource<FontQuad>("fontSmallOutline");
        const UColor white(255, 255, 255, 255);
        page->add(RenderableText::unshadowed(0.0f, 10.0f, qelText(Language::RECIPELOCKED1), font, white, FONT_CENTER));
        // A level that is still locked gets the first line only; its title is named once it can be
        // played.
        if (record.bUnlocked)
            page->add(RenderableText::unshadowed(
                0.0f, -10.0f, fillInRecipeText(qelText(Language::RECIPELOCKED2), levelNumberToTitle(part)), font, white,
                FONT_CENTER));
        return;
    }

    // The paper behind the text.
    const V3 paperAt(0.0f, -30.0f, 0.0f);
    Renderable* paper = new Renderable();
    V3 position = paperAt;
    V3 stretch(2.5f, 1.1f, 1.0f);
    paper->set(findResource<Skin>("minimapBackground:0"), &position, nullptr, &stretch);
    page->add(paper);

    const int width = static_cast<int>(getDisplayInfo().fovWidth);
    FontQuad* font = findResource<FontQuad>("fontSmall");
    // Adding the part number works only while the strings RECIPE0 and onwards stay consecutive and
    // in level order in the enumeration.
    const auto text = static_cast<Language::StringsEnum>(Language::RECIPE0 + part);
    // Serves only to break the text into lines and phrases; what is drawn are the RenderableText
    // objects made from it below. The width less 200 leaves a margin of 100 on either side.
    TextParagraph paragraph(qelText(text), font, width - 200);
    int lines = 0;
    for (BasicLink* l = paragraph.firstChild; l; l = l->next)
        ++lines;
    const float lineHeight = std::floor(static_cast<float>(font->maxHeight) * 1.25f);
    // Starts half the block's height above the paper's centre. With 10 lines and a font height of
    // 20, lineHeight is 25 and y runs from 125 down to -100, before the paper's own offset of -30
    // is added.
    float y = static_cast<float>(lines) * lineHeight / 2.0f;
    for (BasicLink* l = paragraph.firstChild; l; l = l->next) {
        float x = static_cast<float>(-(width / 2) + 100);
        for (BasicLink* p = static_cast<TextLine*>(l)->firstChild; p; p = p->next) {
            const TextPhrase* phrase = static_cast<const TextPhrase*>(p);
            // Phrases without a colour of their own become white; coloured ones keep theirs.
            const UColor colour = phrase->color == TEXT_DEFAULT_COLOUR ? UColor(255, 255, 255, 255) : phrase->color;
            page->add(RenderableText::unshadowed(x + paperAt.x, y + paperAt.y, phrase->text, font, colour, 0));
            x += static_cast<float>(phrase->width);
        }
        y -= lineHeight;
    }
}

UString ContextRecipe::buildRecipeURL() {
    return makeRecipeURL(WebServer::getAddress(), readKeyCharacter(qel->config), foundMask(currentProfile()));
}

uint32_t ContextRecipe::foundMask(const PlayerProfile& profile) {
    uint32_t mask = 0;
    // Runs from the last level down, so that level 0 is shifted in last and ends in bit 0. Full
    // marks in levels 0 and 2 only give 5.
    for (int i = PlayerProfile::LEVEL_COUNT - 1; i >= 0; --i)
        mask = (mask << 1) | (isPerfect(profile.levels[i]) ? 1u : 0u);
    return mask;
}

UString ContextRecipe::makeRecipeURL(const UString& address, char keyCharacter, uint32_t mask) {
    if (address.empty())
        return UString();
    // The page recomputes the digest from the mask; a mask typed in by hand does not match.
    const UString key = formatString("%c%08x", keyCharacter, mask);
    uint8_t digest[16];
    md5Digest(digest, key.data(), static_cast<int32_t>(key.size()));
    return WebServer::makeURL(address,
                              formatString("%s?id=%s%08x", RECIPE_PAGE_PATH, digestToHex(digest).c_str(), mask));
}

char ContextRecipe::readKeyCharacter(MemoryIniFile* config) {
    UString value(1, DEFAULT_KEY_CHARACTER);
    config->configString("Online", "recipeKey", value);
    // Accepts the codes 33 to 126. Bytes from 128 up fail whether char is signed or not: as
    // negative numbers they fail the first comparison, as positive ones the second.
    if (value.size() == 1 && value[0] > ' ' && value[0] < 127)
        return value[0];
    qelLog("ContextRecipe", "WARNING: Ignoring the recipe key '%s'; it must be one printable character.",
           value.c_str());
    return DEFAULT_KEY_CHARACTER;
}
