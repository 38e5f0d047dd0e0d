#pragma once
// The help screen: the local documentation or the on-line help, each read in the system's
// browser after the program has ended, and a Back button. Escape closes it; FIRE and clicks
// outside the buttons do not.
#include "menu/screens/ContextMenu.h"

class MenuButtonURL;

class ContextHelp : public ContextMenu {
public:
    ContextHelp();
    ~ContextHelp() override;

    // The two page buttons (children of the screen); they act by themselves when clicked.
    MenuButtonURL* documentationButton;
    MenuButtonURL* onlineHelpButton;
};

// The documentation file as an absolute path in the resource directory (the working directory
// the launcher chose), so the browser finds it whatever directory it starts in.
UString documentationPath();
