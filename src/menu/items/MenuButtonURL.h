#pragma once
// A button that ends the program so that a web page opens in the system browser once the
// program has shut down normally.
#include "menu/items/MenuButton.h"

class MenuButtonURL : public MenuButton {
public:
    MenuButtonURL(float x, float y, float z, const UString& caption, const UString& tooltip);
    ~MenuButtonURL() override;

    void onClick() override;

    // Points the button at a page of the configured web server: url becomes "http://" + address
    // + path. While no address is configured the button is disabled and says so instead of its
    // tooltip.
    void setWebServerPath(const UString& path);

    // The page to open; none when empty (the program still ends).
    UString url;
};
