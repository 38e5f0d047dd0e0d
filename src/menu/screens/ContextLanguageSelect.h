#pragma once
// The language screen: the loader pushes it when several languages are configured and none
// has been chosen yet. Only a click on a flag closes it (Escape and FIRE do not); until then
// the loader below it stands still. This build has one language, so one flag at the centre.
#include "scene/Context.h"

class ContextLanguageSelect : public Context {
public:
    ContextLanguageSelect();
};
