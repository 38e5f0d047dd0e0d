#include "game/screens/Messenger.h"

#include "render/RenderableText.h"

Messenger::Messenger(FontQuad* f, float x, float y, float z, bool perCharacter)
    : font(f), position(x, y, z), bPerCharacter(perCharacter) {}

Messenger::~Messenger() {}

void Messenger::tick(double time, double dt) {
    QelBase::tick(time, dt);
    if (bDeleteWhenEmpty && !firstChild)
        pendingDelete = 1;
}

void Messenger::showMessage(const UString& text, double seconds) {
    deleteAllChildren();
    RenderableText* line = new RenderableText(position.x, position.y, position.z, text, font, color);
    line->duration = seconds;
    addLast(line);
}

UString Messenger::getShownText() const {
    for (BasicLink* node = firstChild; node; node = node->next) {
        const RenderableText* line = static_cast<const RenderableText*>(node);
        if (!line->pendingDelete && line->elapsed < line->duration)
            return line->text;
    }
    return UString();
}
