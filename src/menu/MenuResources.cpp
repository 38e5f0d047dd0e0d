#include "menu/MenuResources.h"

#include "engine/Log.h"
#include "render/Quad.h"
#include "render/Texture.h"

Quad* menuTextureFrame(Texture* texture, const char* textureName, int frame) {
    if (frame < 0 || static_cast<size_t>(frame) >= texture->skins.size())
        QEL_ERROR("Texture '%s' has no frame %d.", textureName, frame);
    Skin* skin = texture->skins[frame];
    // A frame of another kind would be read as something it is not.
    if (!IS_KIND_OF(skin, Quad))
        QEL_ERROR("Resource '%s' is not a texture of single quads.", textureName);
    return static_cast<Quad*>(skin);
}
