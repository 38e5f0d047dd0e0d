#include "game/editor/PropertyLevelName.h"

#include "engine/Qel.h"
#include "game/editor/Editor.h"
#include "qel/Console.h"

void PropertyLevelName::string2value(const UString& text) {
    if (Editor::isValidLevelName(text)) {
        PropertyUString::string2value(text);
        return;
    }
    if (qel && qel->console)
        qel->console->print("Level name refused: \"%s\" (1 to 32 letters, digits, '_' or '-')", text.c_str());
}
