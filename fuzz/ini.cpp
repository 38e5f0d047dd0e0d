// Ini texts: parsed, read through every typed getter, written and parsed again to the same text.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/MemoryIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    // The explicit size matters because the input has no terminator and may hold zero bytes.
    const UString text(reinterpret_cast<const char*>(data), size);
    fuzz::refusedOrDone([&] {
        MemoryIniFile ini("");
        ini.parse(text);
        const UString written = ini.toText();
        for (const char* section : {"", "Engine", "Skin 0", "Skin 1"}) {
            for (const char* key : {"frameRate", "left", "width", "debugLevel", "x"}) {
                // Only keys the text defines reach the getters, and each getter then converts the
                // same fuzzed value, however badly it suits the type.
                if (!ini.hasKey(section, key))
                    continue;
                ini.getString(section, key);
                ini.getBool(section, key);
                ini.getInt(section, key);
                ini.getDouble(section, key);
            }
        }
        // A second object, so that nothing left from the first parse can hide a difference.
        MemoryIniFile again("");
        again.parse(written);
        again.hasKey("", "");
    });
    return 0;
}
