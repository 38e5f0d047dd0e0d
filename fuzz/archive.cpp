// The archive reader: a damaged archive is refused or its entries read back, whatever the
// directory claims.
#include <memory>

#include "FuzzSupport.h"
#include "engine/DataStream.h"
#include "engine/FileManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::writeFile("fuzz.dat", data, size);
    fuzz::refusedOrDone([&] {
        FileManager files(true, false, false);
        files.useWad(path);
        for (const auto& [name, entry] : files.directory) {
            int32_t length = 0;
            std::unique_ptr<DataStream> in(files.open(name, &length));
            std::string bytes(static_cast<size_t>(length), '\0');
            if (length > 0)
                in->read(bytes.data(), length);
        }
    });
    return 0;
}
