/*
 * Adds the shared items to whichever screen the caller passes and keeps no state of its own. The
 * viewer that addViewer returns is the one to hand to showReply later.
 */
#include "online/OnlineScreen.h"

#include "app/Global.h"
#include "app/WebServer.h"
#include "engine/DisplayInfo.h"
#include "engine/Log.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MessageViewer.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "scene/Context.h"

OnlineScreen::Size OnlineScreen::size() {
    DisplayInfo display = getDisplayInfo();
    // Each span is cut to a whole number before it is halved: 1025 gives 512.
    return {int(display.fovWidth) / 2, int(display.fovHeight) / 2};
}

UString OnlineScreen::serverHost() { return WebServer::getAddress(); }

void OnlineScreen::addTitle(Context* screen, const UString& text) {
    auto* title = new RenderableText(0.0f, float(size().halfHeight - 50), 0.0f, text,
                                     findResource<FontQuad>("fontLarge"), UColor(255, 255, 255, 255));
    title->flags |= FONT_VCENTER;
    screen->add(title);
}

MessageViewer* OnlineScreen::addViewer(Context* screen, std::initializer_list<UString> lines) {
    auto* viewer = new MessageViewer();
    for (const UString& line : lines)
        viewer->addMessage(line);
    // The viewer's own count is used, so the lines go in first: 4 lines of step 20 give y = -40.
    viewer->position = V3(0.0f, -float(viewer->lines.size()) * viewer->lineStep / 2.0f, 0.0f);
    screen->add(viewer);
    return viewer;
}

void OnlineScreen::showReply(MessageViewer* viewer, const std::vector<UString>& lines) {
    const size_t kept = viewer->maxLines > 0 ? size_t(viewer->maxLines) : 0;
    const size_t first = lines.size() > kept ? lines.size() - kept : 0;
    if (first > 0)
        qelLog("showReply", "The server's reply has %zu lines; the first %zu are not shown.", lines.size(), first);
    for (size_t i = first; i < lines.size(); ++i)
        viewer->addMessage(lines[i]);
}

// Not a template, so the header gets by without the definitions of Context and MenuButton.
void OnlineScreen::addItem(Context* screen, MenuButton* button, int width) {
    screen->add(button);
    if (width > 0)
        button->setWidth(width);
}

void OnlineScreen::push(Context* screen) { global->push(screen); }
