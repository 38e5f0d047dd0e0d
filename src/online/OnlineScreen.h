#pragma once
// What the three online screens share: their size, title, status viewer and buttons, and the
// web server they talk to.
#include <initializer_list>
#include <vector>

#include "engine/UString.h"
#include "language/Language.h"

class Context;
class MenuButton;
class MessageViewer;

class OnlineScreen {
public:
    // Half the screen's width and height in whole world units (the menus' frame has its origin
    // at the screen centre).
    struct Size {
        int halfWidth;
        int halfHeight;
    };
    static Size size();

    // The web server's host (and port) from the web-server address setting; empty when the
    // address is not configured or not valid, which makes an upload fail with the not
    // configured error before any connection.
    static UString serverHost();

    // The white title in the title font at the top centre.
    static void addTitle(Context* screen, const UString& text);
    // The status viewer with its first lines, placed so that these lines sit centred on the
    // screen.
    static MessageViewer* addViewer(Context* screen, std::initializer_list<UString> lines);
    // Adds the server's reply lines to the viewer. The viewer keeps only its last lines, so
    // only the reply's last lines are added (the others would scroll out in the same frame),
    // and the log notes how many were left out: a reply of any length costs one short frame.
    static void showReply(MessageViewer* viewer, const std::vector<UString>& lines);
    // A button captioned with the text id at (x, y, 0); width 0 keeps the item's default width.
    template <class Button>
    static Button* addButton(Context* screen, float x, float y, Language::StringsEnum caption, int width);
    // Pushes a screen on the stack.
    static void push(Context* screen);

private:
    static void addItem(Context* screen, MenuButton* button, int width);
};

template <class Button>
Button* OnlineScreen::addButton(Context* screen, float x, float y, Language::StringsEnum caption, int width) {
    Button* button = new Button(x, y, 0.0f, qelText(caption), "");
    addItem(screen, button, width);
    return button;
}
