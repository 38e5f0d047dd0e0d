/*
 * Builds a static help page: a title, a button for the local manual, one for the online help and
 * one to go back. All of it is set up in the constructor, with positions worked out from the size
 * of the view around a centre origin. The buttons do the rest themselves, so the screen needs no
 * tick of its own.
 */
#include "menu/screens/ContextHelp.h"

#include <filesystem>
#include <system_error>

#include "app/Global.h"
#include "engine/DisplayInfo.h"
#include "language/Language.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/screens/ContextPre.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

namespace {
const char DOCUMENTATION_FILE[] = "readme.htm";
const char ONLINE_HELP_PATH[] = "/brambo/onlinehelp.php";
} // namespace

UString documentationPath() {
    std::error_code error;
    // The error_code overload reports failure without throwing; the bare file name is then
    // returned, a path relative to the working folder.
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error)
        return UString(DOCUMENTATION_FILE);
    return UString((folder / DOCUMENTATION_FILE).string());
}

ContextHelp::ContextHelp() {
    bDeleteWhenClosed = true;
    // Over the menus' background picture.
    pPre = global->contextPre;

    DisplayInfo display = getDisplayInfo();
    // With a view of 800 by 600 the halves are 400 and 300, which puts the title at y = 250 and
    // the back button at (-300, -250).
    const int halfWidth = static_cast<int>(display.fovWidth) / 2;
    const int halfHeight = static_cast<int>(display.fovHeight) / 2;

    RenderableText* title =
        new RenderableText(0.0f, static_cast<float>(halfHeight - 50), 0.0f, qelText(Language::HELPTITLE),
                           findResource<FontQuad>("fontLarge"), UColor(255, 255, 255, 255));
    title->flags = FONT_CENTER | FONT_VCENTER;
    add(title);

    documentationButton =
        new MenuButtonURL(0.0f, 50.0f, 0.0f, qelText(Language::DOCUMENTATION), qelText(Language::DOCUMENTATIONHINT));
    // Resolved once, as the screen is built; a later change of the working folder doesn't alter
    // it.
    documentationButton->url = documentationPath();
    add(documentationButton);

    onlineHelpButton =
        new MenuButtonURL(0.0f, 0.0f, 0.0f, qelText(Language::ONLINEHELP), qelText(Language::ONLINEHELPHINT));
    // Disabled, saying why, while no web-server address is configured.
    onlineHelpButton->setWebServerPath(ONLINE_HELP_PATH);
    add(onlineHelpButton);

    MenuButtonQuit* back = new MenuButtonQuit(static_cast<float>(-halfWidth + 100),
                                              static_cast<float>(-halfHeight + 50), 0.0f, qelText(Language::BACK), "");
    back->setWidth(160);
    add(back);
}

ContextHelp::~ContextHelp() {}
