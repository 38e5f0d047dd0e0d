// TGA images: loaded whole and header only, then halved and dithered.
#include "FuzzSupport.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    // The image reads its file through the file manager, from the disk.
    static FileManager* files = new FileManager(false, false, false);
    (void)files;
    const std::string path = fuzz::writeFile("fuzz.tga", data, size);
    fuzz::refusedOrDone([&] { MemoryImageFile header(path, true); });
    fuzz::refusedOrDone([&] {
        MemoryImageFile image(path, false);
        image.ditherTo444();
        image.halveSize();
        image.ditherOrdered555();
    });
    return 0;
}
