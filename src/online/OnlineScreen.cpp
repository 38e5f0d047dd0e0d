#include "online/OnlineScreen.h"

#include "app/Global.h"
#include "app/WebServer.h"
#include "engine/DisplayInfo.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MessageViewer.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "scene/Context.h"

OnlineScreen::Size OnlineScreen::size() {
    DisplayInfo display = getDisplayInfo();
    return {int(display.fovWidth) / 2, int(display.fovHeight) / 2};
}

UString OnlineScreen::serverHost() { return WebServer::getAddress(); }

void OnlineScreen::addTitle(Context* screen, const UString& text) {
    auto* title = new RenderableText(0.0f, float(size().halfHeight - 50), 0.0f, text, findResource<FontQuad>("fontLarge"),
                                     UColor(255, 255, 255, 255));
    title->flags |= FONT_VCENTER;
    screen->add(title);
}

MessageViewer* OnlineScreen::addViewer(Context* screen, std::initializer_list<UString> lines) {
    auto* viewer = new MessageViewer();
    for (const UString& line : lines)
        viewer->addMessage(line);
    viewer->position = V3(0.0f, -float(viewer->lines.size()) * viewer->lineStep / 2.0f, 0.0f);
    screen->add(viewer);
    return viewer;
}

void OnlineScreen::addItem(Context* screen, MenuButton* button, int width) {
    screen->add(button);
    if (width > 0)
        button->setWidth(width);
}

void OnlineScreen::push(Context* screen) { global->push(screen); }
