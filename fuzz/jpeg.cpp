// JPEG images: loaded whole and header only.
#include "FuzzSupport.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    // The image reads its file through the file manager, from the disk.
    static FileManager* files = new FileManager(false, false, false);
    (void)files;
    const std::string path = fuzz::writeFile("fuzz.jpg", data, size);
    fuzz::refusedOrDone([&] { MemoryImageFile header(path, true); });
    fuzz::refusedOrDone([&] {
        MemoryImageFile image(path, false);
        image.halveSize();
    });
    return 0;
}
