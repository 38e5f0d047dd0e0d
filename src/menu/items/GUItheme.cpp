#include "menu/items/GUItheme.h"

#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menu/items/GUIitem.h"
#include "render/Texture.h"

GUItheme::~GUItheme() = default;

void GUItheme::giveTexture(GUIitem* item, const char* name) {
    QEL_ASSERT(qel && qel->resourceManager);
    QelBase* found = qel->resourceManager->find(name, true);
    Texture* texture = dynamic_cast<Texture*>(found);
    QEL_ASSERT(texture);
    item->setSkin(texture);
}

void GUItheme::unhandledStyle(const char* file, int line) { qelFatal("setStyle", file, line, "Unhandled style"); }
