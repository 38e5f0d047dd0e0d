#pragma once
// The title screens, the main menu and the player screens on the real stack: the menu-test
// fixture with the pictures, sounds and fonts these screens use, and the menu layers made as
// start-up makes them.
#include <string>
#include <vector>

#include "MenuTest.h"
#include "object/QelBase.h"

class Context;

namespace u3test {

class TitleTest : public MenuTest {
protected:
    void SetUp() override;

    // The number of live objects of the type whose parent is the object.
    template <class T>
    int countChildren(QelBase* parent) const {
        int n = 0;
        for (BasicLink* l = parent->firstChild; l; l = l->next)
            if (dynamic_cast<T*>(l) && !static_cast<QelBase*>(l)->pendingDelete)
                ++n;
        return n;
    }
    // The texts of the screen's text children, in order.
    std::vector<std::string> texts(Context* screen) const;
    // Sets the key's down state for the next frame(s); the character it types with it.
    void typeChar(char c);
    // Adds players named "P0", "P1", ... until there are n; the first stays current.
    void makePlayers(int n);
};

} // namespace u3test
