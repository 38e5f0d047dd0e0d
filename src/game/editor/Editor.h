#pragma once
// The level editor screen that every level owns. Its sheet, tools and switches are not here
// yet: a level holds it, and the level counts as being edited while its role's editing flag is
// set and it has an editor.
#include "scene/Context.h"

class Editor : public Context {
    U3_DECLARE_CLASS()
public:
    Editor();
    ~Editor() override;
};
