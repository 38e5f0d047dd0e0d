#include "render/RenderClasses.h"

#include "object/RuntimeClassManager.h"
#include "render/FontGDI.h"
#include "render/FontQuad.h"
#include "render/FontQuadCacheEntry.h"
#include "render/NetDebugDrawGL.h"
#include "render/QelGraphics.h"
#include "render/SceneGraphicsGL.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace {
NetDebugDrawGL netDrawer;
SceneGraphicsGL sceneGraphics;
} // namespace

void registerRenderClasses() {
    RuntimeClassManager::getInstance()->registerClasses(
        {FontGDI::classDescriptor(), FontQuad::classDescriptor(), FontQuadCacheEntry::classDescriptor(),
         QelGraphics::classDescriptor(), Quad::classDescriptor(), Renderable::classDescriptor(),
         Skin::classDescriptor(), Texture::classDescriptor(), VertexBuffer::classDescriptor()});
    // The network overlay draws through this library; a drawer set before (a test's) stays.
    if (!NetDebugDraw::get())
        NetDebugDraw::set(&netDrawer);
    // Screens and cameras clear and set their projection through this library.
    if (!SceneGraphics::get())
        SceneGraphics::set(&sceneGraphics);
}
