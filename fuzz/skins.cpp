// Skin tables: the rectangles of a texture's skins, cut from a table beside the image. The
// texture is made without a window; its OpenGL calls go nowhere.
#include "FuzzSupport.h"
#include "engine/FileManager.h"
#include "render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static FileManager* files = new FileManager(false, false, false);
    (void)files;
    const std::string path = fuzz::writeFile("fuzz.tga.ini", data, size);
    fuzz::refusedOrDone([&] {
        Texture texture(256, 128, 0);
        texture.loadSkins(path);
    });
    return 0;
}
