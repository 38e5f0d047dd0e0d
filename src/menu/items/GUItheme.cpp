/*
 * Gives items their skins from a texture looked up by name, and stops the program on a style
 * number that a theme rejects.
 */
#include "menu/items/GUItheme.h"

#include "engine/Log.h"
#include "menu/items/GUIitem.h"
#include "object/Resources.h"
#include "render/Texture.h"

GUItheme::~GUItheme() = default;

void GUItheme::giveTexture(GUIitem* item, const char* name) { item->setSkin(findResource<Texture>(name)); }

void GUItheme::unhandledStyle(const char* file, int line) { qelFatal("setStyle", file, line, "Unhandled style"); }
