#include "menu/MenuResources.h"

#include "audio/Sound.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

// A resource of the wrong kind under a known name would be read as something it is not.
template <class T>
T* asKind(QelBase* object, const char* name, const char* kind) {
    T* found = dynamic_cast<T*>(object);
    if (!found)
        QEL_ERROR("Resource '%s' is not %s.", name, kind);
    return found;
}

template <class T>
T* findKind(const char* name, const char* kind) {
    return asKind<T>(qel->resourceManager->find(name, true), name, kind);
}

} // namespace

FontQuad* findMenuFont(const char* name) { return findKind<FontQuad>(name, "a font"); }

Sound* findMenuSound(const char* name) { return findKind<Sound>(name, "a sound"); }

Texture* findMenuTexture(const char* name) { return findKind<Texture>(name, "a texture"); }

Quad* findMenuQuad(const char* name) { return findKind<Quad>(name, "a single quad"); }

Quad* menuTextureFrame(Texture* texture, const char* textureName, int frame) {
    if (frame < 0 || static_cast<size_t>(frame) >= texture->skins.size())
        QEL_ERROR("Texture '%s' has no frame %d.", textureName, frame);
    return asKind<Quad>(texture->skins[frame], textureName, "a texture of single quads");
}
