// The recipe screen: the found mask, the page address and its digest, the key character
// setting, and the page of a locked and of a found part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ValleyScreensFixture.h"
#include "app/Global.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/screens/ContextRecipe.h"
#include "language/Language.h"
#include "language/LevelTexts.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/items/MenuEnum.h"
#include "render/RenderableText.h"
#include "render/Skin.h"

namespace gametest {
namespace {

// MD5 of the nine key bytes, worked out outside the program.
const char DIGEST_Q_00000009[] = "d28e70253034fad8fcd9c265fa3ae645";
const char DIGEST_R_80000000[] = "03c673cb85c9308ee18e49aac1ce2874";

class Recipe : public ValleyScreens {
protected:
    void perfect(int level) { record(level).bFullMarks[LevelStats::FULL_TOTAL] = 1; }
    void configure(const char* address, const char* key) {
        qel->config->setString("Online", "webServer", address);
        if (key)
            qel->config->setString("Online", "recipeKey", key);
    }
    ContextRecipe* open() {
        auto* recipe = new ContextRecipe();
        stack->push(recipe);
        frame();
        EXPECT_EQ(stack->top(), recipe);
        return recipe;
    }
    std::vector<std::string> pageTexts(ContextRecipe* recipe) const {
        std::vector<std::string> out;
        for (BasicLink* l = recipe->page->firstChild; l; l = l->next)
            if (auto* t = dynamic_cast<RenderableText*>(l))
                out.push_back(t->text.c_str());
        return out;
    }
};

TEST_F(Recipe, TheMaskHasABitPerPerfectLevel) {
    const struct Case {
        std::vector<int> perfect;
        uint32_t mask;
    } cases[] = {
        {{}, 0u},
        {{0, 3}, 9u},
        {{31}, 0x80000000u},
        {{1, 2, 30}, 0x40000006u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        PlayerProfile profile;
        profile.reset();
        for (int level : c.perfect)
            profile.levels[level].bFullMarks[LevelStats::FULL_TOTAL] = 1;
        // Full marks in one part only do not find the level's recipe part.
        profile.levels[5].bFullMarks[LevelStats::FULL_TIME] = 1;
        profile.levels[5].totalScore = 999;
        EXPECT_EQ(ContextRecipe::foundMask(profile), c.mask);
    }
}

// With levels 0 and 3 perfect the address ends with the digest of the key character and the
// mask, then the mask itself; it is computed when the screen opens, and without a web-server
// address there is none and the button says why.
TEST_F(Recipe, TheAddressCarriesTheMaskAndItsDigest) {
    const struct Case {
        const char* address;
        const char* key;
        std::vector<int> perfect;
        std::string url;
    } cases[] = {
        {"example.org:8080",
         "q",
         {0, 3},
         std::string("http://example.org:8080/brambo/recipe.php?id=") + DIGEST_Q_00000009 + "00000009"},
        {"recipes.example.net",
         "r",
         {31},
         std::string("http://recipes.example.net/brambo/recipe.php?id=") + DIGEST_R_80000000 + "80000000"},
        {"", "q", {0, 3}, ""},
        {"not a host", "q", {0, 3}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        for (int level = 0; level < PlayerProfile::LEVEL_COUNT; ++level)
            record(level).bFullMarks[LevelStats::FULL_TOTAL] = 0;
        for (int level : c.perfect)
            perfect(level);
        configure(c.address, c.key);
        ContextRecipe* recipe = open();
        EXPECT_EQ(recipe->buildRecipeURL(), c.url);
        EXPECT_EQ(recipe->buttonOnline->url, c.url);
        EXPECT_EQ(recipe->buttonOnline->bDisabled, c.url.empty());
        EXPECT_EQ(recipe->buttonOnline->disabledText.empty(), !c.url.empty());
        recipe->bCloseRequested = true;
        frame();
    }
}

TEST_F(Recipe, TheKeyCharacterIsOnePrintableCharacterOrTheDefault) {
    const struct Case {
        const char* stored; // null: no key in the configuration
        char read;
        const char* storedAfter;
    } cases[] = {
        {nullptr, ContextRecipe::DEFAULT_KEY_CHARACTER, "r"},
        {"q", 'q', "q"},
        {"~", '~', "~"},
        {"", ContextRecipe::DEFAULT_KEY_CHARACTER, ""},
        {"qq", ContextRecipe::DEFAULT_KEY_CHARACTER, "qq"},
        {" ", ContextRecipe::DEFAULT_KEY_CHARACTER, " "},
        {"\xe9", ContextRecipe::DEFAULT_KEY_CHARACTER, "\xe9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        MemoryIniFile config("no-such-file.ini");
        if (c.stored)
            config.setString("Online", "recipeKey", c.stored);
        EXPECT_EQ(ContextRecipe::readKeyCharacter(&config), c.read);
        EXPECT_EQ(config.getString("Online", "recipeKey"), c.storedAfter);
    }
}

// Without full marks a part is locked; the level to finish is named only once it can be
// played.
TEST_F(Recipe, ALockedPartSaysSoAndNamesItsLevelOnceItIsUnlocked) {
    record(5).bUnlocked = 0;
    ContextRecipe* recipe = open();
    const std::string locked = qelText(Language::RECIPELOCKED1);
    ASSERT_EQ(pageTexts(recipe).size(), 2u);
    EXPECT_EQ(pageTexts(recipe)[0], locked);
    const std::string named = pageTexts(recipe)[1];
    EXPECT_NE(named.find(std::string("\"") + levelNumberToTitle(0).c_str() + "\""), std::string::npos) << named;
    EXPECT_NE(named.find("100%."), std::string::npos) << named;
    EXPECT_EQ(named.find("%%"), std::string::npos) << named;
    EXPECT_EQ(named.find("%s"), std::string::npos) << named;

    recipe->part = 5;
    recipe->showPart();
    EXPECT_EQ(pageTexts(recipe), std::vector<std::string>{locked});
}

// A found part lies on the paper in the text's colours, white where the text has none.
TEST_F(Recipe, AFoundPartShowsTheRecipeTextOnThePaper) {
    perfect(0);
    ContextRecipe* recipe = open();
    Renderable* paper = dynamic_cast<Renderable*>(recipe->page->firstChild);
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->pSkin, qel->resourceManager->find("minimapBackground:0", true));
    EXPECT_EQ(paper->scale.x, 2.5f);
    std::string all;
    bool red = false, white = false;
    float top = -1e9f, left = 1e9f;
    for (BasicLink* l = paper->next; l; l = l->next) {
        auto* run = dynamic_cast<RenderableText*>(l);
        ASSERT_NE(run, nullptr);
        all += run->text.c_str();
        red |= run->color == UColor(255, 0, 0, 255) && run->text.find("APPLE PIE") != UString::npos;
        white |= run->color == UColor(255, 255, 255, 255) && run->text.find("butter") != UString::npos;
        top = std::max(top, run->position.y);
        left = std::min(left, run->position.x);
    }
    EXPECT_NE(all.find("APPLE PIE"), std::string::npos);
    EXPECT_NE(all.find("salt"), std::string::npos);
    EXPECT_EQ(all.find('\x1e'), std::string::npos) << "no colour marks are drawn";
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);
    EXPECT_EQ(left, -300.0f);
    EXPECT_GT(top, 0.0f);
}

// The selector rebuilds the page in the frame it changes; the address stays the one computed
// when the screen opened.
TEST_F(Recipe, ChangingThePartRebuildsThePageButNotTheAddress) {
    configure("example.org:8080", "q");
    perfect(0);
    perfect(3);
    ContextRecipe* recipe = open();
    const UString url = recipe->buttonOnline->url;
    perfect(1);
    const std::string locked = qelText(Language::RECIPELOCKED1);
    EXPECT_NE(pageTexts(recipe).front(), locked);

    MenuEnum* selector = recipe->partSelector;
    const float w = selector->pSkin->width;
    const V3 increase = selector->local2world(V3(w / 2 - 24.0f, 0.0f, 0.0f));
    clickAt(increase.x, increase.y);
    EXPECT_EQ(recipe->part, 1);
    EXPECT_NE(pageTexts(recipe).front(), locked) << "level 1 became perfect after the screen opened";
    frame();
    clickAt(increase.x, increase.y);
    EXPECT_EQ(recipe->part, 2);
    EXPECT_EQ(pageTexts(recipe).front(), locked);
    EXPECT_EQ(recipe->buttonOnline->url, url);
    EXPECT_EQ(recipe->buildRecipeURL(), std::string("http://example.org:8080/brambo/recipe.php?id=") +
                                            "60a851e8846d53647842b0fa8e5314e2" + "0000000b")
        << "the profile has changed since";
}

} // namespace
} // namespace gametest
